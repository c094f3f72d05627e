// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shell's pictures drawn from their SVG with QtSvg: by the build step
// that bakes them and by the module that draws the ratios it did not bake.

#include "shell/pictures/shell_pictures.h"

class QSvgRenderer;

namespace halvo {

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

} // namespace halvo

// The module's one function: DrawSvgResource's work.
#define HALVO_SVG_MODULE_ENTRY "halvo_draw_svg_resource"
