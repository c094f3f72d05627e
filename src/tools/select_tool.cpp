#include "tools/select_tool.h"

#include "model/draw_obj.h"
#include "tools/tool_view.h"

namespace halvo {

CSelectTool::CSelectTool(CToolShared& shared) : CDrawTool(shared, DrawShape::selection) {}

void CSelectTool::OnLButtonDown(CToolView& view, unsigned, QPoint point)
{
    shared().downPoint = point;
    TrackLastPoint(view, point);
}

void CSelectTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    TrackLastPoint(view, point);
    CDrawTool::OnMouseMove(view, flags, point);
}

} // namespace halvo
