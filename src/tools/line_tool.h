#pragma once

#include "tools/draw_tool.h"

namespace halvo {

// Draws an area outline of straight, axis-parallel and arc pieces.
class CLineTool : public CDrawTool {
public:
    explicit CLineTool(CToolRegistry& registry);
};

} // namespace halvo
