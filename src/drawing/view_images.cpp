// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/view_images.h"

#include "drawing/image_decode.h"
#include "model/file_io.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QSemaphore>

#include <list>
#include <new>

// Registers the embedded pictures of the view; rcc's initialiser has to be
// called from global scope because the drawing layer is a static library.
static void InitViewResources() { Q_INIT_RESOURCE(view); }

namespace halvo {

namespace {

QImage LoadResourceImage(const QString& path)
{
    static const bool registered = (InitViewResources(), true);
    (void)registered;
    QImage image(path);
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

constexpr size_t kMaxEntries = 4;
// The memory decoding a background may take: 256 MB (64 megapixels of a
// common 8-bit picture).
constexpr qint64 kMaxBackgroundBytes = qint64(256) << 20;

// Decodes the reader's image, refusing one that would take more than
// kMaxBackgroundBytes (as its declared size says) before anything is
// allocated for it.
QImage DecodeBounded(QImageReader& reader)
{
    reader.setAutoTransform(false);
    return DecodeImage(reader, kMaxBackgroundBytes);
}

struct Entry {
    QString path;
    QDateTime modified;
    qint64 fileSize = -1;
    QImage original;
    QImage scaled;
};

std::list<Entry>& Entries()
{
    static std::list<Entry> entries;
    return entries;
}

// The entry for path, decoded again when the file changed; null when the
// file does not exist.
Entry* Lookup(const QString& path)
{
    auto& entries = Entries();
    if (!IsRegularFile(path))
        return nullptr;
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->path != path)
            continue;
        if (it->modified != modified || it->fileSize != size) {
            entries.erase(it);
            break;
        }
        entries.splice(entries.begin(), entries, it);
        return &entries.front();
    }
    Entry entry;
    entry.path = path;
    entry.modified = modified;
    entry.fileSize = size;
    QImageReader reader(path);
    // Converted in place where the formats allow (an opaque picture only
    // takes an alpha of 255 it already has), without a second copy.
    entry.original = DecodeBounded(reader).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    entries.push_front(std::move(entry));
    while (entries.size() > kMaxEntries)
        entries.pop_back();
    return &entries.front();
}

} // namespace

bool DecodesAsImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    return !DecodeBounded(reader).isNull();
}

const QImage& SnapMarkImage()
{
    static const QImage image = LoadResourceImage(QStringLiteral(":/view/snap_mark.png"));
    return image;
}

const QImage& WhiteTileImage()
{
    static const QImage image = LoadResourceImage(QStringLiteral(":/view/white_10.png"));
    return image;
}

QImage BackgroundImageCache::Original(const QString& path)
{
    const Entry* entry = Lookup(path);
    return entry ? entry->original : QImage();
}

QImage BackgroundImageCache::Scaled(const QString& path, QSize size)
{
    Entry* entry = Lookup(path);
    if (!entry || entry->original.isNull() || size.isEmpty())
        return QImage();
    if (size == entry->original.size())
        return entry->original;
    // An enlarged picture would be up to sixteen times the original's memory;
    // the painter enlarges just the part it paints about as fast.
    if (size.width() > entry->original.width() || size.height() > entry->original.height())
        return QImage();
    if (entry->scaled.size() != size) {
        entry->scaled = QImage(); // release the previous zoom's picture first
        entry->scaled = entry->original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return entry->scaled;
}

void BackgroundImageCache::Clear() { Entries().clear(); }

namespace {

struct KeptPool {
    QSemaphore free{1};
    std::vector<PixelScratch::Slot>* buffers = nullptr;
};

// The kept pools; their buffers, like the program's other caches, live until
// the process ends.
KeptPool& PoolOf(PixelScratch::Pool pool)
{
    static KeptPool pools[2];
    return pools[pool == PixelScratch::Strips ? 0 : 1];
}

} // namespace

PixelScratch::PixelScratch(Pool pool, int count) : m_pool(pool)
{
    KeptPool& kept = PoolOf(pool);
    m_kept = kept.free.tryAcquire();
    if (m_kept) {
        if (!kept.buffers)
            kept.buffers = new std::vector<Slot>;
        m_slots = kept.buffers;
    } else {
        m_slots = &m_own;
    }
    if (int(m_slots->size()) < count)
        m_slots->resize(size_t(count));
}

PixelScratch::~PixelScratch()
{
    if (m_kept)
        PoolOf(m_pool).free.release();
}

QImage PixelScratch::Image(int slot, QSize size, QImage::Format format)
{
    if (slot < 0 || size_t(slot) >= m_slots->size() || size.isEmpty())
        return {};
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    Slot& s = (*m_slots)[size_t(slot)];
    if (s.size < bytes) {
        s.bytes.reset();
        s.size = 0;
        s.bytes.reset(new (std::nothrow) uchar[bytes]);
        if (!s.bytes)
            return {};
        s.size = bytes;
    }
    return QImage(s.bytes.get(), size.width(), size.height(), qsizetype(size.width()) * 4, format);
}

size_t PixelScratch::KeptBytes()
{
    size_t bytes = 0;
    for (Pool pool : {Strips, Layer}) {
        KeptPool& kept = PoolOf(pool);
        kept.free.acquire();
        if (kept.buffers)
            for (const Slot& s : *kept.buffers)
                bytes += s.size;
        kept.free.release();
    }
    return bytes;
}

} // namespace halvo
