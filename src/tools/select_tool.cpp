#include "tools/select_tool.h"

#include "drawing/view_geometry.h"
#include "model/draw_obj.h"
#include "tools/tool_registry.h"
#include "tools/tool_view.h"

namespace halvo {

CSelectTool::CSelectTool(CToolRegistry& registry) : CDrawTool(registry, DrawShape::selection) {}

void CSelectTool::Track(CToolView& view, QPoint point)
{
    const LayoutPoint p = view.geometry().ClientToLayout(point);
    registry().lastPoint = QPoint(p.x, p.y);
}

void CSelectTool::OnLButtonDown(CToolView& view, unsigned, QPoint point)
{
    registry().downPoint = point;
    Track(view, point);
}

void CSelectTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    Track(view, point);
    CDrawTool::OnMouseMove(view, flags, point);
}

} // namespace halvo
