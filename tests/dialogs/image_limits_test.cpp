// The memory every path that decodes an outside picture may take: the
// new-layout dialog, the view (and halvo render, which paints through it)
// and the export, which copies only a background the view would show.
#include "drawing/image_decode.h"
#include "drawing/view_images.h"
#include "tools/dialogs/new_layout.h"

#include "shell/shell_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace halvo {
namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Deflates `size` zero bytes (zlib, or gzip when asked), after `head`.
QByteArray DeflateZeros(const QByteArray& head, qint64 size, bool gzip)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray chunk(1 << 16, '\0');
    QByteArray zeros(1 << 20, '\0');
    auto pump = [&](const QByteArray& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(chunk.data());
            z.avail_out = uInt(chunk.size());
            deflate(&z, flush);
            out.append(chunk.constData(), chunk.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    };
    pump(head, Z_NO_FLUSH);
    for (qint64 left = size; left > 0; left -= zeros.size())
        pump(left >= zeros.size() ? zeros : zeros.left(left), Z_NO_FLUSH);
    pump({}, Z_FINISH);
    deflateEnd(&z);
    return out;
}

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray c(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), c.data());
    c += QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(c.constData() + 4), uInt(c.size() - 4))),
                          crc.data());
    return c + crc;
}

// A complete, black 16-bit RGB PNG: 8 bytes a pixel once decoded, though
// its size alone makes it look like a 32-bit picture of half that memory.
QByteArray Png16(int width, int height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 16; // bits per sample
    header[9] = 2;  // RGB
    const qint64 raw = qint64(height) * (1 + qint64(width) * 6);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
           PngChunk("IDAT", DeflateZeros({}, raw, false)) + PngChunk("IEND", {});
}

QByteArray Jpeg(QSize size, bool progressive, QImageIOHandler::Transformations turn = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.setTransformation(turn);
    writer.write(image);
    return bytes;
}

// A compressed SVG: a few kilobytes on disk, megabytes once inflated, and
// it declares a small size whatever it costs to draw.
QByteArray SvgzBomb()
{
    return DeflateZeros("<svg xmlns='http://www.w3.org/2000/svg' width='400' height='300'>"
                        "<rect width='400' height='300' fill='red'/></svg><!--",
                        qint64(32) << 20, true);
}

class ImageLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureApp();
        BackgroundImageCache::Clear();
    }
    void TearDown() override { BackgroundImageCache::Clear(); }
    QString Put(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteBytes(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

// Vector pictures are no backgrounds on any path, whatever their name says.
TEST_F(ImageLimits, VectorPicturesAreDecodedNowhere)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                           "<rect width='40' height='30' fill='red'/></svg>";
    for (const auto& [name, bytes] : {std::pair{"plan.svgz", SvgzBomb()}, std::pair{"plan.png", SvgzBomb()},
                                      std::pair{"plan.svg", svg}}) {
        const QString path = Put(name, bytes);
        EXPECT_TRUE(DecodeBackgroundImage(path).isNull()) << name;
        EXPECT_TRUE(BackgroundImageCache::Original(path).isNull()) << name;
        EXPECT_FALSE(DecodesAsImage(bytes)) << name;
    }
}

// Qt's allocation limit is one for the whole process and stays what it is
// after the dialog's larger cap has been used: the view still refuses a
// picture beyond its own cap, here a 16-bit PNG whose size alone looks like
// 100 MB and which decodes to 200 MB and 100 MB more in 32 bits.
TEST_F(ImageLimits, EachPathKeepsItsOwnCapAfterTheDialogs)
{
    const QString small = Put("small.jpg", Jpeg({300, 200}, false));
    ASSERT_FALSE(DecodeBackgroundImage(small).isNull());
    EXPECT_EQ(QImageReader::allocationLimit(), kImageAllocationLimitMB);
    const QByteArray deep = Png16(5000, 5000);
    const QString path = Put("deep.png", deep);
    QImageReader reader(path);
    EXPECT_EQ(ImageDecodeBytes(reader), qint64(5000) * 5000 * 12);
    EXPECT_TRUE(BackgroundImageCache::Original(path).isNull()) << "beyond the view's 256 MB";
    EXPECT_FALSE(DecodesAsImage(deep)) << "nor copied by the export";
    EXPECT_EQ(QImageReader::allocationLimit(), kImageAllocationLimitMB);
}

// The dialog decodes a large picture straight to its fitted size (JPEG and
// PNG scale as they decode), its stored turn applied; a progressive JPEG
// counts libjpeg's buffers of the whole picture, which scaling does not
// make smaller.
TEST_F(ImageLimits, TheDialogDecodesFittedAndCountsProgressiveBuffers)
{
    EXPECT_EQ(DecodeBackgroundImage(Put("wide.jpg", Jpeg({3840, 1080}, false))).size(), QSize(1920, 540));
    EXPECT_EQ(DecodeBackgroundImage(Put("turned.jpg", Jpeg({1080, 3840}, false, QImageIOHandler::TransformationRotate90)))
                  .size(),
              QSize(1920, 540));
    QImage tall(1000, 3000, QImage::Format_RGB32);
    tall.fill(Qt::white);
    const QString png = dir.filePath(QStringLiteral("tall.png"));
    ASSERT_TRUE(tall.save(png));
    EXPECT_EQ(DecodeBackgroundImage(png).size(), QSize(360, 1080));

    const QString baseline = Put("baseline.jpg", Jpeg({1000, 800}, false));
    const QString progressive = Put("progressive.jpg", Jpeg({1000, 800}, true));
    QImageReader b(baseline), p(progressive);
    const qint64 pixels = 1000 * 800;
    EXPECT_EQ(ImageDecodeBytes(b), pixels * 4);
    EXPECT_EQ(ImageDecodeBytes(p), pixels * 4 + pixels * 6);
    const qint64 cap = pixels * 5;
    QImageReader b2(baseline), p2(progressive);
    EXPECT_FALSE(DecodeImage(b2, cap).isNull());
    EXPECT_TRUE(DecodeImage(p2, cap).isNull());
}

} // namespace
} // namespace halvo
