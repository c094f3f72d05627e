// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/symbol_sprites.h"

#include "drawing/highlight_shape.h"
#include "drawing/logical.h"
#include "drawing/parallel.h"
#include "drawing/pixel_blend.h"
#include "drawing/selection_paint.h"
#include "drawing/symbol_shape.h"
#include "model/document.h"

#include <QImage>
#include <QSemaphore>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef HALVO_WIDE_ROWS
#include <immintrin.h>
#endif

namespace halvo {

namespace {

// Symbols whose sprite would have more device pixels than this are drawn
// shape by shape: copying saves little on them, and at large zooms there
// would be too many to keep.
constexpr int64_t kMaxSpritePixels = 160 * 160;
// The cache is emptied before a paint when it holds more than this.
constexpr size_t kCacheBudget = size_t(96) << 20;
// Symbols per task of the planning pass.
constexpr int kChunk = 1024;

// What decides a sprite's pixels: the kind of shape, the angle it turns by,
// the outline width, the device scale and its corners relative to the
// anchor pixel it is copied to (a rectangle of any type is the same
// rectangle, and so are the two small round types).
enum class Look : int32_t {
    Ellipse,
    Rect,
    Triangle,
    Sensor,
    Gateway
};

struct SpriteKey {
    int32_t look = 0;
    int32_t angle = 0;
    int32_t pen = 0;
    int32_t scale = 0;
    int32_t high = 0; // the colour's top byte, which raises the fill's alpha
    int32_t c[6] = {};
    friend bool operator==(const SpriteKey&, const SpriteKey&) = default;
};

struct KeyHash {
    size_t operator()(const SpriteKey& k) const
    {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](int32_t v) { h = (h ^ uint32_t(v)) * 1099511628211ull; };
        mix(k.look);
        mix(k.angle);
        mix(k.pen);
        mix(k.scale);
        mix(k.high);
        for (int32_t v : k.c)
            mix(v);
        return size_t(h ^ (h >> 29));
    }
};

// Columns [from, to) of a row that are not fully transparent, and where
// their pixels start among the sprite's pixels.
struct Span {
    uint16_t from = 0, to = 0;
    uint32_t at = 0;
};

// One block: a span per row, then only the spans' pixels, row after row
// (coverage bytes of a shape, premultiplied ARGB of a picture), so that a
// copy reads few and adjacent bytes.
struct Sprite {
    int height = 0; // device pixels
    bool picture = false;
    std::vector<uint64_t> block;
    const Span* Rows() const { return reinterpret_cast<const Span*>(block.data()); }
    const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(block.data() + height); }
    size_t Bytes() const { return sizeof(Sprite) + block.size() * sizeof(uint64_t); }
};

// What a copy needs of a sprite, kept beside each symbol that uses it so
// that the copy does not first look the sprite up.
struct SpriteView {
    const Span* rows = nullptr;
    int32_t height = 0;
    bool picture = false;
    // The pixels follow the rows' spans in the sprite's block.
    const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(rows + height); }
    static_assert(sizeof(Span) == sizeof(uint64_t), "a span per word of the block");
};

enum class How : uint8_t {
    Hidden,
    Copied,
    Drawn
};

struct SpritePlan;

// What a shape of one type, angle and size in pixels asks of a paint: its
// sprite's frame around the anchor and the sprite (or that it is drawn by
// itself). At a zoom every symbol of a type and angle whose box has the same
// size has the same sprite, so the plan finds it here by the box alone,
// without working out the shape, its reach and its key.
struct KnownShape {
    uint32_t stamp = 0; // the memo's stamp when it was written; others are stale
    int32_t width = 0, height = 0;
    uint8_t high = 0;
    How how = How::Hidden;
    int32_t left = 0, top = 0, frameWidth = 0, frameHeight = 0; // the frame, from the anchor
    SpriteView sprite;
};

// The symbol boxes of each type in layout units, from the symbol's
// position: left and top, width and height (as the shape works them out).
struct TypeBox {
    bool ok = false;
    int64_t left = 0, top = 0, width = 0, height = 0;
};

// KnownShapes of the sprites of one zoom, pen, device scale and symbol base,
// indexed by type, angle and the parities of the box's size.
struct ShapeMemo {
    static constexpr int kTypes = 16, kAngles = 360;
    double zoom = 0;
    int base = 0, pen = 0, scale = 0;
    uint32_t stamp = 1;
    std::array<TypeBox, kTypes> types{};
    std::vector<KnownShape> shapes;

    // Forgets every entry (the sprites they name are gone).
    void Forget()
    {
        if (++stamp == 0) {
            std::fill(shapes.begin(), shapes.end(), KnownShape{});
            stamp = 1;
        }
    }
    // Made ready for a paint at the zoom.
    void Use(double z, int b, int p, int s)
    {
        if (z == zoom && b == base && p == pen && s == scale && !shapes.empty())
            return;
        zoom = z;
        base = b;
        pen = p;
        scale = s;
        Forget();
        shapes.resize(size_t(kTypes) * kAngles * 4);
        for (int type = 0; type < kTypes; ++type) {
            TypeBox& t = types[size_t(type)];
            t = {};
            // Triangles keep their own rounding; bases beyond any real
            // layout's are left to the shape's own arithmetic.
            if (type == kSymbolTriangle || base > (1 << 24))
                continue;
            CItem_Symbol probe;
            probe.type = type;
            // At 100 % a layout unit is a pixel: the box is the layout's.
            const std::optional<SymbolShape> shape = ShapeOf(probe, base, 100.0);
            if (!shape)
                continue;
            t = {true, shape->box.left, shape->box.top, int64_t(shape->box.right) - shape->box.left,
                 int64_t(shape->box.bottom) - shape->box.top};
        }
    }
    static size_t Slot(int32_t type, int32_t angle, int32_t width, int32_t height)
    {
        return ((size_t(type) * kAngles + size_t(angle)) * 2 + size_t(width & 1)) * 2 + size_t(height & 1);
    }
};

bool& UseMemo()
{
    static bool use = true;
    return use;
}

struct Cache {
    // Held by one user at a time. A semaphore, not a mutex: a paint takes it
    // on a thread of the pool and gives it back on the thread that waited.
    QSemaphore free{1};
    std::unordered_map<SpriteKey, std::unique_ptr<Sprite>, KeyHash> sprites;
    size_t bytes = 0;
    // The plans of the paint that holds the cache, kept for the next one: a
    // plan takes some tens of bytes per symbol.
    std::unique_ptr<SpritePlan> plans[2];
    SpritePlan& Plan(int which);
    ShapeMemo memo; // of the symbols' sprites
    // Empties the cache of sprites, and what names them.
    void Clear()
    {
        sprites.clear();
        bytes = 0;
        memo.Forget();
    }
    ~Cache();
};

// The symbols' sprites, and the selection highlights' apart: a highlight
// is painted over a picture while no paint of the picture runs, but each
// kind is held by one paint at a time.
Cache& TheCache()
{
    static Cache cache;
    return cache;
}

Cache& HighlightCache()
{
    static Cache cache;
    return cache;
}

// A cache held for the object's lifetime, which may end on another thread.
class CacheHold {
public:
    explicit CacheHold(Cache& cache) : m_cache(cache) { m_cache.free.acquire(); }
    ~CacheHold() { m_cache.free.release(); }
    CacheHold(const CacheHold&) = delete;
    CacheHold& operator=(const CacheHold&) = delete;

private:
    Cache& m_cache;
};

Look LookOf(int32_t type)
{
    if (type <= 2)
        return Look::Ellipse;
    if (type <= 12)
        return Look::Rect;
    if (type == kSymbolTriangle)
        return Look::Triangle;
    return type == kSymbolSensor ? Look::Sensor : Look::Gateway;
}

QPoint AnchorOf(const SymbolShape& shape)
{
    return shape.rotated ? SymbolPivot(shape.box) : QPoint(shape.box.left, shape.box.top);
}

SpriteKey KeyOf(const SymbolShape& shape, uint32_t colour, int pen, int scale)
{
    SpriteKey k;
    k.high = IsSymbolPicture(shape.type) ? 0 : int32_t(colour >> 24);
    k.look = int32_t(LookOf(shape.type));
    k.angle = shape.rotated ? shape.angle : 0;
    k.pen = IsSymbolPicture(shape.type) ? 0 : pen;
    k.scale = scale;
    const QPoint a = AnchorOf(shape);
    if (shape.type == kSymbolTriangle) {
        for (int i = 0; i < 3; ++i) {
            k.c[2 * i] = shape.points[size_t(i)].x() - a.x();
            k.c[2 * i + 1] = shape.points[size_t(i)].y() - a.y();
        }
    } else {
        k.c[0] = shape.box.left - a.x();
        k.c[1] = shape.box.top - a.y();
        k.c[2] = shape.box.right - a.x();
        k.c[3] = shape.box.bottom - a.y();
    }
    return k;
}

// The sprite's logical rectangle around the anchor.
struct Frame {
    int64_t left, top, width, height;
};

Frame FrameOf(const SymbolShape& shape, const ShapeReach& r)
{
    const QPoint a = AnchorOf(shape);
    return {r.left - a.x(), r.top - a.y(), r.right - r.left + 1, r.bottom - r.top + 1};
}

// A scratch image that sprites are drawn into one after another, with one
// painter open on it: cheaper than an image and a painter for each.
class SpriteCanvas {
public:
    SpriteCanvas(QSize size, int scale) : m_size(size), m_image(size * scale, QImage::Format_ARGB32_Premultiplied)
    {
        if (m_image.isNull())
            return;
        m_image.setDevicePixelRatio(scale);
        m_painter.begin(&m_image);
    }
    bool ok() const { return m_painter.isActive(); }
    QSize size() const { return m_size; }
    QPainter& painter() { return m_painter; }
    const QImage& image() const { return m_image; }
    // Clears the top-left w x h device pixels.
    void Clear(int w, int h)
    {
        for (int y = 0; y < h; ++y)
            std::memset(m_image.scanLine(y), 0, size_t(w) * 4);
    }

private:
    QSize m_size; // logical pixels
    QImage m_image;
    QPainter m_painter;
};

// The sprite of the top-left width x height device pixels of image: the
// alpha of each pixel (its coverage), or with picture the pixel itself.
std::unique_ptr<Sprite> ExtractSprite(const QImage& image, int width, int height, bool picture)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->height = height;
    sprite->picture = picture;
    const size_t pixelBytes = sprite->picture ? 4 : 1;
    std::vector<Span> rows(size_t(sprite->height));
    std::vector<uint8_t> pixels;
    for (int y = 0; y < sprite->height; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        int from = 0, to = width;
        while (from < to && !(line[from] >> 24))
            ++from;
        while (to > from && !(line[to - 1] >> 24))
            --to;
        Span& span = rows[size_t(y)];
        span.at = uint32_t(pixels.size() / pixelBytes);
        if (from >= to)
            continue;
        span.from = uint16_t(from);
        span.to = uint16_t(to);
        for (int x = from; x < to; ++x) {
            if (sprite->picture) {
                const uint32_t px = line[x];
                pixels.insert(pixels.end(), reinterpret_cast<const uint8_t*>(&px),
                              reinterpret_cast<const uint8_t*>(&px) + 4);
            } else {
                pixels.push_back(uint8_t(line[x] >> 24));
            }
        }
    }
    // One word more than the pixels take: a copy may read a whole word of
    // pixels from any pixel on (see MixRowWide).
    sprite->block.resize(size_t(sprite->height) + (pixels.size() + 7) / 8 + 1);
    std::memcpy(sprite->block.data(), rows.data(), rows.size() * sizeof(Span));
    if (!pixels.empty())
        std::memcpy(sprite->block.data() + sprite->height, pixels.data(), pixels.size());
    return sprite;
}

// Draws the shape alone, in white, onto transparency, with the same calls as
// the shape-by-shape paint; the alpha of the result is the coverage of fill
// and outline together.
std::unique_ptr<Sprite> MakeSprite(SpriteCanvas& canvas, const SymbolShape& shape, uint32_t colour, int pen,
                                   int scale)
{
    const Frame f = FrameOf(shape, ReachOf(shape, pen));
    const QPoint a = AnchorOf(shape);
    const int width = int(f.width) * scale, height = int(f.height) * scale;
    canvas.Clear(width, height);
    QPainter& p = canvas.painter();
    p.save();
    p.setWorldTransform(QTransform::fromTranslate(-double(a.x() + f.left), -double(a.y() + f.top)));
    {
        SymbolPainter draw(p, pen);
        draw.Draw(shape, (colour & 0xFF000000u) | 0x00FFFFFFu, true);
    }
    p.restore();
    return ExtractSprite(canvas.image(), width, height, IsSymbolPicture(shape.type));
}

// (c * a + d * (255 - a)) / 255 on each byte, rounded to nearest; two
// bytes at a time, 16 bits apart, as the SIMD path below does it.
inline uint32_t Mix(uint32_t c, uint32_t d, uint32_t a)
{
    const uint32_t b = 255 - a;
    uint32_t even = (c & 0xff00ffu) * a + (d & 0xff00ffu) * b + 0x800080u;
    even = ((even + ((even >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t odd = ((c >> 8) & 0xff00ffu) * a + ((d >> 8) & 0xff00ffu) * b + 0x800080u;
    odd = (odd + ((odd >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return even | odd;
}

// One row of a coverage sprite in colour over dst, n pixels.
void MixRow(uint32_t* dst, const uint8_t* cover, int64_t n, uint32_t colour)
{
    int64_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    const __m128i solid = _mm_set1_epi32(int(colour));
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, cover + i, 4);
        if (four == 0)
            continue;
        auto* at = reinterpret_cast<__m128i*>(dst + i);
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(at, solid);
            continue;
        }
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a); // each coverage byte four times
        const __m128i aLo = _mm_unpacklo_epi8(a, zero);
        const __m128i aHi = _mm_unpackhi_epi8(a, zero);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i dLo = _mm_unpacklo_epi8(d, zero);
        const __m128i dHi = _mm_unpackhi_epi8(d, zero);
        __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo))), half);
        __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi))), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t a = cover[i];
        if (a == 255)
            dst[i] = colour;
        else if (a)
            dst[i] = Mix(colour, dst[i], a);
    }
}

// Premultiplied pixels of a picture (four bytes each) over n of dst.
inline void OverRow(uint32_t* dst, const uint8_t* src, int64_t n)
{
    for (int64_t i = 0; i < n; ++i) {
        uint32_t p;
        std::memcpy(&p, src + i * 4, 4);
        const uint32_t alpha = p >> 24;
        if (alpha == 255)
            dst[i] = p;
        else if (alpha)
            dst[i] = SourceOver(p, dst[i]);
    }
}

#ifdef HALVO_WIDE_ROWS
// MixRow eight pixels at a time, on processors with AVX2. room: how many
// pixels from dst on the row may be read and written back; where it lets,
// the last few pixels of the row are mixed as a whole eight, those beyond n
// at no coverage (written back as they were; the coverage read past n is
// masked off, and a sprite's block reaches a word beyond its last pixel).
inline __attribute__((target("avx2"), always_inline)) void MixRowWide(uint32_t* dst, const uint8_t* cover,
                                                                      int64_t n, int64_t room, uint32_t colour)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i c = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero);
    const __m256i solid = _mm256_set1_epi32(int(colour));
    // The eight coverage bytes in every quarter; each pixel's byte spread
    // over its four channels, pixels 0, 1 | 4, 5 and 2, 3 | 6, 7 as the
    // unpacking of the destination orders them.
    const __m256i spreadLo = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 4, -1, 4, -1, 4,
                                              -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1);
    const __m256i spreadHi = _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1, 6, -1, 6, -1, 6,
                                              -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    int64_t i = 0;
    const int64_t whole = std::min(n + 7, room) & ~int64_t(7);
    for (; i < whole; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, cover + i, 8);
        if (n - i < 8)
            eight &= ~uint64_t(0) >> (8 * (8 - (n - i)));
        if (eight == 0)
            continue;
        auto* at = reinterpret_cast<__m256i*>(dst + i);
        if (eight == ~uint64_t(0)) {
            _mm256_storeu_si256(at, solid);
            continue;
        }
        const __m256i a = _mm256_set1_epi64x(int64_t(eight));
        const __m256i aLo = _mm256_shuffle_epi8(a, spreadLo);
        const __m256i aHi = _mm256_shuffle_epi8(a, spreadHi);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i dLo = _mm256_unpacklo_epi8(d, zero);
        const __m256i dHi = _mm256_unpackhi_epi8(d, zero);
        __m256i lo = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(c, aLo), _mm256_mullo_epi16(dLo, _mm256_sub_epi16(full, aLo))), half);
        __m256i hi = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(c, aHi), _mm256_mullo_epi16(dHi, _mm256_sub_epi16(full, aHi))), half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
    if (i < n)
        MixRow(dst + i, cover + i, n - i, colour);
}

// SourceOver of a row of premultiplied pixels, eight at a time, as
// SourceOver rounds each: opaque runs are copied, transparent ones skipped.
inline __attribute__((target("avx2"), always_inline)) void OverRowWide(uint32_t* dst, const uint8_t* src, int64_t n)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    // Each pixel's alpha spread over its four channels, after unpacking.
    const __m256i alphaOf = _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1,
                                             6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        if (_mm256_testz_si256(alpha, alpha))
            continue;
        auto* at = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i sLo = _mm256_unpacklo_epi8(s, zero);
        const __m256i sHi = _mm256_unpackhi_epi8(s, zero);
        const __m256i iaLo = _mm256_sub_epi16(full, _mm256_shuffle_epi8(sLo, alphaOf));
        const __m256i iaHi = _mm256_sub_epi16(full, _mm256_shuffle_epi8(sHi, alphaOf));
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), iaLo);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), iaHi);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half), 8);
        _mm256_storeu_si256(at, _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi)));
    }
    OverRow(dst + i, src + i * 4, n - i);
}

#endif


// The rows of a sprite whose top-left is at (x, y) of image, each cut to
// the image: the part of a row to copy, with where its pixels start among
// the sprite's and how many pixels of the image's row follow its first.
class SpriteRows {
public:
    SpriteRows(QImage& image, const SpriteView& s, int64_t x, int64_t y)
        : m_s(s), m_x(x), m_y(y), m_first(std::max<int64_t>(0, -y)),
          m_end(std::min<int64_t>(s.height, int64_t(image.height()) - y)), m_width(image.width()),
          m_stride(image.bytesPerLine()), m_bits(m_first < m_end ? image.bits() : nullptr)
    {
    }
    int64_t first() const { return m_first; }
    int64_t end() const { return m_end; }
    // False when nothing of the row is in the image.
    bool Row(int64_t row, uint32_t*& dst, size_t& at, int64_t& n, int64_t& room) const
    {
        const Span span = m_s.rows[row];
        const int64_t from = std::max<int64_t>(span.from, -m_x);
        const int64_t to = std::min<int64_t>(span.to, m_width - m_x);
        if (from >= to)
            return false;
        dst = reinterpret_cast<uint32_t*>(m_bits + (m_y + row) * m_stride) + (m_x + from);
        at = span.at + size_t(from - span.from);
        n = to - from;
        room = m_width - m_x - from;
        return true;
    }

private:
    const SpriteView& m_s;
    int64_t m_x, m_y, m_first, m_end, m_width;
    qsizetype m_stride;
    uchar* m_bits;
};

#ifdef HALVO_WIDE_ROWS
// Blit with the rows eight pixels at a time.
__attribute__((target("avx2"))) void BlitWide(QImage& image, const SpriteView& s, int64_t x, int64_t y,
                                              uint32_t colour)
{
    const SpriteRows rows(image, s, x, y);
    const uint32_t opaque = 0xFF000000u | colour;
    uint32_t* dst;
    size_t at;
    int64_t n, room;
    for (int64_t row = rows.first(); row < rows.end(); ++row) {
        if (!rows.Row(row, dst, at, n, room))
            continue;
        if (s.picture)
            OverRowWide(dst, s.Pixels() + at * 4, n);
        else
            MixRowWide(dst, s.Pixels() + at, n, room, opaque);
    }
}
#endif

// Copies a sprite with its top-left at (x, y) of image, source over, cut to the image.
void Blit(QImage& image, const SpriteView& s, int64_t x, int64_t y, uint32_t colour)
{
#ifdef HALVO_WIDE_ROWS
    if (WideRows()) {
        BlitWide(image, s, x, y, colour);
        return;
    }
#endif
    const SpriteRows rows(image, s, x, y);
    const uint32_t opaque = 0xFF000000u | colour;
    uint32_t* dst;
    size_t at;
    int64_t n, room;
    for (int64_t row = rows.first(); row < rows.end(); ++row) {
        if (!rows.Row(row, dst, at, n, room))
            continue;
        if (s.picture)
            OverRow(dst, s.Pixels() + at * 4, n);
        else
            MixRow(dst, s.Pixels() + at, n, opaque);
    }
}

int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min() / 2, std::numeric_limits<int32_t>::max() / 2));
}

// The symbols of a paint, head first: the document's list (stored tail
// first) or a list of the caller's.
struct SymbolSource {
    std::span<const CItem_Symbol> items;
    bool tailFirst = false;
    size_t size() const { return items.size(); }
    const CItem_Symbol& operator[](size_t i) const { return tailFirst ? items[items.size() - 1 - i] : items[i]; }
};

// What decides one kind of sprite: the pixels a shape reaches, its key, and
// the drawing of a new one.
class SpriteKind {
public:
    virtual ~SpriteKind() = default;
    virtual ShapeReach Reach(const SymbolShape& shape) const = 0;
    virtual SpriteKey Key(const SymbolShape& shape, uint32_t colour) const = 0;
    virtual std::unique_ptr<Sprite> Make(SpriteCanvas& canvas, const SymbolShape& shape, uint32_t colour) const = 0;
};

class ShapeSprites : public SpriteKind {
public:
    ShapeSprites(int pen, int scale) : m_pen(pen), m_scale(scale) {}
    ShapeReach Reach(const SymbolShape& shape) const override { return ReachOf(shape, m_pen); }
    SpriteKey Key(const SymbolShape& shape, uint32_t colour) const override
    {
        return KeyOf(shape, colour, m_pen, m_scale);
    }
    std::unique_ptr<Sprite> Make(SpriteCanvas& canvas, const SymbolShape& shape, uint32_t colour) const override
    {
        return MakeSprite(canvas, shape, colour, m_pen, m_scale);
    }

private:
    int m_pen, m_scale;
};

// One pass of the selection highlight: its coverage, with the halo's
// translucency taken into the coverage, so that the copy blends an opaque
// colour as the symbols' sprites do.
class RingSprites : public SpriteKind {
public:
    RingSprites(HighlightPass pass, int pen, int scale) : m_pass(pass), m_pen(pen), m_scale(scale) {}
    ShapeReach Reach(const SymbolShape& shape) const override
    {
        const QRectF r = HighlightRingBounds(shape, m_pen);
        return {int64_t(std::floor(r.left())), int64_t(std::floor(r.top())), int64_t(std::ceil(r.right())),
                int64_t(std::ceil(r.bottom()))};
    }
    SpriteKey Key(const SymbolShape& shape, uint32_t) const override
    {
        SpriteKey k;
        // Past the symbols' looks: rings of ellipses and of rectangles, per pass.
        k.look = 16 + (shape.type <= 2 ? 0 : 1) + (m_pass == HighlightPass::Halo ? 0 : 2);
        k.angle = shape.rotated ? shape.angle : 0;
        k.pen = m_pen;
        k.scale = m_scale;
        const QPoint a = AnchorOf(shape);
        k.c[0] = shape.box.left - a.x();
        k.c[1] = shape.box.top - a.y();
        k.c[2] = shape.box.right - a.x();
        k.c[3] = shape.box.bottom - a.y();
        return k;
    }
    std::unique_ptr<Sprite> Make(SpriteCanvas& canvas, const SymbolShape& shape, uint32_t) const override
    {
        const Frame f = FrameOf(shape, Reach(shape));
        const QPoint a = AnchorOf(shape);
        const int width = int(f.width) * m_scale, height = int(f.height) * m_scale;
        canvas.Clear(width, height);
        QPainter& p = canvas.painter();
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        QColor colour = HighlightColour(m_pass);
        colour.setRgb(255, 255, 255, colour.alpha());
        p.setPen(QPen(colour, HighlightPenWidth(m_pass)));
        DrawHighlightRing(p, QTransform::fromTranslate(-double(a.x() + f.left), -double(a.y() + f.top)), shape, m_pen);
        p.restore();
        return ExtractSprite(canvas.image(), width, height, false);
    }
    uint32_t Colour() const { return HighlightColour(m_pass).rgb() & 0x00FFFFFFu; }

private:
    HighlightPass m_pass;
    int m_pen, m_scale;
};

// One symbol of a paint: the plan's entry, and a copy of it in the list of
// every strip it reaches into, so that a strip reads its entries in a row.
// Thirty-two bytes: a whole paint writes and reads some of them per symbol.
struct Planned {
    const Span* rows = nullptr; // the sprite's (SpriteView, laid out flat)
    int32_t height = 0;
    int32_t x = 0, y = 0; // device position of the sprite's top-left, from the area's top-left
    uint32_t colour = 0;  // 0x00RRGGBB
    int32_t index = 0;    // the symbol's
    bool picture = false;
    How how = How::Hidden;
    SpriteView Sprite() const { return {rows, height, picture}; }
    void SetSprite(const SpriteView& s)
    {
        rows = s.rows;
        height = s.height;
        picture = s.picture;
    }
};

// The symbols of one paint placed over its area: a sprite (or a shape drawn
// by itself) for each that reaches into it, and the list of each strip.
static_assert(sizeof(Planned) == 32);

struct SpritePlan {
    std::vector<Planned> plan;                  // one per symbol, head first
    std::vector<std::vector<Planned>> perStrip; // head first
    // Scratch of Prepare, kept with the plan.
    std::vector<std::vector<std::pair<SpriteKey, int>>> missing;
    std::vector<std::vector<std::pair<size_t, KnownShape>>> learnt; // per chunk: new memo entries
    std::vector<std::vector<std::vector<Planned>>> reaching; // per chunk and strip

    // No symbol in any of count strips.
    void Empty(size_t count)
    {
        plan.clear();
        perStrip.resize(count);
        for (auto& list : perStrip)
            list.clear();
    }

    // memo: the known shapes of symbols' sprites drawn with an outline of
    // pen pixels (kind's), or null.
    void Prepare(const SymbolSource& symbols, int base, double zoom, const QRect& area, int scale,
                 const std::vector<QRect>& strips, Cache& cache, const SpriteKind& kind, ShapeMemo* memo = nullptr,
                 int pen = 0);
};

void SpritePlan::Prepare(const SymbolSource& symbols, int base, double zoom, const QRect& area, int scale,
                         const std::vector<QRect>& strips, Cache& cache, const SpriteKind& kind, ShapeMemo* memo,
                         int pen)
{
    if (cache.bytes > kCacheBudget)
        cache.Clear();
    const int n = int(symbols.size());
    // Only the entries of symbols that reach into the area are read, and
    // the pass below writes each of them whole.
    plan.resize(size_t(n));
    const int chunks = (n + kChunk - 1) / kChunk;
    // Symbols whose sprite is not cached yet (their key and index), and the
    // symbols that reach into each strip, both per chunk.
    missing.resize(size_t(chunks));
    learnt.resize(size_t(chunks));
    reaching.resize(size_t(chunks));
    if (memo && UseMemo())
        memo->Use(zoom, base, pen, scale);
    else
        memo = nullptr;
    for (int c = 0; c < chunks; ++c) {
        missing[size_t(c)].clear();
        learnt[size_t(c)].clear();
        reaching[size_t(c)].resize(strips.size());
        for (auto& list : reaching[size_t(c)])
            list.clear();
    }
    // Strips of equal rows one under the other across the same columns (a
    // whole paint's) are found from a symbol's rows; others are each tried.
    const int rows = strips.empty() ? 0 : strips.front().height();
    bool banded = rows > 0;
    for (size_t k = 0; banded && k < strips.size(); ++k) {
        const QRect& st = strips[k];
        banded = st.left() == strips.front().left() && st.width() == strips.front().width() &&
                 st.top() == strips.front().top() + int(k) * rows &&
                 (st.height() == rows || (k + 1 == strips.size() && st.height() < rows));
    }
    auto bucket = [&](int c, const Planned& p, const ShapeReach& r) {
        std::vector<std::vector<Planned>>& lists = reaching[size_t(c)];
        if (banded) {
            if (r.right < strips.front().left() || r.left > strips.front().right())
                return;
            const int64_t top = strips.front().top(), last = int64_t(strips.size()) - 1;
            const int64_t k0 = std::clamp<int64_t>((r.top - top) / rows, 0, last);
            const int64_t k1 = std::clamp<int64_t>((r.bottom - top) / rows, 0, last);
            for (int64_t k = k0; k <= k1; ++k) {
                const QRect& st = strips[size_t(k)];
                if (r.bottom >= st.top() && r.top <= st.bottom())
                    lists[size_t(k)].push_back(p);
            }
            return;
        }
        for (size_t k = 0; k < strips.size(); ++k) {
            const QRect& st = strips[k];
            if (r.bottom >= st.top() && r.top <= st.bottom() && r.right >= st.left() && r.left <= st.right())
                lists[k].push_back(p);
        }
    };

    auto place = [&](Planned& p, const SymbolShape& shape, const Frame& f, uint32_t colour) {
        const QPoint a = AnchorOf(shape);
        p.colour = colour & 0x00FFFFFFu;
        p.x = Clamp32((int64_t(a.x()) + f.left - area.left()) * scale);
        p.y = Clamp32((int64_t(a.y()) + f.top - area.top()) * scale);
    };
    auto use = [](Planned& p, const Sprite& sprite) {
        p.SetSprite({sprite.Rows(), sprite.height, sprite.picture});
        p.how = How::Copied;
    };

    // The cache and the memo are only read while the chunks run.
    ParallelFor(chunks, [&](int c) {
        const int end = std::min(n, (c + 1) * kChunk);
        for (int i = c * kChunk; i < end; ++i) {
            const CItem_Symbol& s = symbols[size_t(i)];
            // A box of a known type, angle and size: its sprite from the
            // memo. The box's corners as ShapeOf works them out.
            size_t slot = 0;
            int32_t boxWidth = 0, boxHeight = 0;
            uint8_t high = 0;
            const bool known = memo && s.type >= 0 && s.type < ShapeMemo::kTypes && memo->types[size_t(s.type)].ok &&
                               s.angle >= 0 && s.angle < ShapeMemo::kAngles;
            if (known) {
                const TypeBox& t = memo->types[size_t(s.type)];
                const int64_t x = int64_t(s.x) + t.left, y = int64_t(s.y) + t.top;
                const int32_t left = ToLogical(x, zoom), top = ToLogical(y, zoom);
                const int32_t right = ToLogical(x + t.width, zoom), bottom = ToLogical(y + t.height, zoom);
                constexpr int64_t kMaxSide = int64_t(1) << 15; // well below the shape's own limit
                boxWidth = right - left;
                boxHeight = bottom - top;
                const bool rotated = s.angle != 0 && s.type <= 12;
                high = IsSymbolPicture(s.type) ? 0 : uint8_t(s.colour >> 24);
                slot = ShapeMemo::Slot(s.type, rotated ? s.angle : 0, boxWidth, boxHeight);
                const KnownShape& k = memo->shapes[slot];
                if (k.stamp == memo->stamp && k.width == boxWidth && k.height == boxHeight && k.high == high &&
                    std::abs(boxWidth) < kMaxSide && std::abs(boxHeight) < kMaxSide) {
                    const QPoint a = rotated ? QPoint(left + boxWidth / 2, top + boxHeight / 2) : QPoint(left, top);
                    const ShapeReach r{int64_t(a.x()) + k.left, int64_t(a.y()) + k.top,
                                       int64_t(a.x()) + k.left + k.frameWidth - 1,
                                       int64_t(a.y()) + k.top + k.frameHeight - 1};
                    if (r.right < area.left() || r.left > area.right() || r.bottom < area.top() ||
                        r.top > area.bottom())
                        continue;
                    // Only the strips' lists take it: the plan's entry is
                    // read for symbols whose sprite is settled below.
                    Planned p;
                    p.index = i;
                    p.how = k.how;
                    p.SetSprite(k.sprite);
                    p.colour = s.colour & 0x00FFFFFFu;
                    p.x = Clamp32((int64_t(a.x()) + k.left - area.left()) * scale);
                    p.y = Clamp32((int64_t(a.y()) + k.top - area.top()) * scale);
                    bucket(c, p, r);
                    continue;
                }
            }
            const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
            if (!shape)
                continue;
            const ShapeReach r = kind.Reach(*shape);
            if (r.right < area.left() || r.left > area.right() || r.bottom < area.top() || r.top > area.bottom())
                continue;
            Planned& p = plan[size_t(i)];
            p.index = i;
            p.how = How::Hidden;
            const Frame f = FrameOf(*shape, r);
            // In floating point: a symbol scaled from a damaged file can be
            // wider than the square root of the 64-bit range.
            if (double(f.width) * double(f.height) * scale * scale > double(kMaxSpritePixels)) {
                p.how = How::Drawn;
            } else {
                place(p, *shape, f, s.colour);
                const SpriteKey key = kind.Key(*shape, s.colour);
                const auto it = cache.sprites.find(key);
                if (it == cache.sprites.end())
                    missing[size_t(c)].emplace_back(key, i); // still Hidden: settled below
                else
                    use(p, *it->second);
            }
            if (known && p.how != How::Hidden && std::abs(f.left) < kMaxSpritePixels &&
                std::abs(f.top) < kMaxSpritePixels && f.width < kMaxSpritePixels && f.height < kMaxSpritePixels) {
                KnownShape k;
                k.width = boxWidth;
                k.height = boxHeight;
                k.high = high;
                k.how = p.how;
                k.left = int32_t(f.left);
                k.top = int32_t(f.top);
                k.frameWidth = int32_t(f.width);
                k.frameHeight = int32_t(f.height);
                k.sprite = p.how == How::Copied ? p.Sprite() : SpriteView{};
                learnt[size_t(c)].emplace_back(slot, k);
            }
            bucket(c, p, r);
        }
    });

    // What the chunks learnt, for the next paint.
    if (memo) {
        for (const auto& list : learnt)
            for (const auto& [slot, k] : list) {
                memo->shapes[slot] = k;
                memo->shapes[slot].stamp = memo->stamp;
            }
    }

    // One new sprite per key, drawn in parallel, then kept.
    std::unordered_map<SpriteKey, int, KeyHash> firstOf;
    std::vector<int> makers;
    for (const auto& list : missing)
        for (const auto& [key, i] : list)
            if (firstOf.emplace(key, int(makers.size())).second)
                makers.push_back(i);
    std::vector<std::unique_ptr<Sprite>> made(makers.size());
    ParallelFor(int((makers.size() + 63) / 64), [&](int c) {
        const size_t begin = size_t(c) * 64, end = std::min(makers.size(), begin + 64);
        // One canvas for the task, grown to the largest sprite; a long thin
        // sprite that would make it huge gets a canvas of its own.
        std::optional<SpriteCanvas> canvas;
        for (size_t j = begin; j < end; ++j) {
            const CItem_Symbol& s = symbols[size_t(makers[j])];
            const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
            const Frame f = FrameOf(*shape, kind.Reach(*shape));
            const QSize needed(int(f.width), int(f.height));
            if (!canvas || canvas->size().width() < needed.width() || canvas->size().height() < needed.height()) {
                const QSize grown = canvas ? canvas->size().expandedTo(needed) : needed;
                const bool share = int64_t(grown.width()) * grown.height() <= 4 * kMaxSpritePixels;
                canvas.emplace(share ? grown : needed, scale);
            }
            if (canvas->ok())
                made[j] = kind.Make(*canvas, *shape, s.colour);
        }
    });
    std::vector<const Sprite*> sprites(made.size());
    for (const auto& [key, j] : firstOf) {
        sprites[size_t(j)] = made[size_t(j)].get();
        if (made[size_t(j)]) {
            cache.bytes += made[size_t(j)]->Bytes();
            cache.sprites.emplace(key, std::move(made[size_t(j)]));
        }
    }
    // The symbols without a sprite were placed above already.
    for (const auto& list : missing) {
        for (const auto& [key, i] : list) {
            const Sprite* sprite = sprites[size_t(firstOf.at(key))];
            Planned& p = plan[size_t(i)];
            if (sprite)
                use(p, *sprite);
            else
                p.how = How::Drawn;
        }
    }

    // Each strip's list, head first: its lists of the chunks in turn, with
    // the symbols settled above taken from the plan.
    const bool settled = std::all_of(missing.begin(), missing.end(), [](const auto& list) { return list.empty(); });
    perStrip.resize(strips.size());
    ParallelFor(int(strips.size()), [&](int k) {
        std::vector<Planned>& list = perStrip[size_t(k)];
        list.clear();
        for (int c = 0; c < chunks; ++c)
            list.insert(list.end(), reaching[size_t(c)][size_t(k)].begin(), reaching[size_t(c)][size_t(k)].end());
        if (!settled)
            for (Planned& p : list)
                if (p.how == How::Hidden)
                    p = plan[size_t(p.index)];
    });
}

SpritePlan& Cache::Plan(int which)
{
    std::unique_ptr<SpritePlan>& plan = plans[which];
    if (!plan)
        plan = std::make_unique<SpritePlan>();
    return *plan;
}

Cache::~Cache() = default;

// The sprite of a symbol a few ahead in a strip's list, fetched while the
// ones before it are copied.
inline void Prefetch(const std::vector<Planned>& list, size_t j)
{
    constexpr size_t kAhead = 4;
    if (j + kAhead < list.size() && list[j + kAhead].how == How::Copied) {
        __builtin_prefetch(list[j + kAhead].rows);
        __builtin_prefetch(list[j + kAhead].Sprite().Pixels());
    }
}

// Position of an image's top-left from the area's top-left, device pixels.
QPoint DeviceShift(QPoint imageTopLeft, const QRect& area, int scale)
{
    return QPoint((imageTopLeft.x() - area.left()) * scale, (imageTopLeft.y() - area.top()) * scale);
}

} // namespace

struct SymbolLayer::Impl {
    SymbolSource symbols;
    double zoom;
    int base;
    int pen;
    int scale;
    QRect area;
    std::vector<QRect> strips;
    CacheHold hold{TheCache()};
    SpritePlan& plan = TheCache().Plan(0);

    Impl(SymbolSource source, int32_t unitsPerMetre, double z, const QRect& a, int s, const std::vector<QRect>& st)
        : symbols(source), zoom(z), base(SymbolBase(unitsPerMetre)), pen(SymbolPenWidth(z)), scale(s), area(a),
          strips(st)
    {
        if (SymbolPictureImages().ok && symbols.size())
            plan.Prepare(symbols, base, zoom, area, scale, strips, TheCache(), ShapeSprites(pen, scale),
                         &TheCache().memo, pen);
        else
            plan.Empty(strips.size());
    }
};

SymbolLayer::SymbolLayer(const CHalvoEditorDoc& doc, double zoom, const QRect& area, int scale,
                         const std::vector<QRect>& strips)
    : m(std::make_unique<Impl>(SymbolSource{doc.symbols.storage(), true}, doc.unitsPerMetre, zoom, area, scale,
                               strips))
{
}

SymbolLayer::SymbolLayer(std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre, double zoom,
                         const QRect& area, int scale, const std::vector<QRect>& strips)
    : m(std::make_unique<Impl>(SymbolSource{symbols, false}, unitsPerMetre, zoom, area, scale, strips))
{
}

SymbolLayer::~SymbolLayer() = default;

void SymbolLayer::Paint(int index, QPainter& painter, QImage& image, QPoint imageTopLeft) const
{
    const QPoint d = DeviceShift(imageTopLeft, m->area, m->scale);
    std::optional<SymbolPainter> draw;
    const std::vector<Planned>& list = m->plan.perStrip[size_t(index)];
    for (size_t j = 0; j < list.size(); ++j) {
        Prefetch(list, j);
        const Planned& p = list[j];
        if (p.how == How::Copied) {
            Blit(image, p.Sprite(), int64_t(p.x) - d.x(), int64_t(p.y) - d.y(), p.colour);
            continue;
        }
        const CItem_Symbol& s = m->symbols[size_t(p.index)];
        if (!draw) {
            painter.save();
            draw.emplace(painter, m->pen);
        }
        draw->Draw(*ShapeOf(s, m->base, m->zoom), s.colour, true);
    }
    if (draw) {
        draw.reset();
        painter.restore();
    }
}

bool SymbolLayer::UseWideRows(bool wide)
{
#ifdef HALVO_WIDE_ROWS
    const bool was = WideRows();
    WideRows() = wide && __builtin_cpu_supports("avx2");
    return was;
#else
    (void)wide;
    return false;
#endif
}

bool SymbolLayer::UseShapeMemo(bool use)
{
    const bool was = UseMemo();
    UseMemo() = use;
    return was;
}

size_t SymbolLayer::CachedSprites()
{
    const CacheHold hold(TheCache());
    return TheCache().sprites.size();
}

size_t SymbolLayer::CachedBytes()
{
    size_t bytes = 0;
    for (Cache* cache : {&TheCache(), &HighlightCache()}) {
        const CacheHold hold(*cache);
        bytes += cache->bytes;
    }
    return bytes;
}

void SymbolLayer::ClearCache()
{
    for (Cache* cache : {&TheCache(), &HighlightCache()}) {
        const CacheHold hold(*cache);
        cache->Clear();
    }
}

struct HighlightLayer::Impl {
    SymbolSource symbols;
    double zoom;
    int base;
    int pen;
    int scale;
    QRect area;
    CacheHold hold{HighlightCache()};
    RingSprites halo, line;
    SpritePlan& halos = HighlightCache().Plan(0);
    SpritePlan& lines = HighlightCache().Plan(1);
    bool cheap = false;

    Impl(SymbolSource source, int32_t unitsPerMetre, double z, const QRect& a, int s, const std::vector<QRect>& strips,
         bool crowded)
        : symbols(source), zoom(z), base(SymbolBase(unitsPerMetre)), pen(SymbolPenWidth(z)), scale(s), area(a),
          halo(HighlightPass::Halo, pen, s), line(HighlightPass::Line, pen, s)
    {
        lines.Prepare(symbols, base, zoom, area, scale, strips, HighlightCache(), line);
        cheap = crowded;
        if (cheap)
            halos.Empty(strips.size());
        else
            halos.Prepare(symbols, base, zoom, area, scale, strips, HighlightCache(), halo);
    }
};

HighlightLayer::HighlightLayer(std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre, double zoom,
                               const QRect& area, int scale, const std::vector<QRect>& strips, bool crowded)
    : m(std::make_unique<Impl>(SymbolSource{symbols, false}, unitsPerMetre, zoom, area, scale, strips, crowded))
{
}

HighlightLayer::~HighlightLayer() = default;

bool HighlightLayer::cheap() const { return m->cheap; }

void HighlightLayer::Paint(int index, QPainter& painter, QImage& image, QPoint imageTopLeft) const
{
    const QPoint d = DeviceShift(imageTopLeft, m->area, m->scale);
    const QTransform plain = painter.worldTransform();
    bool saved = false;
    for (const auto* pass : {&m->halos, &m->lines}) {
        const RingSprites& kind = pass == &m->halos ? m->halo : m->line;
        const uint32_t colour = kind.Colour();
        const std::vector<Planned>& list = pass->perStrip[size_t(index)];
        for (size_t j = 0; j < list.size(); ++j) {
            Prefetch(list, j);
            const Planned& p = list[j];
            if (p.how == How::Copied) {
                Blit(image, p.Sprite(), int64_t(p.x) - d.x(), int64_t(p.y) - d.y(), colour);
                continue;
            }
            if (!saved) {
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setBrush(Qt::NoBrush);
                saved = true;
            }
            const HighlightPass which = pass == &m->halos ? HighlightPass::Halo : HighlightPass::Line;
            painter.setPen(QPen(HighlightColour(which), HighlightPenWidth(which)));
            DrawHighlightRing(painter, plain, *ShapeOf(m->symbols[size_t(p.index)], m->base, m->zoom), m->pen);
        }
    }
    if (saved)
        painter.restore();
}

} // namespace halvo
