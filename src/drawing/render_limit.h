// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

namespace halvo {

// The largest picture halvo render paints unless told otherwise: 400
// megapixels, 1.6 GB at four bytes a pixel.
inline constexpr qint64 kDefaultMaxRenderPixels = 400'000'000;

// Empty when a picture of size fits within maxPixels; otherwise the message
// for users, naming the size and how to make it fit.
QString CheckRenderSize(QSize size, qint64 maxPixels);

} // namespace halvo
