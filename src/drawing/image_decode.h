#pragma once

// Decoding of outside pictures (backgrounds) with a cap on the memory each
// path may take, checked against what the file declares before anything is
// decoded.
//
// Qt's reader allocation limit is process-wide and shared by every thread,
// so it is set once, to kImageAllocationLimitMB, the largest cap of any
// path, and never changed; each path checks its own, smaller or equal, cap
// itself. Only raster formats are decoded: a vector picture (SVG, and the
// compressed SVGZ, a few hundred kilobytes of which inflate to gigabytes)
// declares a small size whatever it costs to draw, so no cap could be
// checked for it.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

class QImageReader;

namespace halvo {

// Qt's one allocation limit for the whole process.
inline constexpr int kImageAllocationLimitMB = 512;

// Sets Qt's allocation limit to kImageAllocationLimitMB (once per process;
// DecodeImage does it too).
void SetImageAllocationLimit();

// Whether a picture of this format (as the reader names it, decided from
// the content) is decoded: PNG, JPEG, BMP, GIF, ICO and the PBM/PGM/PPM,
// XBM and XPM family.
bool IsDecodedImageFormat(const QByteArray& format);

// The memory that decoding the reader's picture takes at its peak, from the
// declared size alone: the picture in the reader's pixel format, a second
// copy in 32 bits when it has another depth (a 16-bit PNG decodes to 8 bytes
// a pixel), and libjpeg's coefficient buffers of a progressive JPEG, which
// hold the whole picture at 2 bytes a sample however small it is decoded.
// `decoded` is the size decoded to (empty: the declared size). -1 when the
// size is not declared.
qint64 ImageDecodeBytes(QImageReader& reader, QSize decoded = {});

// Decodes the picture of a reader that has not been used yet (its format
// is then decided from the content, whatever the file's name says) when
// its format is decoded and ImageDecodeBytes is at most maxBytes; a null
// image otherwise. fit, when given, turns the picture's size as shown (its
// stored turn applied, when the reader turns it) into the size to decode
// to: JPEG and PNG decode straight to it, the others are decoded whole and
// reduced.
QImage DecodeImage(QImageReader& reader, qint64 maxBytes, const std::function<QSize(QSize)>& fit = {});

} // namespace halvo
