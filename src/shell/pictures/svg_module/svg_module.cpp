// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG module: draws the shell's SVG resources with QtSvg, loaded by
// DrawSvgResource.
#include "shell/pictures/svg_render.h"

#include <QSvgRenderer>

extern "C" Q_DECL_EXPORT void halvo_draw_svg_resource(QImage* out, const QString& resource,
                                                      const halvo::ShellPicture* picture, int size,
                                                      qreal devicePixelRatio)
{
    QSvgRenderer svg(resource);
    if (!svg.isValid())
        *out = QImage();
    else if (picture)
        *out = halvo::RenderShellPicture(*picture, svg, devicePixelRatio);
    else
        *out = halvo::RenderSvgPicture(svg, svg.viewBoxF(), size, size, devicePixelRatio);
}
