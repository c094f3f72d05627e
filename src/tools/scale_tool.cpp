#include "tools/scale_tool.h"

#include "drawing/view_geometry.h"
#include "model/document.h"
#include "model/draw_obj.h"
#include "tools/undo/edit_session.h"
#include "tools/edit_state.h"
#include "tools/tool_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace halvo {

CScaleTool::CScaleTool(CToolShared& shared) : CDrawTool(shared, DrawShape::scale) {}

std::optional<int32_t> CScaleTool::UnitsPerMetre(int64_t lineLength, int lengthMm)
{
    const int64_t units = std::llabs(lineLength);
    if (units == 0)
        return std::nullopt;
    double metres = lengthMm / 1000.0;
    if (!(metres > 0))
        metres = 0.00001;
    const double perMetre = std::trunc(double(units) / metres);
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(perMetre, 1.0, kMax));
}

void CScaleTool::OnLButtonDown(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    CViewEditState& s = view.editState();
    if (s.drawing == 1 && s.pendingScale) {
        Complete(view);
        return;
    }
    const LayoutPoint at = view.viewGeometry().ClientToLayout(point);
    s.startPoint = ToQPoint(at);
    s.drawing = 1;
    s.pendingScale = view.document().AddObject(
        std::make_unique<CDrawScale>(LayoutRect{at.x, at.y, at.x, at.y}, DrawShape::scale));
    view.Repaint();
}

void CScaleTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnMouseMove(view, flags, point);
    CViewEditState& s = view.editState();
    if (s.drawing != 1 || !s.pendingScale)
        return;
    const LayoutPoint at = view.viewGeometry().ClientToLayout(point);
    // Always horizontal: the mouse's y is ignored.
    SetPosition(view, *s.pendingScale, {s.startPoint.x(), s.startPoint.y(), at.x, s.startPoint.y()});
}

void CScaleTool::OnRButtonDown(CToolView& view, unsigned, QPoint)
{
    if (view.editState().drawing == 1 && view.editState().pendingScale)
        Complete(view);
}

void CScaleTool::Complete(CToolView& view)
{
    CViewEditState& s = view.editState();
    CDrawObj* line = s.pendingScale;
    s.drawing = 0;
    s.pendingScale = nullptr;
    // A line of no length measures nothing: no question, no change.
    const int64_t length = line->position.width();
    if (length != 0) {
        if (const std::optional<int> mm = view.AskScaleLength()) {
            if (const std::optional<int32_t> scale = UnitsPerMetre(length, *mm))
                view.editSession().SetScale(*scale);
        }
    }
    view.document().DiscardObject(line);
    view.Repaint();
}

} // namespace halvo
