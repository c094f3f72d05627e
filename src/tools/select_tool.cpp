#include "tools/select_tool.h"

#include "model/draw_obj.h"
#include "tools/tool_registry.h"
#include "tools/tool_view.h"

namespace halvo {

CSelectTool::CSelectTool(CToolRegistry& registry) : CDrawTool(registry, DrawShape::selection) {}

void CSelectTool::OnLButtonDown(CToolView& view, unsigned, QPoint point)
{
    registry().downPoint = point;
    TrackLastPoint(view, point);
}

void CSelectTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    TrackLastPoint(view, point);
    CDrawTool::OnMouseMove(view, flags, point);
}

} // namespace halvo
