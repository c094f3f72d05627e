// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/area_masks.h"

#include "drawing/object_draw.h"
#include "drawing/parallel.h"
#include "drawing/pixel_blend.h"
#include "model/document.h"

#include <QImage>
#include <QSemaphore>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>


namespace halvo {

namespace {

// Areas larger than this on either side (logical pixels) are drawn as
// paths: their masks would take much memory, and at such zooms few areas
// are in view.
constexpr int kMaxSide = 1024;
// The cache is emptied before a paint when it holds more than this.
constexpr size_t kCacheBudget = size_t(48) << 20;
// Objects per task of the planning pass.
constexpr size_t kChunk = 512;

// Columns [x, x + length) of a row (from the mask's left) where the fill and
// the outline cover each pixel by the same amounts.
struct Run {
    uint16_t x = 0;
    uint16_t length = 0;
    uint8_t fill = 0;
    uint8_t outline = 0;
};

struct Mask {
    std::vector<int32_t> signature; // what the mask was drawn from
    int left = 0, top = 0, height = 0; // logical pixels
    std::vector<uint32_t> rows;        // height + 1 starts into runs
    std::vector<Run> runs;
    size_t Bytes() const
    {
        return sizeof(Mask) + signature.capacity() * 4 + rows.capacity() * 4 + runs.capacity() * sizeof(Run);
    }
};

struct Cache {
    // A semaphore, not a mutex: a paint may take it on a thread of the pool
    // and give it back on the thread that waited.
    QSemaphore free{1};
    std::unordered_map<uint64_t, std::unique_ptr<Mask>> masks;
    size_t bytes = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// Everything the mask's pixels depend on: the outline's pieces, whether it
// is drawn selected (the outline's width) and the zoom.
std::vector<int32_t> SignatureOf(const CDrawLine& line, double zoom)
{
    std::vector<int32_t> s;
    s.reserve(4 + line.items.size() * 8);
    int64_t z;
    static_assert(sizeof(z) == sizeof(zoom));
    std::memcpy(&z, &zoom, sizeof(z));
    s.push_back(int32_t(z));
    s.push_back(int32_t(z >> 32));
    s.push_back(line.selected ? 1 : 0);
    for (const CDrawLineItem& item : line.items) {
        s.push_back(item.isArc);
        s.push_back(item.endFixed);
        for (const LayoutPoint& p : {item.start, item.end, item.through}) {
            s.push_back(p.x);
            s.push_back(p.y);
        }
    }
    return s;
}

uint64_t HashOf(const std::vector<int32_t>& s)
{
    uint64_t h = 1469598103934665603ull;
    for (int32_t v : s)
        h = (h ^ uint32_t(v)) * 1099511628211ull;
    return h ^ (h >> 29);
}

bool Maskable(const CDrawObj& obj, const QRect& bounds)
{
    return obj.drawClass() == DrawClass::Line && IsAreaKind(obj.kind) &&
           !static_cast<const CDrawLine&>(obj).items.empty() && !bounds.isNull() &&
           // Sides worked out wide: a shape out at the coordinates' ends
           // would overflow QRect::width().
           int64_t(bounds.right()) - bounds.left() + 1 <= kMaxSide &&
           int64_t(bounds.bottom()) - bounds.top() + 1 <= kMaxSide;
}

// Two transparent images, for an area's fill and its outline, with a
// painter open on each: drawn into one area after another, cheaper than
// images and painters for each. They grow to the largest area.
class MaskCanvas {
public:
    bool Fit(QSize size)
    {
        if (m_size.width() >= size.width() && m_size.height() >= size.height())
            return m_ok;
        m_size = m_size.expandedTo(size);
        for (int part = 0; part < 2; ++part) {
            m_painter[part].end();
            m_image[part] = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
            m_ok = !m_image[part].isNull() && m_painter[part].begin(&m_image[part]);
            if (!m_ok)
                return false;
        }
        return m_ok;
    }
    // Draws the area's part (0 the fill, 1 the outline) in white onto the
    // cleared top-left of its image, bounds' top-left at (0, 0).
    const QImage& Draw(int part, const CDrawObj& obj, double zoom, const QRect& bounds)
    {
        QImage& image = m_image[part];
        for (int y = 0; y < bounds.height(); ++y)
            std::memset(image.scanLine(y), 0, size_t(bounds.width()) * 4);
        QPainter& p = m_painter[part];
        p.setWorldTransform(QTransform::fromTranslate(-bounds.left(), -bounds.top()));
        DrawAreaPart(p, obj, zoom, part == 1, QColor(255, 255, 255));
        return image;
    }

private:
    QSize m_size;
    QImage m_image[2];
    QPainter m_painter[2];
    bool m_ok = false;
};

// Draws the area's fill and its outline with the calls DrawObject makes, in
// white onto transparency: the alpha of each pixel is the engine's
// coverage. Then keeps them as runs.
std::unique_ptr<Mask> MakeMask(MaskCanvas& canvas, const CDrawObj& obj, double zoom, const QRect& bounds,
                               std::vector<int32_t> signature)
{
    if (!canvas.Fit(bounds.size()))
        return nullptr;
    const QImage& fills = canvas.Draw(0, obj, zoom, bounds);
    const QImage& outlines = canvas.Draw(1, obj, zoom, bounds);
    auto mask = std::make_unique<Mask>();
    mask->signature = std::move(signature);
    mask->left = bounds.left();
    mask->top = bounds.top();
    mask->height = bounds.height();
    mask->rows.reserve(size_t(bounds.height()) + 1);
    for (int y = 0; y < bounds.height(); ++y) {
        mask->rows.push_back(uint32_t(mask->runs.size()));
        const auto* fill = reinterpret_cast<const uint32_t*>(fills.constScanLine(y));
        const auto* outline = reinterpret_cast<const uint32_t*>(outlines.constScanLine(y));
        for (int x = 0; x < bounds.width();) {
            const uint8_t f = uint8_t(fill[x] >> 24), o = uint8_t(outline[x] >> 24);
            int end = x + 1;
            while (end < bounds.width() && uint8_t(fill[end] >> 24) == f && uint8_t(outline[end] >> 24) == o)
                ++end;
            if (f || o)
                mask->runs.push_back({uint16_t(x), uint16_t(end - x), f, o});
            x = end;
        }
    }
    mask->rows.push_back(uint32_t(mask->runs.size()));
    mask->runs.shrink_to_fit();
    return mask;
}

} // namespace

struct AreaMasks::Impl {
    bool held = false;
    std::vector<const Mask*> of; // per drawing object, null without a mask
};

AreaMasks::AreaMasks() : m(std::make_unique<Impl>())
{
    m->held = TheCache().free.tryAcquire();
}

AreaMasks::~AreaMasks()
{
    if (m->held)
        TheCache().free.release();
}

void AreaMasks::Prepare(const CHalvoEditorDoc& doc, double zoom, const std::vector<QRect>& bounds, const QRect& area)
{
    const size_t n = doc.objects.size();
    m->of.assign(n, nullptr);
    if (!m->held || bounds.size() != n)
        return;
    Cache& cache = TheCache();
    if (cache.bytes > kCacheBudget) {
        cache.masks.clear();
        cache.bytes = 0;
    }
    // Areas without a mask yet: their index, signature and its hash.
    struct Missing {
        size_t index;
        uint64_t hash;
        std::vector<int32_t> signature;
    };
    const size_t chunks = (n + kChunk - 1) / kChunk;
    std::vector<std::vector<Missing>> missing(chunks);
    // The cache is only read while the chunks run.
    ParallelFor(int(chunks), [&](int c) {
        const size_t end = std::min(n, (size_t(c) + 1) * kChunk);
        for (size_t i = size_t(c) * kChunk; i < end; ++i) {
            const CDrawObj& obj = *doc.objects[i];
            if (!Maskable(obj, bounds[i]) || !bounds[i].intersects(area))
                continue;
            std::vector<int32_t> signature = SignatureOf(static_cast<const CDrawLine&>(obj), zoom);
            const uint64_t hash = HashOf(signature);
            const auto it = cache.masks.find(hash);
            if (it == cache.masks.end()) {
                missing[size_t(c)].push_back({i, hash, std::move(signature)});
                continue;
            }
            // A mask of another shape under the same hash: drawn as a path.
            if (it->second->signature == signature)
                m->of[i] = it->second.get();
        }
    });
    std::vector<Missing> all;
    for (auto& list : missing)
        for (Missing& entry : list)
            all.push_back(std::move(entry));
    std::vector<std::unique_ptr<Mask>> made(all.size());
    constexpr size_t kPerTask = 64;
    ParallelFor(int((all.size() + kPerTask - 1) / kPerTask), [&](int t) {
        const size_t end = std::min(all.size(), (size_t(t) + 1) * kPerTask);
        MaskCanvas canvas;
        for (size_t j = size_t(t) * kPerTask; j < end; ++j) {
            const size_t i = all[j].index;
            made[j] = MakeMask(canvas, *doc.objects[i], zoom, bounds[i], std::move(all[j].signature));
        }
    });
    for (size_t j = 0; j < all.size(); ++j) {
        if (!made[j])
            continue;
        const auto [it, added] = cache.masks.emplace(all[j].hash, std::move(made[j]));
        if (!added)
            continue; // two new shapes under one hash: the second is drawn as a path
        cache.bytes += it->second->Bytes();
        m->of[all[j].index] = it->second.get();
    }
}

bool AreaMasks::Paint(size_t index, const CDrawObj& obj, QImage& image, QPoint topLeft) const
{
    if (index >= m->of.size() || !m->of[index] || image.devicePixelRatio() != 1.0 ||
        (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const Mask& mask = *m->of[index];
    const uint32_t fill = qPremultiply(AreaFillColour(obj).rgba());
    const uint32_t outline = qPremultiply(AreaOutlineColour(obj).rgba());
    const int y0 = std::max(mask.top, topLeft.y());
    const int y1 = std::min(mask.top + mask.height, topLeft.y() + image.height());
    const int right = topLeft.x() + image.width();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(bits + qsizetype(y - topLeft.y()) * stride);
        const size_t row = size_t(y - mask.top);
        for (uint32_t r = mask.rows[row]; r < mask.rows[row + 1]; ++r) {
            const Run& run = mask.runs[r];
            const int from = std::max(mask.left + run.x, topLeft.x());
            const int to = std::min(mask.left + run.x + run.length, right);
            if (from >= to)
                continue;
            uint32_t* d = line + (from - topLeft.x());
            if (run.fill)
                BlendSolid(d, to - from, fill, run.fill);
            if (run.outline)
                BlendSolid(d, to - from, outline, run.outline);
        }
    }
    return true;
}

size_t AreaMasks::CachedBytes()
{
    Cache& cache = TheCache();
    cache.free.acquire();
    const size_t bytes = cache.bytes;
    cache.free.release();
    return bytes;
}

void AreaMasks::ClearCache()
{
    Cache& cache = TheCache();
    cache.free.acquire();
    cache.masks.clear();
    cache.bytes = 0;
    cache.free.release();
}

} // namespace halvo
