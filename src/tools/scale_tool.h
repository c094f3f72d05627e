#pragma once

#include "tools/draw_tool.h"

namespace halvo {

// Draws the horizontal reference line that sets the document's scale.
class CScaleTool : public CDrawTool {
public:
    explicit CScaleTool(CToolRegistry& registry);
};

} // namespace halvo
