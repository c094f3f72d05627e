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

} // namespace halvo
