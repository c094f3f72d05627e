// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QSvgRenderer;

namespace halvo {

// The shell's SVG pictures, each drawn at one size: image strips (a row of
// cells, as many as the SVG is wide) and single pictures. The build draws
// every one of them at the pixel ratios in kBakedPictureRatios, with the
// same calls the editor would make, and stores the pixels in the shell's
// resources; the editor then takes them as they are instead of parsing and
// drawing SVG while it starts. Other ratios are still drawn from the SVG.
struct ShellPicture {
    const char* name; // the SVG's base name in resources/shell
    int cellWidth;
    int cellHeight;
    bool strip; // a row of cells, or one picture of cellWidth x cellHeight
};

std::span<const ShellPicture> ShellPictures();
const ShellPicture* FindShellPicture(QStringView name);

inline constexpr qreal kBakedPictureRatios[] = {1.0, 2.0};

// The area of the SVG a picture shows, in its own units: the first `count`
// cells of a strip, or the SVG's view box.
QRectF ShellPictureViewBox(const ShellPicture& picture, const QSvgRenderer& svg);
// The cells of a strip (1 for a single picture).
int ShellPictureCells(const ShellPicture& picture, const QSvgRenderer& svg);

// Draws an SVG's view box into a transparent premultiplied image of
// w x h logical pixels at a pixel ratio, anti-aliased.
QImage RenderSvgPicture(QSvgRenderer& svg, const QRectF& viewBox, int w, int h, qreal devicePixelRatio);

// The picture drawn whole at a pixel ratio (all cells of a strip).
QImage RenderShellPicture(const ShellPicture& picture, QSvgRenderer& svg, qreal devicePixelRatio);

// The pictures as the build stores them, in one resource: "HPIC", a
// version and a count, then per picture its name (24 bytes, NUL padded),
// ratio in per cent, width and height (native 32-bit numbers) and its rows
// of premultiplied ARGB.
struct BakedPicture {
    QString name;
    int ratioPercent = 100;
    QImage image;
};
QByteArray EncodePictureBundle(const std::vector<BakedPicture>& pictures);
// The picture of that name and ratio in a bundle, or nothing (also for a
// damaged bundle).
std::optional<QImage> FindInPictureBundle(QByteArrayView bundle, QLatin1StringView name, int ratioPercent);

inline constexpr char kPictureBundlePath[] = ":/shell/baked/pictures";

// The picture from the shell's resources, when they hold it for that ratio
// (ratio set on the image).
std::optional<QImage> BakedShellPicture(const ShellPicture& picture, qreal devicePixelRatio);

} // namespace halvo
