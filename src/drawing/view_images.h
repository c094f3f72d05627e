// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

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

// Pixel memory kept from one paint to the next for the large buffers of a
// paint (its strips, the selection's layer), sized to what the paints ask
// for, so that a paint neither allocates nor frees them. Allocated and freed
// at every paint, buffers of a few megabytes end up on the allocator's heaps
// of many threads, which keep them: the process grows with every paint.
//
// A lease holds one of the kept pools for its lifetime; while another lease
// holds it (a paint on another thread), the lease works with memory of its
// own, freed when it ends.
class PixelScratch {
public:
    enum Pool {
        Strips,
        Layer
    };
    // count: how many images the lease hands out, slots 0 to count - 1.
    PixelScratch(Pool pool, int count);
    ~PixelScratch();
    PixelScratch(const PixelScratch&) = delete;
    PixelScratch& operator=(const PixelScratch&) = delete;

    // An image of size device pixels in a 32-bit format over the memory of
    // slot, whose pixels are what its last user left (a null image when the
    // memory cannot be had). Different slots may be asked for from several
    // threads at once; the image lives until the slot is asked for again or
    // the lease ends.
    QImage Image(int slot, QSize size, QImage::Format format);

    // The bytes the kept pools hold (for the benchmarks).
    static size_t KeptBytes();

    struct Slot {
        std::unique_ptr<uchar[]> bytes;
        size_t size = 0;
    };

private:
    std::vector<Slot>* m_slots = nullptr;
    std::vector<Slot> m_own;
    Pool m_pool;
    bool m_kept = false;
};

} // namespace halvo
