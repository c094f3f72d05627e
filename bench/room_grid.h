#pragma once

// A room of the benchmarks' floors: a w x h rectangle at (x, y), or with
// curved the same room whose right wall bulges out as an arc.
#include "model/document.h"

#include <memory>

namespace halvo::bench {

inline std::unique_ptr<CDrawObj> GridRoom(int x, int y, int w, int h, bool curved)
{
    if (!curved)
        return std::make_unique<CDrawRect>(LayoutRect{x, y, x + w, y + h}, DrawShape::rect);
    auto line = std::make_unique<CDrawLine>(LayoutRect{x, y, x, y}, 0);
    line->items[0].end = {x + w - 60, y};
    CDrawLineItem& arc = line->AppendItem({x + w - 60, y}, 1);
    arc.end = {x + w - 60, y + h};
    arc.through = {x + w, y + h / 2};
    arc.endFixed = 1;
    line->AppendItem({x + w - 60, y + h}, 0).end = {x, y + h};
    line->AppendItem({x, y + h}, 0).end = {x, y};
    return line;
}

} // namespace halvo::bench
