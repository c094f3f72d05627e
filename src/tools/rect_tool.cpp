#include "tools/rect_tool.h"

#include "model/draw_obj.h"

namespace halvo {

CRectTool::CRectTool(CToolRegistry& registry) : CDrawTool(registry, DrawShape::rect) {}

} // namespace halvo
