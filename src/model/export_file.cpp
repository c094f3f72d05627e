#include "export_file.h"

#include "document.h"
#include "file_io.h"
#include "layout_store.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace halvo {

namespace {

constexpr char kByteOrderMark[3] = {'\xEF', '\xBB', '\xBF'};
constexpr qsizetype kMaxStringBytes = 0xFFFF;
constexpr qsizetype kPieceBytes = 28;
constexpr qsizetype kSymbolBytes = 20;
// Name, rectangle, colour and kind of an object record, without the name's bytes.
constexpr qsizetype kObjectFixedBytes = 2 + 4 * 4 + 4 + 4;

// The UTF-8 length of s as QString::toUtf8 encodes it: a surrogate pair takes
// four bytes and a lone surrogate becomes the single byte '?'.
qsizetype Utf8Length(const QString& s)
{
    const QChar* c = s.constData();
    const qsizetype n = s.size();
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u < 0x80) {
            length += 1;
        } else if (u < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && c[i + 1].isLowSurrogate()) {
            length += 4;
            ++i;
        } else if (QChar::isSurrogate(u)) {
            length += 1;
        } else {
            length += 3;
        }
    }
    return length;
}

// Encodes s at p exactly as Utf8Length counts it; returns the end.
char* PutUtf8(char* p, const QString& s)
{
    const QChar* c = s.constData();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u < 0x80) {
            *p++ = char(u);
        } else if (u < 0x800) {
            *p++ = char(0xC0 | (u >> 6));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && c[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(u, c[++i].unicode());
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            *p++ = '?';
        } else {
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    return p;
}

char* PutI32(char* p, int32_t v)
{
    qToBigEndian(v, p);
    return p + 4;
}

// A 16-bit byte count, then the UTF-8 bytes; the caller has checked the length.
char* PutString(char* p, const QString& s)
{
    char* end = PutUtf8(p + 2, s);
    qToBigEndian(uint16_t(end - p - 2), p);
    return end;
}

// The pieces of an object, or none for a class that has no pieces.
const CDrawLine::Items* PiecesOf(const CDrawObj& obj)
{
    if (obj.drawClass() != DrawClass::Line)
        return nullptr;
    return &static_cast<const CDrawLine&>(obj).items;
}

ExportResult Failure(ExportError error, QString message)
{
    ExportResult r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

// The start of a long name, enough to recognise it in a message; control
// characters (a NUL would end the text early) are shown as their pictures.
QString Abbreviated(const QString& s)
{
    constexpr qsizetype kShown = 32;
    QString shown = s.size() <= kShown ? s : s.left(kShown) + QStringLiteral("…");
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
    }
    return shown;
}

// Refuses a layout name that would not name a file directly inside the folder.
ExportResult CheckLayoutName(const QString& name)
{
    if (name.isEmpty())
        return Failure(ExportError::BadName, QStringLiteral("レイアウトに名前がないため、出力ファイルの名前を決められません。"));
    if (name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return Failure(ExportError::BadName,
                       QStringLiteral("レイアウトの名前「%1」は出力フォルダーのファイル名に使えません。")
                           .arg(Abbreviated(name)));
    if (Utf8Length(name) > kMaxStringBytes)
        return Failure(ExportError::NameTooLong,
                       QStringLiteral("レイアウトの名前「%1」が UTF-8 で 65535 バイトを超えています。")
                           .arg(Abbreviated(name)));
    return {};
}

// A background copy larger than this is not an image the editor would show.
constexpr qint64 kMaxImageFileBytes = qint64(512) << 20;

} // namespace

const char* ExportErrorName(ExportError e)
{
    switch (e) {
    case ExportError::None: return "None";
    case ExportError::NoLayout: return "NoLayout";
    case ExportError::BadName: return "BadName";
    case ExportError::NameTooLong: return "NameTooLong";
    case ExportError::FolderMissing: return "FolderMissing";
    case ExportError::WriteFailed: return "WriteFailed";
    case ExportError::ImageCopyFailed: return "ImageCopyFailed";
    }
    return "?";
}

ExportResult BuildExportBytes(const CHalvoEditorDoc& doc, QByteArray& bytes)
{
    bytes.clear();
    const CItem_Layout* layout = doc.layout;
    if (!layout)
        return Failure(ExportError::NoLayout, QStringLiteral("レイアウトがありません。"));

    // The exact size first, which also finds any name too long for its count.
    // Objects still being drawn are no part of the layout.
    qsizetype size = qsizetype(sizeof kByteOrderMark) + 4 * 4;
    int32_t count = 0;
    for (qsizetype i = 0; i < qsizetype(doc.objects.size()); ++i) {
        const CDrawObj& obj = *doc.objects[size_t(i)];
        if (doc.IsPending(&obj))
            continue;
        ++count;
        const qsizetype nameBytes = Utf8Length(obj.name);
        if (nameBytes > kMaxStringBytes)
            return Failure(ExportError::NameTooLong,
                           QStringLiteral("%2 番目のオブジェクトの名前「%1」が UTF-8 で 65535 バイトを超えています。")
                               .arg(Abbreviated(obj.name), QString::number(i + 1)));
        size += kObjectFixedBytes + nameBytes;
        if (obj.kind == DrawShape::line) {
            const auto* pieces = PiecesOf(obj);
            size += 4 + (pieces ? qsizetype(pieces->size()) * kPieceBytes : 0);
        }
    }
    size += 4 + qsizetype(doc.symbols.size()) * kSymbolBytes;

    QByteArray out(size, Qt::Uninitialized);
    char* p = out.data();
    std::memcpy(p, kByteOrderMark, sizeof kByteOrderMark);
    p += sizeof kByteOrderMark;
    // Differences wrap to 32 bits, as the stored integers do.
    p = PutI32(p, int32_t(layout->extent.width()));
    p = PutI32(p, int32_t(layout->extent.height()));
    p = PutI32(p, doc.unitsPerMetre);
    p = PutI32(p, count);
    for (const auto& objPtr : doc.objects) {
        const CDrawObj& obj = *objPtr;
        if (doc.IsPending(&obj))
            continue;
        p = PutString(p, obj.name);
        const LayoutRect r = obj.position.normalized();
        p = PutI32(p, r.left);
        p = PutI32(p, r.top);
        p = PutI32(p, r.right);
        p = PutI32(p, r.bottom);
        p = PutI32(p, int32_t(obj.colour));
        p = PutI32(p, obj.kind);
        if (obj.kind != DrawShape::line)
            continue;
        // Readers expect a piece count after kind 4 whatever the class; an
        // object of another class has no pieces and gets a count of 0.
        const auto* pieces = PiecesOf(obj);
        p = PutI32(p, pieces ? int32_t(pieces->size()) : 0);
        if (!pieces)
            continue;
        for (const CDrawLineItem& item : *pieces) {
            // An arc whose end was never fixed is still a straight segment.
            p = PutI32(p, item.isArc == 1 && item.endFixed == 0 ? 0 : item.isArc);
            p = PutI32(p, item.start.x);
            p = PutI32(p, item.start.y);
            p = PutI32(p, item.end.x);
            p = PutI32(p, item.end.y);
            p = PutI32(p, item.through.x);
            p = PutI32(p, item.through.y);
        }
    }
    p = PutI32(p, int32_t(doc.symbols.size()));
    for (const CItem_Symbol& s : doc.symbols) {
        // Type before colour, unlike the layout file.
        qToBigEndian(s.y, p);
        qToBigEndian(s.x, p + 4);
        qToBigEndian(s.type, p + 8);
        qToBigEndian(s.colour, p + 12);
        qToBigEndian(s.angle, p + 16);
        p += kSymbolBytes;
    }
    Q_ASSERT(p == out.constData() + size);
    bytes = std::move(out);
    return {};
}

ExportResult ExportLayout(const CHalvoEditorDoc& doc, const QString& folder, ImageCheck isImage)
{
    const CItem_Layout* layout = doc.layout;
    if (!layout)
        return Failure(ExportError::NoLayout, QStringLiteral("レイアウトがありません。"));
    if (ExportResult r = CheckLayoutName(layout->name); !r.ok())
        return r;
    QByteArray bytes;
    if (ExportResult r = BuildExportBytes(doc, bytes); !r.ok())
        return r;
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return Failure(ExportError::FolderMissing, QStringLiteral("出力フォルダー %1 がありません。").arg(folder));
    if (!folderInfo.isDir())
        return Failure(ExportError::FolderMissing, QStringLiteral("%1 はフォルダーではありません。").arg(folder));

    // The background is copied only when it is a regular file that decodes as
    // an image: a layout from elsewhere may name any file of the user's.
    ExportResult result;
    const QString image = FindBackgroundImage(*layout);
    QByteArray imageBytes;
    bool copyImage = false;
    if (!image.isEmpty()) {
        const QFileInfo info(image);
        if (IsRegularFile(image) && info.size() <= kMaxImageFileBytes) {
            const FileResult read = ReadRegularFile(image, imageBytes);
            if (!read)
                return Failure(ExportError::ImageCopyFailed, read.message);
            copyImage = isImage(imageBytes);
        }
        if (!copyImage)
            result.missingImage = image;
    }

    // Joined by hand: QDir::filePath takes a name beginning with ':' for a
    // resource path and would return it alone, outside the folder.
    const QString stem = QDir(folder).absolutePath() + u'/' + layout->name;
    const QString exportPath = stem + QStringLiteral(".hve");
    const QString imagePath = stem + QStringLiteral(".hvi");
    AtomicFile exportFile(exportPath);
    if (const FileResult r = exportFile.Prepare(bytes); !r)
        return Failure(ExportError::WriteFailed, r.message);
    if (copyImage) {
        AtomicFile imageFile(imagePath);
        FileResult r = imageFile.Prepare(imageBytes);
        if (r)
            r = imageFile.Commit();
        if (!r)
            return Failure(ExportError::ImageCopyFailed,
                           QStringLiteral("背景イメージ %1 をコピーできませんでした。%2").arg(image, r.message));
        result.imagePath = imagePath;
    }
    if (const FileResult r = exportFile.Commit(); !r) {
        result.error = ExportError::WriteFailed;
        result.message = r.message;
        return result;
    }
    result.exportPath = exportPath;
    return result;
}

} // namespace halvo
