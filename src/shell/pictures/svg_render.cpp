// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pictures/svg_render.h"

#include <QPainter>
#include <QSvgRenderer>

namespace halvo {

int ShellPictureCells(const ShellPicture& picture, const QSvgRenderer& svg)
{
    return picture.strip ? svg.defaultSize().width() / picture.cellWidth : 1;
}

QRectF ShellPictureViewBox(const ShellPicture& picture, const QSvgRenderer& svg)
{
    if (picture.strip)
        return QRectF(0, 0, ShellPictureCells(picture, svg) * picture.cellWidth, picture.cellHeight);
    return svg.viewBoxF();
}

QImage RenderSvgPicture(QSvgRenderer& svg, const QRectF& viewBox, int w, int h, qreal devicePixelRatio)
{
    QImage image(qRound(w * devicePixelRatio), qRound(h * devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.setViewBox(viewBox);
    svg.render(&p);
    p.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage RenderShellPicture(const ShellPicture& picture, QSvgRenderer& svg, qreal devicePixelRatio)
{
    const int cells = ShellPictureCells(picture, svg);
    return RenderSvgPicture(svg, ShellPictureViewBox(picture, svg), cells * picture.cellWidth, picture.cellHeight,
                            devicePixelRatio);
}

} // namespace halvo
