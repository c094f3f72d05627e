// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/png_writer.h"

#include "drawing/parallel.h"

#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace halvo {

namespace {

constexpr uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The bands: about kBands of them, of kMinBandBytes to kMaxBandBytes of
// filtered bytes each. A band's first matches cannot reach back into the
// band before: that costs little on a busy picture but up to several per
// cent on a plain one cut into bands of the smallest size, so larger
// pictures take larger bands; a picture of a screen still gives every
// thread of the pool a few bands.
constexpr size_t kBands = 64;
constexpr size_t kMinBandBytes = 128 * 1024;
constexpr size_t kMaxBandBytes = 1024 * 1024;
// The filters tried on each row. Average is left out: the choice below
// takes it for rows that then pack worse (on the layouts tried, files came
// out up to 2 % larger with it).
enum Filter : uchar {
    kNone = 0,
    kSub = 1,
    kUp = 2,
    kPaeth = 4
};

void PutU32(uchar* p, uint32_t v)
{
    p[0] = uchar(v >> 24);
    p[1] = uchar(v >> 16);
    p[2] = uchar(v >> 8);
    p[3] = uchar(v);
}

uLong Crc(uLong crc, const uchar* data, size_t size) { return crc32_z(crc, data, size); }

// A whole chunk: length, type, data and CRC.
std::vector<uchar> Chunk(const char (&type)[5], const uchar* data, size_t size)
{
    std::vector<uchar> chunk(12 + size);
    PutU32(chunk.data(), uint32_t(size));
    std::memcpy(chunk.data() + 4, type, 4);
    if (size)
        std::memcpy(chunk.data() + 8, data, size);
    PutU32(chunk.data() + 8 + size, uint32_t(Crc(0, chunk.data() + 4, 4 + size)));
    return chunk;
}

// zlib's stream header for a 32 KiB window, its level field as zlib sets it.
void ZlibHeader(int level, uchar* out)
{
    const int flevel = level < 2 ? 0 : level < 6 ? 1
                                   : level == 6  ? 2
                                                 : 3;
    const int cmf = 0x78;
    int flg = flevel << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    out[0] = uchar(cmf);
    out[1] = uchar(flg);
}

// The image's rows first .. end - 1 as pixels of RGB32 (opaque) or ARGB32
// (straight alpha): the image's own rows when it has that format, else those
// rows converted as Qt converts them.
class PixelRows {
public:
    PixelRows(const QImage& image, QImage::Format format, int first, int end) : m_first(first)
    {
        if (image.format() == format) {
            m_image = &image;
            m_first = 0;
            return;
        }
        QImage part(image.constScanLine(first), image.width(), end - first, image.bytesPerLine(), image.format());
        if (!image.colorTable().isEmpty())
            part.setColorTable(image.colorTable());
        m_converted = part.convertToFormat(format);
        if (m_converted.isNull())
            throw std::bad_alloc();
        m_image = &m_converted;
    }
    const QRgb* Row(int y) const { return reinterpret_cast<const QRgb*>(m_image->constScanLine(y - m_first)); }

private:
    const QImage* m_image = nullptr;
    QImage m_converted;
    int m_first;
};

// A row's pixels as the file's bytes: R G B, or R G B A.
void Unpack(const QRgb* pixels, int width, bool alpha, uchar* out)
{
    if (alpha) {
        for (int x = 0; x < width; ++x, out += 4) {
            const QRgb p = pixels[x];
            out[0] = uchar(qRed(p));
            out[1] = uchar(qGreen(p));
            out[2] = uchar(qBlue(p));
            out[3] = uchar(qAlpha(p));
        }
    } else {
        for (int x = 0; x < width; ++x, out += 3) {
            const QRgb p = pixels[x];
            out[0] = uchar(qRed(p));
            out[1] = uchar(qGreen(p));
            out[2] = uchar(qBlue(p));
        }
    }
}

// What a filtered byte costs to the choice of filter: its value taken as
// signed, whose sum over a row tracks how well the row compresses.
unsigned Cost(uchar v) { return v < 128 ? v : 256u - v; }

uchar PaethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return uchar(pa <= pb && pa <= pc ? a : pb <= pc ? b
                                                     : c);
}

// The byte's prediction from the byte to its left (a), above (b) and above
// to the left (c).
template <Filter F>
uchar Predicted(int a, int b, int c)
{
    if constexpr (F == kNone)
        return 0;
    else if constexpr (F == kSub)
        return uchar(a);
    else if constexpr (F == kUp)
        return uchar(b);
    else
        return PaethPredictor(a, b, c);
}

// The row of size bytes (bpp per pixel) filtered with F against the row
// above it: the bytes' cost, and the bytes themselves into out when given.
template <Filter F, bool Store>
unsigned Apply(const uchar* raw, const uchar* above, size_t size, size_t bpp, uchar* out)
{
    unsigned cost = 0;
    for (size_t i = 0; i < bpp; ++i) {
        const uchar v = uchar(raw[i] - Predicted<F>(0, above[i], 0));
        cost += Cost(v);
        if constexpr (Store)
            out[i] = v;
    }
    for (size_t i = bpp; i < size; ++i) {
        const uchar v = uchar(raw[i] - Predicted<F>(raw[i - bpp], above[i], above[i - bpp]));
        cost += Cost(v);
        if constexpr (Store)
            out[i] = v;
    }
    return cost;
}

// Filters one row against the row above it (zeros above the first) into
// out: the filter's type, then the bytes, with the filter whose bytes cost
// least.
void FilterRow(const uchar* raw, const uchar* above, size_t size, size_t bpp, uchar* out)
{
    const unsigned costs[] = {Apply<kNone, false>(raw, above, size, bpp, nullptr),
                              Apply<kSub, false>(raw, above, size, bpp, nullptr),
                              Apply<kUp, false>(raw, above, size, bpp, nullptr),
                              Apply<kPaeth, false>(raw, above, size, bpp, nullptr)};
    const auto type = Filter(std::min_element(std::begin(costs), std::end(costs)) - std::begin(costs));
    out[0] = uchar(type == 3 ? kPaeth : type);
    switch (out[0]) {
    case kNone:
        std::memcpy(out + 1, raw, size);
        break;
    case kSub:
        Apply<kSub, true>(raw, above, size, bpp, out + 1);
        break;
    case kUp:
        Apply<kUp, true>(raw, above, size, bpp, out + 1);
        break;
    default:
        Apply<kPaeth, true>(raw, above, size, bpp, out + 1);
        break;
    }
}

struct Deflater {
    z_stream stream{};
    bool open = false;
    ~Deflater()
    {
        if (open)
            deflateEnd(&stream);
    }
};

// One band's IDAT chunk before its CRC is appended.
struct Band {
    std::vector<uchar> chunk; // length (set at the end), "IDAT", data
    uLong crc = 0;            // over the type and the data so far
    uLong adler = 1;          // of the band's filtered bytes
    size_t filtered = 0;      // their count
    bool ok = false;
};

struct Layout {
    const QImage* image;
    int level;
    bool alpha;
    QImage::Format format;
    size_t bpp;
    size_t rowBytes; // the filter's type and the pixels
    int rowsPerBand;
    int bands;
};

Band MakeBand(const Layout& l, int band)
{
    const int width = l.image->width();
    const int y0 = band * l.rowsPerBand;
    const int y1 = std::min(l.image->height(), y0 + l.rowsPerBand);
    const PixelRows rows(*l.image, l.format, std::max(0, y0 - 1), y1);
    const size_t size = l.rowBytes - 1;
    std::vector<uchar> work(2 * size); // the row above and the row
    uchar* above = work.data();
    uchar* raw = above + size;
    std::vector<uchar> filtered(size_t(y1 - y0) * l.rowBytes);
    if (y0 > 0)
        Unpack(rows.Row(y0 - 1), width, l.alpha, above);
    for (int y = y0; y < y1; ++y) {
        Unpack(rows.Row(y), width, l.alpha, raw);
        FilterRow(raw, above, size, l.bpp, filtered.data() + size_t(y - y0) * l.rowBytes);
        std::swap(above, raw);
    }
    work = {};

    Band b;
    const uchar* data = filtered.data();
    b.filtered = filtered.size();
    b.adler = adler32_z(1, data, b.filtered);

    Deflater d;
    if (deflateInit2(&d.stream, l.level, Z_DEFLATED, -15, 9, Z_FILTERED) != Z_OK)
        throw std::bad_alloc();
    d.open = true;
    const size_t head = 8 + (band == 0 ? 2 : 0);
    b.chunk.resize(head + deflateBound(&d.stream, uLong(b.filtered)) + 16);
    std::memcpy(b.chunk.data() + 4, "IDAT", 4);
    if (band == 0)
        ZlibHeader(l.level, b.chunk.data() + 8);
    d.stream.next_in = const_cast<Bytef*>(data);
    d.stream.avail_in = uInt(b.filtered);
    const int flush = band == l.bands - 1 ? Z_FINISH : Z_SYNC_FLUSH;
    size_t used = head;
    for (;;) {
        d.stream.next_out = b.chunk.data() + used;
        d.stream.avail_out = uInt(b.chunk.size() - used);
        const int r = deflate(&d.stream, flush);
        used = b.chunk.size() - d.stream.avail_out;
        if (r == Z_STREAM_END || (flush == Z_SYNC_FLUSH && r == Z_OK && d.stream.avail_out > 0))
            break;
        if (r != Z_OK && r != Z_BUF_ERROR)
            return b;
        b.chunk.resize(b.chunk.size() * 2);
    }
    b.chunk.resize(used); // the capacity left takes the CRC and the stream's end
    b.crc = Crc(0, b.chunk.data() + 4, used - 4);
    b.ok = true;
    return b;
}

// The band's chunk made whole: the stream's Adler-32 after the last band's
// data, the length and the CRC. adler runs over the bands in order.
const std::vector<uchar>& Sealed(Band& b, uLong& adler, bool last)
{
    adler = adler32_combine(adler, b.adler, z_off_t(b.filtered));
    if (last) {
        uchar trailer[4];
        PutU32(trailer, uint32_t(adler));
        b.chunk.insert(b.chunk.end(), trailer, trailer + 4);
        b.crc = Crc(b.crc, trailer, 4);
    }
    PutU32(b.chunk.data(), uint32_t(b.chunk.size() - 8));
    uchar crc[4];
    PutU32(crc, uint32_t(b.crc));
    b.chunk.insert(b.chunk.end(), crc, crc + 4);
    return b.chunk;
}

} // namespace

bool WritePng(const QImage& image, int level, const std::function<bool(QByteArrayView)>& write)
{
    if (image.isNull())
        return false;
    Layout l;
    l.image = &image;
    l.level = std::clamp(level, 0, 9);
    l.alpha = image.hasAlphaChannel();
    l.format = l.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    l.bpp = l.alpha ? 4 : 3;
    l.rowBytes = 1 + size_t(image.width()) * l.bpp;
    const size_t bandBytes = std::clamp(l.rowBytes * size_t(image.height()) / kBands, kMinBandBytes, kMaxBandBytes);
    l.rowsPerBand = int(std::clamp<size_t>(bandBytes / l.rowBytes, 1, size_t(image.height())));
    l.bands = (image.height() + l.rowsPerBand - 1) / l.rowsPerBand;

    auto put = [&](const std::vector<uchar>& bytes) {
        return write(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    };
    uchar header[13];
    PutU32(header, uint32_t(image.width()));
    PutU32(header + 4, uint32_t(image.height()));
    header[8] = 8;                            // bits per sample
    header[9] = l.alpha ? 6 : 2;              // truecolour, with alpha or without
    header[10] = header[11] = header[12] = 0; // deflate, the five filters, no interlace
    std::vector<uchar> start(kSignature, kSignature + 8);
    const std::vector<uchar> ihdr = Chunk("IHDR", header, sizeof header);
    start.insert(start.end(), ihdr.begin(), ihdr.end());
    if (!put(start))
        return false;

    // The bands are made in order of their index, up to four bands of the
    // smallest size per thread ahead of the first not yet written (and at
    // least one band per thread); whichever thread finishes the band that is
    // due writes it, and those after it that are ready.
    const size_t threads = size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    const int window = int(std::max(threads, threads * 4 * kMinBandBytes / (size_t(l.rowsPerBand) * l.rowBytes)));
    std::vector<std::optional<Band>> ready(size_t(std::min(window, l.bands)));
    QMutex mutex;
    QWaitCondition moved; // next has moved on, or the writing has failed
    int next = 0;         // the first band not yet written
    bool writing = false; // a thread is writing bands
    bool failed = false;
    uLong adler = 1;
    // Writes the bands that are due, with mutex held on entry and exit.
    auto writeDue = [&] {
        writing = true;
        while (!failed && ready[size_t(next) % ready.size()]) {
            Band b = *std::move(ready[size_t(next) % ready.size()]);
            ready[size_t(next) % ready.size()].reset();
            const bool last = next == l.bands - 1;
            mutex.unlock();
            bool ok = false;
            try {
                ok = b.ok && put(Sealed(b, adler, last));
            } catch (...) {
                mutex.lock();
                failed = true;
                writing = false;
                moved.wakeAll();
                throw;
            }
            mutex.lock();
            failed = failed || !ok;
            ++next;
            moved.wakeAll();
        }
        writing = false;
    };
    ParallelFor(l.bands, [&](int band) {
        {
            QMutexLocker lock(&mutex);
            while (!failed && band >= next + int(ready.size()))
                moved.wait(&mutex);
            if (failed)
                return;
        }
        std::optional<Band> made;
        try {
            made = MakeBand(l, band);
        } catch (...) {
            QMutexLocker lock(&mutex);
            failed = true;
            moved.wakeAll();
            throw;
        }
        QMutexLocker lock(&mutex);
        ready[size_t(band) % ready.size()] = std::move(made);
        if (!writing)
            writeDue();
    });
    if (failed)
        return false;
    return put(Chunk("IEND", nullptr, 0));
}

QByteArray EncodePng(const QImage& image, int level)
{
    QByteArray png;
    if (!WritePng(image, level, [&](QByteArrayView bytes) {
            png.append(bytes);
            return true;
        }))
        return {};
    return png;
}

} // namespace halvo
