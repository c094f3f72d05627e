#include "tools/draw_tool.h"

#include "drawing/object_draw.h"
#include "drawing/view_geometry.h"
#include "model/draw_obj.h"
#include "tools/edit_state.h"
#include "tools/tool_view.h"

namespace halvo {

void CDrawTool::OnRButtonDown(CToolView&, unsigned, QPoint) {}

void CDrawTool::OnLButtonDown(CToolView&, unsigned, QPoint point)
{
    m_shared.downPoint = point;
}

void CDrawTool::OnLButtonDblClk(CToolView&, unsigned, QPoint) {}

void CDrawTool::OnLButtonUp(CToolView&, unsigned, QPoint) {}

void CDrawTool::OnMouseMove(CToolView& view, unsigned, QPoint)
{
    ApplyCursorRule(view);
}

void CDrawTool::OnEscape(CToolView&) {}

bool CDrawTool::OnKey(CToolView&, int, Qt::KeyboardModifiers)
{
    return false;
}

void CDrawTool::OnChoiceEdited(CToolView&, const ChoiceEdit&) {}

void CDrawTool::PaintOverlay(CToolView&, QPainter&, const QRegion&) {}

void CDrawTool::TrackLastPoint(CToolView& view, QPoint point)
{
    m_shared.lastPoint = ToQPoint(view.viewGeometry().ClientToLayout(point));
}

void CDrawTool::RepaintChange(CToolView& view, const CDrawObj& obj, const QRect& before)
{
    view.RepaintLogical(QRegion(before) + ObjectBounds(obj, view.viewGeometry().zoom()));
}

void CDrawTool::SetPosition(CToolView& view, CDrawObj& obj, const LayoutRect& position)
{
    const QRect before = ObjectBounds(obj, view.viewGeometry().zoom());
    obj.position = position;
    RepaintChange(view, obj, before);
}

void CDrawTool::ApplyCursorRule(CToolView& view)
{
    view.SetToolCursor(view.editState().drawing == 1 ? ToolCursor::Cross : ToolCursor::Arrow);
}

} // namespace halvo
