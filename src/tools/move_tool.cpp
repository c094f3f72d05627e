#include "tools/move_tool.h"

#include "drawing/view_geometry.h"
#include "model/draw_obj.h"
#include "tools/tool_view.h"
#include "tools/view_input.h"

#include <algorithm>

namespace halvo {

CMoveTool::CMoveTool(CToolShared& shared) : CDrawTool(shared, DrawShape::move) {}

void CMoveTool::OnLButtonDown(CToolView& view, unsigned, QPoint point)
{
    shared().downPoint = point;
    view.SetToolCursor(ToolCursor::Pan);
    shared().lastPoint = view.viewGeometry().scrollPosition();
}

void CMoveTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    if (!(flags & MK_LBUTTON))
        return;
    view.SetToolCursor(ToolCursor::Pan);
    const QPoint delta = shared().downPoint - point;
    const QPoint wanted(std::max(0, shared().lastPoint.x() + delta.x()),
                        std::max(0, shared().lastPoint.y() + delta.y()));
    view.viewGeometry().DragScrollTo(wanted);
    view.ScrollChanged();
    view.Repaint();
}

} // namespace halvo
