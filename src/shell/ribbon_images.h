// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace halvo {

struct ShellPicture;

// Image strips of the ribbon and status bar, drawn from the SVG strips in the
// shell resources. An index outside a strip, or -1, gives a null pixmap.

enum class RibbonStrip {
    Small,     // 16 x 16 images of buttons and menu entries
    Large,     // 32 x 32 images of large buttons
    Panel,     // 16 x 16 panel images
    StatusBar, // 15 x 15 images of the status bar
};

QPixmap RibbonStripImage(RibbonStrip strip, int index, qreal devicePixelRatio = 1.0);

// An icon of size x size pixels drawn from an SVG resource of the shell, for
// every pixel ratio of RibbonImageRatios. Drawn here rather than by Qt's SVG
// icon plugin, whose loading slowed the start.
QIcon ShellSvgIcon(const QString& resource, int size = 16);

// An icon holding the small image at 16 x 16 and, when given, the large one
// at 32 x 32, so a button picks the one of its icon size.
QIcon RibbonIcon(int smallImage, int largeImage = -1);

// The 45 x 45 picture of the application button.
QPixmap ApplicationButtonImage(qreal devicePixelRatio = 1.0);

// The pixel ratios the ribbon's icons carry images for: 1 and, when a screen
// has a higher device pixel ratio, also 2. Drawing the 2x images only for
// such screens keeps them off the start of the editor elsewhere.
QList<qreal> RibbonImageRatios();

// The number of images a strip holds.
int RibbonStripCount(RibbonStrip strip);

// A picture of the shell whole (every cell of a strip) at a pixel ratio,
// from the pixels the build drew or, at other ratios, from its SVG.
QPixmap ShellPicturePixmap(const ShellPicture& picture, qreal devicePixelRatio);

// Registers the shell's resources (image strips, check marks of the looks'
// style sheets) once; every function here calls it.
void EnsureShellResources();

} // namespace halvo
