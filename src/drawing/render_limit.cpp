// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/render_limit.h"
#include <QCoreApplication>

namespace halvo {

QString CheckRenderSize(QSize size, qint64 maxPixels)
{
    // The PNG encoder refuses a side longer than this.
    constexpr int kMaxPngSide = 1'000'000;
    if (size.width() > kMaxPngSide || size.height() > kMaxPngSide)
        return QCoreApplication::translate("RenderLimit", "画像が大きすぎます: %1 × %2 ピクセルは PNG の一辺の上限 %3 ピクセルを超えています。"
                                                          "--zoom で倍率を下げて下さい。")
            .arg(size.width())
            .arg(size.height())
            .arg(kMaxPngSide);
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels <= maxPixels)
        return {};
    return QCoreApplication::translate("RenderLimit", "画像が大きすぎます: %1 × %2 ピクセル (%3 メガピクセル) は上限の %4 メガピクセルを"
                                                      "超えています。--zoom で倍率を下げるか、--max-pixels で上限を上げて下さい。")
        .arg(size.width())
        .arg(size.height())
        .arg(double(pixels) / 1e6, 0, 'f', 1)
        .arg(double(maxPixels) / 1e6, 0, 'f', 1);
}

} // namespace halvo
