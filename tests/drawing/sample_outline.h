// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An area outline for the paint's tests: four pieces from (x, y), the
// second an arc bulging to the right, closed or left open at its start.
#include "model/draw_obj.h"

#include <memory>

namespace halvo::test {

inline std::unique_ptr<CDrawLine> SampleOutline(int x, int y, uint32_t colour, bool selected, bool closed = true)
{
    auto line = std::make_unique<CDrawLine>(LayoutRect{x, y, x, y}, 0);
    line->items[0].end = {x + 150, y};
    CDrawLineItem& arc = line->AppendItem({x + 150, y}, 1);
    arc.end = {x + 150, y + 120};
    arc.through = {x + 190, y + 60};
    arc.endFixed = 1;
    line->AppendItem({x + 150, y + 120}, 0).end = {x, y + 130};
    if (closed)
        line->AppendItem({x, y + 130}, 0).end = {x, y};
    line->colour = colour;
    line->selected = selected;
    return line;
}

} // namespace halvo::test
