// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <functional>

namespace halvo {

// The PNG writer of halvo render: 8-bit RGB for an image without an alpha
// channel, 8-bit RGBA (straight alpha) for one with it, no interlacing.
// level is zlib's, 0 (stored) to 9 (smallest); 1 is the fastest that packs.
//
// The rows are filtered (the adaptive choice, per row, of the filter whose
// bytes sum smallest) and deflated in bands of about the same size on
// threads of Qt's global pool; each band's deflate ends on a byte boundary,
// so that the bands joined make one zlib stream that any reader takes,
// nearly as small as one deflated in one go. The bands depend only on the
// image's size, so the bytes written depend only on the image and the
// level, not on the number of threads. Memory that runs out throws
// std::bad_alloc.

// Writes the file's bytes in order through write, a piece at a time, while
// the bands after it are still being made: write is called from the
// calling thread or from threads of the pool, one call at a time. A few
// bands per thread of the pool are held at most. Returns false for a null
// image, or as soon as write returns false; an exception of write reaches
// the caller.
bool WritePng(const QImage& image, int level, const std::function<bool(QByteArrayView)>& write);

// The whole file in memory; empty for a null image.
QByteArray EncodePng(const QImage& image, int level);

} // namespace halvo
