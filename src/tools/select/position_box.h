#pragma once

#include "model/document.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace halvo {

// The bounding box of a non-empty group's positions, and its centre in whole
// units, rounded down (the centre that pasting and turning a group use).
struct PositionBox {
    int64_t left, top, right, bottom;
    int64_t centreX() const { return HalfDown(left + right); }
    int64_t centreY() const { return HalfDown(top + bottom); }
    static int64_t HalfDown(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
};

inline PositionBox PositionBoxOf(std::span<const CItem_Symbol> group)
{
    PositionBox box{group[0].x, group[0].y, group[0].x, group[0].y};
    for (const CItem_Symbol& s : group) {
        box.left = std::min<int64_t>(box.left, s.x);
        box.right = std::max<int64_t>(box.right, s.x);
        box.top = std::min<int64_t>(box.top, s.y);
        box.bottom = std::max<int64_t>(box.bottom, s.y);
    }
    return box;
}

} // namespace halvo
