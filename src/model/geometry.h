// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

namespace halvo {

// A point in layout units.
struct LayoutPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

// A rectangle in layout units. Unlike QRect, right and bottom are plain
// coordinates: width() is right - left, and nothing is normalised unless asked.
struct LayoutRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t width() const { return int64_t(right) - left; }
    int64_t height() const { return int64_t(bottom) - top; }
    LayoutRect normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

} // namespace halvo
