#include "tools/rect_tool.h"

#include "drawing/view_geometry.h"
#include "model/document.h"
#include "model/draw_obj.h"
#include "tools/area_completion.h"
#include "tools/undo/edit_session.h"
#include "tools/edit_state.h"
#include "tools/tool_view.h"

namespace halvo {

CRectTool::CRectTool(CToolShared& shared) : CDrawTool(shared, DrawShape::rect) {}

void CRectTool::OnLButtonDown(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    CViewEditState& s = view.editState();
    if (s.drawing == 1 && s.pendingRect) {
        Complete(view);
        return;
    }
    const LayoutPoint at = view.viewGeometry().ClientToLayout(point);
    s.drawing = 1;
    s.startPoint = ToQPoint(at);
    auto rect = std::make_unique<CDrawRect>(LayoutRect{at.x, at.y, at.x, at.y}, DrawShape::rect);
    s.pendingRect = rect.get();
    view.editSession().StartArea(std::move(rect));
    view.Repaint();
}

void CRectTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnMouseMove(view, flags, point);
    CViewEditState& s = view.editState();
    if (s.drawing != 1 || !s.pendingRect)
        return;
    const LayoutPoint at = view.viewGeometry().ClientToLayout(point);
    // The corners stay in the order they were dragged.
    SetPosition(view, *s.pendingRect, {s.startPoint.x(), s.startPoint.y(), at.x, at.y});
}

void CRectTool::OnRButtonDown(CToolView& view, unsigned, QPoint)
{
    if (view.editState().drawing == 1 && view.editState().pendingRect)
        Complete(view);
}

void CRectTool::OnEscape(CToolView& view)
{
    CViewEditState& s = view.editState();
    if (s.drawing != 1 || !s.pendingRect)
        return;
    CDrawObj* rect = s.pendingRect;
    s.drawing = 0;
    s.pendingRect = nullptr;
    view.editSession().AbandonArea(rect);
    view.Repaint();
}

void CRectTool::Complete(CToolView& view)
{
    CViewEditState& s = view.editState();
    CDrawObj* rect = s.pendingRect;
    s.drawing = 0;
    s.pendingRect = nullptr;
    CompleteArea(view, rect);
}

} // namespace halvo
