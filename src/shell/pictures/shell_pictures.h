// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>
#include <vector>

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
