// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace halvo {

// The program's own pictures for the view, decoded once from the embedded
// resources (a null image if a resource is missing). The cache below is not
// locked: one paint at a time (a paint may run on a thread of the global
// pool while the thread that asked for it waits, see view_paint.cpp).
//
// The snap mark: 32 x 32, every pixel red (255, 0, 0) with alpha 106.
const QImage& SnapMarkImage();
// A plain white 10 x 10 picture, stretched to make white backgrounds.
const QImage& WhiteTileImage();

// Whether bytes decode as an image within the memory allowed for a
// background picture (the export copies only such a background).
bool DecodesAsImage(const QByteArray& bytes);

// Background images, decoded once per file and kept while the file's
// modification time and size stay the same; a changed file is decoded again
// at the next request. A few recently used files are kept.
class BackgroundImageCache {
public:
    // The decoded image (premultiplied ARGB), or a null image when the file
    // is not a regular file, cannot be read or decoded, or would take more
    // memory than a background may.
    static QImage Original(const QString& path);
    // The image reduced smoothly to size (which the caller computes from the
    // zoom), kept with the original for the next paint at the same size. A
    // null image when the file cannot be read, or when size is larger than
    // the image on either axis (the caller then enlarges the visible part).
    static QImage Scaled(const QString& path, QSize size);
    // Forgets every cached image.
    static void Clear();
};

} // namespace halvo
