#include "tools/line_tool.h"

#include "model/draw_obj.h"

namespace halvo {

CLineTool::CLineTool(CToolRegistry& registry) : CDrawTool(registry, DrawShape::line) {}

} // namespace halvo
