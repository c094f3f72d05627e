// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: a layout read from the fuzzer's bytes and
// opened as the open command opens it, its background a fixed small picture.
#include "model/document.h"
#include "model/layout_file.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

namespace halvo::fuzz {

// Where the targets may write: memory-backed when the system has it.
inline const QString& ScratchFolder()
{
    static const QString folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        QString path = QStringLiteral("%1/halvo-fuzz-%2").arg(base).arg(QCoreApplication::applicationPid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// A 16 x 12 picture standing in for every layout's background, so that no
// input names a file of the machine.
inline const QString& BackgroundPicture()
{
    static const QString path = [] {
        QString p = ScratchFolder() + QStringLiteral("/background.png");
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(0x336699);
        image.save(p, "PNG");
        return p;
    }();
    return path;
}

struct FuzzLayout {
    CItem_Layout layout{QStringLiteral("fuzz.hed")};
    CHalvoEditorDoc doc;
};

// Null when the bytes are not a layout file.
inline std::unique_ptr<FuzzLayout> ReadFuzzLayout(const uint8_t* data, size_t size)
{
    auto l = std::make_unique<FuzzLayout>();
    if (!ReadLayout(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), l->doc).ok())
        return nullptr;
    l->layout.name = l->doc.storedName;
    l->layout.imagePath = l->doc.storedImagePath.isEmpty() ? QString() : BackgroundPicture();
    l->layout.extent = l->doc.storedExtent;
    l->layout.document = &l->doc;
    l->doc.layout = &l->layout;
    l->doc.UpdateExtent();
    return l;
}

} // namespace halvo::fuzz
