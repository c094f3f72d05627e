// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG writer of halvo render, read back by Qt's own PNG reader.
#include "drawing/png_writer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <QtEndian>

#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace halvo;

namespace {

QImage Noise(int width, int height, QImage::Format format, unsigned seed)
{
    QImage image(width, height, format);
    std::mt19937 rng(seed);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
            row[i] = uchar(rng());
    }
    if (format == QImage::Format_ARGB32_Premultiplied) {
        // Keep the pixels valid: no colour above its alpha.
        for (int y = 0; y < height; ++y) {
            auto* p = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                p[x] = qPremultiply(p[x]);
        }
    }
    return image;
}

// Something like a drawing: flat areas, lines, soft edges and a gradient, so
// that every filter has rows where it wins.
QImage Drawing(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(236, 240, 232));
    QPainter p(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(20, 80, 200));
    gradient.setColorAt(1, QColor(250, 200, 20));
    p.fillRect(QRect(0, 0, width / 2, height / 2), gradient);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 110), 3));
    for (int x = 0; x < width; x += 37)
        p.drawLine(x, 0, x + height / 3, height);
    p.setBrush(QColor(255, 0, 0, 90));
    for (int i = 0; i < 40; ++i)
        p.drawEllipse(QPointF((i * 53) % width, (i * 29) % height), 11, 7);
    return image;
}

// The decoded file, in the format the source is compared in.
QImage Decoded(const QByteArray& png, bool alpha)
{
    QImage image;
    if (!image.loadFromData(png, "PNG"))
        return {};
    return image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

uint32_t Crc32(const uchar* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct Chunk {
    std::string type;
    QByteArray data;
    bool crcOk;
};

std::vector<Chunk> Chunks(const QByteArray& png)
{
    std::vector<Chunk> chunks;
    const auto* bytes = reinterpret_cast<const uchar*>(png.constData());
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const qsizetype length = qFromBigEndian<quint32>(bytes + at);
        if (at + 12 + length > png.size())
            break;
        const uint32_t crc = qFromBigEndian<quint32>(bytes + at + 8 + length);
        chunks.push_back({std::string(png.constData() + at + 4, 4), png.mid(at + 8, length),
                          crc == Crc32(bytes + at + 4, size_t(4 + length))});
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "bytes after the last whole chunk";
    return chunks;
}

} // namespace

TEST(PngWriter, QtReadsBackEveryPixelAtEveryLevel)
{
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"1 x 1", Noise(1, 1, QImage::Format_RGB32, 1)},
        {"odd width", Noise(7, 5, QImage::Format_RGB32, 2)},
        {"flat", [] {
             QImage i(33, 17, QImage::Format_RGB32);
             i.fill(QColor(12, 200, 7));
             return i;
         }()},
        {"drawing", Drawing(301, 211)},
        // Rows wider than a band: one row a band, fewer rows than threads.
        {"wide", Noise(45001, 3, QImage::Format_RGB32, 3)},
        {"alpha", Noise(65, 40, QImage::Format_ARGB32, 4)},
        {"premultiplied", Noise(64, 31, QImage::Format_ARGB32_Premultiplied, 5)},
        {"24-bit", Noise(29, 13, QImage::Format_RGB888, 6)},
        {"indexed", [] {
             QImage i = Noise(19, 11, QImage::Format_Indexed8, 7);
             QList<QRgb> table;
             for (int c = 0; c < 256; ++c)
                 table << qRgb(c, 255 - c, (c * 7) & 255);
             i.setColorTable(table);
             return i;
         }()},
    };
    for (const auto& c : cases) {
        const bool alpha = c.image.hasAlphaChannel();
        const QImage want = c.image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int level = 0; level <= 9; ++level) {
            const QByteArray png = EncodePng(c.image, level);
            const QImage got = Decoded(png, alpha);
            ASSERT_EQ(got.size(), c.image.size()) << c.name << " level " << level;
            EXPECT_TRUE(got == want) << c.name << " level " << level;
            // Truecolour, 8 bits a sample, with alpha only where the image has it.
            ASSERT_GT(png.size(), 26);
            EXPECT_EQ(png[24], 8) << c.name;
            EXPECT_EQ(png[25], alpha ? 6 : 2) << c.name;
        }
    }
}

// A picture of more bands than are made ahead of the writing, as halvo
// render writes one, at the levels that differ most in how they deflate;
// the higher levels pack more.
TEST(PngWriter, LargePictureOfManyBands)
{
    QImage image = Drawing(2000, 3100);
    {
        QPainter p(&image);
        p.drawImage(QPoint(600, 1700), Noise(700, 900, QImage::Format_RGB32, 8));
    }
    qsizetype sizes[3] = {};
    const int levels[3] = {0, 1, 9};
    for (int i = 0; i < 3; ++i) {
        const QByteArray png = EncodePng(image, levels[i]);
        EXPECT_TRUE(Decoded(png, false) == image) << levels[i];
        sizes[i] = png.size();
    }
    EXPECT_GT(sizes[0], qsizetype(2000) * 3100 * 3);
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], sizes[2]);
}

// Signature, IHDR, the IDAT chunks, IEND, each with its CRC; the IDAT data
// joined is one zlib stream (its Adler-32 checked by the inflate) of every
// row filtered. The bytes do not depend on the number of threads.
TEST(PngWriter, ChunkLayoutAndOneZlibStream)
{
    const QImage image = Drawing(1500, 400); // several bands
    const QByteArray png = EncodePng(image, 6);
    ASSERT_TRUE(png.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)));
    const std::vector<Chunk> chunks = Chunks(png);
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.front().data, QByteArray::fromHex("000005dc00000190"
                                                       "0802000000"));
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(chunks.back().data.isEmpty());
    QByteArray stream;
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_TRUE(chunks[i].crcOk) << i;
        if (i > 0 && i + 1 < chunks.size()) {
            EXPECT_EQ(chunks[i].type, "IDAT") << i;
            stream += chunks[i].data;
        }
    }
    const qsizetype rowBytes = 1 + 1500 * 3;
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(rowBytes * 400), sized.data());
    const QByteArray filtered = qUncompress(sized + stream);
    ASSERT_EQ(filtered.size(), rowBytes * 400);
    for (int y = 0; y < 400; ++y)
        EXPECT_LE(uchar(filtered[y * rowBytes]), 4) << "filter type of row " << y;

    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const QByteArray alone = EncodePng(image, 6);
    pool->setMaxThreadCount(threads);
    EXPECT_TRUE(alone == png);
}

TEST(PngWriter, NullImageAndRefusedWrite)
{
    EXPECT_TRUE(EncodePng(QImage(), 1).isEmpty());
    int calls = 0;
    EXPECT_FALSE(WritePng(QImage(), 1, [&](QByteArrayView) { return ++calls, true; }));
    EXPECT_EQ(calls, 0);
    // The writer stops at the first piece the sink refuses; memory that runs
    // out in the sink reaches the caller. The picture has more bands than are
    // made ahead of the writing, so that some wait for it.
    const QImage tall = Drawing(1500, 4000);
    EXPECT_FALSE(WritePng(tall, 1, [&](QByteArrayView) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    calls = 0;
    EXPECT_THROW(WritePng(tall, 1,
                          [&](QByteArrayView) {
                              if (++calls == 3)
                                  throw std::bad_alloc();
                              return true;
                          }),
                 std::bad_alloc);
    EXPECT_EQ(calls, 3);
}
