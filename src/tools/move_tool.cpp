#include "tools/move_tool.h"

#include "drawing/view_geometry.h"
#include "model/draw_obj.h"
#include "tools/tool_registry.h"
#include "tools/tool_view.h"
#include "tools/view_input.h"

#include <algorithm>

namespace halvo {

CMoveTool::CMoveTool(CToolRegistry& registry) : CDrawTool(registry, DrawShape::move) {}

void CMoveTool::OnLButtonDown(CToolView& view, unsigned, QPoint point)
{
    registry().downPoint = point;
    view.SetToolCursor(ToolCursor::Pan);
    registry().lastPoint = view.geometry().scrollPosition();
}

void CMoveTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    if (!(flags & MK_LBUTTON))
        return;
    view.SetToolCursor(ToolCursor::Pan);
    const QPoint delta = registry().downPoint - point;
    const QPoint wanted(std::max(0, registry().lastPoint.x() + delta.x()),
                        std::max(0, registry().lastPoint.y() + delta.y()));
    view.geometry().DragScrollTo(wanted);
    view.ScrollChanged();
    view.Repaint();
}

} // namespace halvo
