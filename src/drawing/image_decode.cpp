#include "drawing/image_decode.h"

#include <QIODevice>
#include <QImageReader>

#include <mutex>

namespace halvo {

namespace {

// Whether the JPEG at the start of bytes is progressive: its first frame
// marker is SOF2, SOF6, SOF10 or SOF14. The markers before the frame are
// walked by their lengths.
bool IsProgressiveJpeg(const QByteArray& bytes)
{
    const auto at = [&](qsizetype i) { return uchar(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF)
            return false;
        const uchar marker = at(i + 1);
        if (marker == 0xFF) {
            ++i; // fill byte
            continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        i += 2 + ((qsizetype(at(i + 2)) << 8) | at(i + 3));
    }
    return false;
}

// The first 256 KB of a device that the reader may already have read from.
QByteArray Head(QIODevice* device)
{
    if (!device || device->isSequential())
        return {};
    const qint64 at = device->pos();
    if (!device->seek(0))
        return {};
    const QByteArray head = device->peek(1 << 18);
    device->seek(at);
    return head;
}

int BytesPerPixel(QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    return depth <= 0 ? 4 : (depth + 7) / 8;
}

} // namespace

void SetImageAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kImageAllocationLimitMB); });
}

bool IsDecodedImageFormat(const QByteArray& format)
{
    static const QByteArray raster[] = {"png", "jpeg", "jpg", "bmp", "gif", "ico", "pbm",
                                        "pgm", "ppm", "xbm", "xpm"};
    for (const QByteArray& f : raster) {
        if (format.compare(f, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

qint64 ImageDecodeBytes(QImageReader& reader, QSize decoded)
{
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return -1;
    if (decoded.isEmpty())
        decoded = declared;
    const qint64 whole = qint64(declared.width()) * declared.height();
    const qint64 out = qint64(decoded.width()) * decoded.height();
    const int depth = BytesPerPixel(reader.imageFormat());
    // A reader that cannot decode scaled decodes the whole picture first.
    const bool scaledDecode = decoded == declared || reader.supportsOption(QImageIOHandler::ScaledSize);
    qint64 bytes = (scaledDecode ? out : whole) * depth;
    if (depth != 4)
        bytes += out * 4;
    if (!scaledDecode)
        bytes += out * 4;
    if (reader.format() == "jpeg" && IsProgressiveJpeg(Head(reader.device())))
        bytes += whole * 3 * 2;
    return bytes;
}

QImage DecodeImage(QImageReader& reader, qint64 maxBytes, const std::function<QSize(QSize)>& fit)
{
    SetImageAllocationLimit();
    reader.setDecideFormatFromContent(true);
    if (!IsDecodedImageFormat(reader.format()))
        return {};
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return {};
    QSize decoded = declared;
    if (fit) {
        // The scaled size is applied before the stored turn.
        const bool turned = reader.autoTransform() && (reader.transformation() & QImageIOHandler::TransformationRotate90);
        const QSize shown = fit(turned ? declared.transposed() : declared);
        if (shown.isEmpty())
            return {};
        decoded = turned ? shown.transposed() : shown;
    }
    const qint64 bytes = ImageDecodeBytes(reader, decoded);
    if (bytes < 0 || bytes > maxBytes)
        return {};
    if (decoded != declared)
        reader.setScaledSize(decoded);
    return reader.read();
}

} // namespace halvo
