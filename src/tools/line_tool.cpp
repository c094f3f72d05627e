#include "tools/line_tool.h"

#include "drawing/object_draw.h"
#include "drawing/view_geometry.h"
#include "model/document.h"
#include "model/draw_obj.h"
#include "tools/area_completion.h"
#include "tools/undo/edit_session.h"
#include "tools/edit_state.h"
#include "tools/tool_view.h"

#include <cstdlib>

namespace halvo {

CLineTool::CLineTool(CToolShared& shared) : CDrawTool(shared, DrawShape::line) {}

CDrawLine* CLineTool::Pending(CToolView& view)
{
    const CViewEditState& s = view.editState();
    if (s.drawing != 1 || !s.pendingLine)
        return nullptr;
    auto* line = static_cast<CDrawLine*>(s.pendingLine);
    return line->items.isEmpty() ? nullptr : line;
}

void CLineTool::OnLButtonDown(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    CViewEditState& s = view.editState();
    const LayoutPoint at = view.viewGeometry().ClientToLayout(point);
    s.startPoint = ToQPoint(at);
    const int32_t arc = s.areaTool == kAreaArc ? 1 : 0;

    CDrawLine* line = Pending(view);
    if (!line) {
        s.drawing = 1;
        auto outline = std::make_unique<CDrawLine>(LayoutRect{at.x, at.y, at.x, at.y}, arc);
        // Pending before it joins the document, so that whoever follows the
        // document sees it as pending from the start.
        s.pendingLine = outline.get();
        view.editSession().StartArea(std::move(outline));
        view.Repaint();
        return;
    }
    const QRect before = ObjectBounds(*line, view.viewGeometry().zoom());
    CDrawLineItem& live = line->items.back();
    // No piece beyond what a layout may hold, the closing one kept in reserve:
    // further clicks wait for the right click that closes the outline.
    const bool full = line->items.size() + 1 >= kMaxOutlinePieces;
    if (live.isArc) {
        // The second click of an arc fixes its end; the third starts the next
        // piece at that end.
        // Until the mouse moves, the arc runs through its end: a straight
        // piece on the screen and in the file.
        if (!live.endFixed) {
            live.endFixed = 1;
            live.through = live.end;
        } else if (!full) {
            line->AppendItem(LayoutPoint(live.end), arc);
        }
    } else if (!full) {
        line->AppendItem(s.areaTool == kAreaLine90 ? LayoutPoint(live.end) : at, arc);
    }
    RepaintChange(view, *line, before);
}

void CLineTool::OnMouseMove(CToolView& view, unsigned, QPoint point)
{
    TrackLastPoint(view, point);
    ApplyCursorRule(view);
    CDrawLine* line = Pending(view);
    if (!line)
        return;
    const CViewEditState& s = view.editState();
    const LayoutPoint at = view.viewGeometry().ClientToLayout(point);
    const QRect before = ObjectBounds(*line, view.viewGeometry().zoom());
    CDrawLineItem& live = line->items.back();
    live.isArc = s.areaTool == kAreaArc ? 1 : 0;
    if (s.areaTool == kAreaArc) {
        if (!live.endFixed)
            live.end = at;
        else
            live.through = at;
    } else if (s.areaTool == kAreaLine90) {
        // The nearer axis wins; equal distances give a horizontal piece.
        if (std::abs(int64_t(live.start.x) - at.x) < std::abs(int64_t(live.start.y) - at.y))
            live.end = {live.start.x, at.y};
        else
            live.end = {at.x, live.start.y};
    } else {
        live.end = at;
    }
    RepaintChange(view, *line, before);
}

void CLineTool::OnRButtonDown(CToolView& view, unsigned, QPoint)
{
    CDrawLine* line = Pending(view);
    if (!line)
        return;
    CViewEditState& s = view.editState();
    s.drawing = 0;
    s.pendingLine = nullptr;
    if (line->items.size() >= 2) {
        const LayoutPoint first = line->items.front().start;
        const LayoutPoint last = line->items.back().end;
        if (first != last)
            line->AppendItem(last, 0).end = first;
        CompleteArea(view, line);
    } else {
        // A single piece is no area: it goes, without a dialog.
        view.document().DiscardObject(line);
        view.Repaint();
    }
}

void CLineTool::OnEscape(CToolView& view)
{
    CDrawLine* line = Pending(view);
    if (!line)
        return;
    if (line->items.size() > 1) {
        const QRect before = ObjectBounds(*line, view.viewGeometry().zoom());
        line->items.removeLast();
        RepaintChange(view, *line, before);
        return;
    }
    // The only piece: the outline is dropped as if it was never begun.
    CViewEditState& s = view.editState();
    s.drawing = 0;
    s.pendingLine = nullptr;
    view.editSession().AbandonArea(line);
    view.Repaint();
}

} // namespace halvo
