// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace halvo {

// floor(v + 0.5), kept below 2^30 in magnitude, so that the difference of
// any two results fits in 32 bits whatever coordinates a damaged file holds;
// a layout reaches that only beyond 268 million units at 400 %.
inline int32_t ClampedRound(double v)
{
    constexpr double kLimit = double((1 << 30) - 1);
    const double r = std::floor(v + 0.5);
    if (std::isnan(r))
        return 0;
    return int32_t(std::clamp(r, -kLimit, kLimit));
}

// A layout coordinate drawn at the zoom (a percentage): floor(v * zoom / 100 + 0.5).
inline int32_t ToLogical(int64_t v, double zoom) { return ClampedRound(double(v) * zoom / 100.0); }

// A logical coordinate read back as layout units: floor(v * 100 / zoom + 0.5).
inline int32_t ToLayout(int64_t v, double zoom) { return ClampedRound(double(v) * 100.0 / zoom); }

} // namespace halvo
