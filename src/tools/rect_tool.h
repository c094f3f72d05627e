#pragma once

#include "tools/draw_tool.h"

namespace halvo {

// Draws a rectangular area by two clicks.
class CRectTool : public CDrawTool {
public:
    explicit CRectTool(CToolRegistry& registry);
};

} // namespace halvo
