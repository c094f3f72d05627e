// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary layout files to the export writer: the bytes it builds must
// walk back into exactly the document's objects and symbols, and an export
// into a folder must write those bytes (and the background) or fail cleanly,
// leaving no temporary file behind.
#include "fuzz_layout.h"

#include "drawing/view_images.h"
#include "model/export_file.h"
#include "model/file_io.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstdlib>

namespace {

using namespace halvo;

// Walks the export file's records; false when a count or length runs past
// the end or the counts differ from the document's.
bool WalksBack(const QByteArray& bytes, const CHalvoEditorDoc& doc)
{
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    auto take = [&](qsizetype n) {
        if (end - p < n)
            return false;
        p += n;
        return true;
    };
    auto i32 = [&](int32_t& v) {
        if (end - p < 4)
            return false;
        v = qFromBigEndian<int32_t>(p);
        p += 4;
        return true;
    };
    int32_t v = 0;
    if (!take(3 + 12) || !i32(v) || v != int32_t(doc.objects.size()))
        return false;
    for (const auto& obj : doc.objects) {
        if (end - p < 2)
            return false;
        const uint16_t length = qFromBigEndian<uint16_t>(p);
        if (!take(2) || QByteArrayView(p, std::min<qsizetype>(length, end - p)) != obj->name.toUtf8() ||
            !take(length) || !take(16 + 4) || !i32(v) || v != obj->kind)
            return false;
        if (v == DrawShape::line && (!i32(v) || v < 0 || !take(qsizetype(v) * 28)))
            return false;
    }
    return i32(v) && v == int32_t(doc.symbols.size()) && take(qsizetype(v) * 20) && p == end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto l = fuzz::ReadFuzzLayout(data, size);
    if (!l)
        return 0;
    QByteArray bytes;
    if (BuildExportBytes(l->doc, bytes).ok() && !WalksBack(bytes, l->doc))
        std::abort();

    const QString folder = fuzz::ScratchFolder() + QStringLiteral("/out");
    QDir().mkpath(folder);
    const ExportResult r = ExportLayout(l->doc, folder, DecodesAsImage);
    if (r.ok()) {
        if (QFileInfo(r.exportPath).absolutePath() != folder)
            std::abort(); // written outside the chosen folder
        QByteArray written;
        if (!ReadRegularFile(r.exportPath, written) || written != bytes)
            std::abort();
        if (!l->layout.imagePath.isEmpty() && r.imagePath.isEmpty())
            std::abort();
    }
    // Whatever happened, only the two named files may be there, and nothing
    // beside the folder.
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (left.size() > 2)
        std::abort();
    for (const QString& entry : QDir(fuzz::ScratchFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != u"out" && entry != u"background.png")
            std::abort();
    }
    QDir(folder).removeRecursively();
    return 0;
}
