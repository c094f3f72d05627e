#include "tools/scale_tool.h"

#include "model/draw_obj.h"

namespace halvo {

CScaleTool::CScaleTool(CToolRegistry& registry) : CDrawTool(registry, DrawShape::scale) {}

} // namespace halvo
