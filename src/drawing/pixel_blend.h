// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Blends of premultiplied 32-bit pixels, rounded as Qt's raster engine
// rounds them, for the paint's hand-written pixel loops.
#include <cstdint>

namespace halvo {

// x * a / 255 on each byte of a pixel.
inline uint32_t ByteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// The premultiplied pixel s drawn over d.
inline uint32_t SourceOver(uint32_t s, uint32_t d) { return s + ByteMul(d, 255 - (s >> 24)); }

// colour (premultiplied) at coverage over n pixels, as the raster engine
// blends a solid colour: the colour scaled by the coverage, then source
// over (an opaque result fills).
void BlendSolid(uint32_t* d, int64_t n, uint32_t colour, uint32_t coverage);

#if defined(__x86_64__) && defined(__GNUC__)
#define HALVO_WIDE_ROWS 1
// Whether the loops over a row take eight pixels at a time (AVX2), where the
// processor can; they give the same pixels as one at a time.
inline bool& WideRows()
{
    static bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

} // namespace halvo
