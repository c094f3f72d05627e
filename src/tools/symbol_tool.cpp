#include "tools/symbol_tool.h"

#include "model/draw_obj.h"

namespace halvo {

CSymbolTool::CSymbolTool(CToolRegistry& registry) : CDrawTool(registry, DrawShape::symbol) {}

} // namespace halvo
