#include "tools/scale_tool.h"

#include "drawing/view_geometry.h"
#include "model/document.h"
#include "model/draw_obj.h"
#include "tools/undo/edit_session.h"
#include "tools/edit_state.h"
#include "tools/tool_view.h"
#include "tools/view_input.h"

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

int64_t CScaleTool::LineLength(const LayoutRect& position)
{
    const double dx = double(position.right) - double(position.left);
    const double dy = double(position.bottom) - double(position.top);
    return int64_t(std::floor(std::hypot(dx, dy) + 0.5));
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
    // Horizontal, the mouse's y ignored; with Shift it follows the mouse.
    const int32_t y = (flags & MK_SHIFT) ? at.y : s.startPoint.y();
    SetPosition(view, *s.pendingScale, {s.startPoint.x(), s.startPoint.y(), at.x, y});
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
    // A line of no length measures nothing: no question, no change, but a
    // word on why.
    const int64_t length = LineLength(line->position);
    if (length != 0) {
        if (const std::optional<int> mm = view.AskScaleLength(length)) {
            if (const std::optional<int32_t> scale = UnitsPerMetre(length, *mm))
                view.editSession().SetScale(*scale);
        }
    } else {
        view.ShowStatus(ScaleLineWithoutLengthText());
    }
    view.document().DiscardObject(line);
    view.Repaint();
}

} // namespace halvo
