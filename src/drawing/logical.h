#pragma once

#include <cmath>
#include <cstdint>

namespace halvo {

// A layout coordinate drawn at the zoom (a percentage): floor(v * zoom / 100 + 0.5).
inline int32_t ToLogical(int64_t v, double zoom)
{
    return int32_t(std::floor(double(v) * zoom / 100.0 + 0.5));
}

// A logical coordinate read back as layout units: floor(v * 100 / zoom + 0.5).
inline int32_t ToLayout(int64_t v, double zoom)
{
    return int32_t(std::floor(double(v) * 100.0 / zoom + 0.5));
}

} // namespace halvo
