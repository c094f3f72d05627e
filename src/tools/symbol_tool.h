#pragma once

#include "tools/draw_tool.h"

namespace halvo {

// Places and deletes symbols in the symbol mode, by the view's placement
// mode: single, along a line, grid, delete by rectangle.
class CSymbolTool : public CDrawTool {
public:
    explicit CSymbolTool(CToolRegistry& registry);
};

} // namespace halvo
