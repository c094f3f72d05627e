#include "tools/symbol_tool.h"

#include "drawing/layout_picture.h"
#include "drawing/view_geometry.h"
#include "model/document.h"
#include "model/draw_obj.h"
#include "model/spacing_placement.h"
#include "tools/aids/area_fill.h"
#include "tools/undo/edit_session.h"
#include "tools/edit_state.h"
#include "tools/aids/symbol_place.h"
#include "tools/tool_view.h"

#include <algorithm>
#include <cstdlib>

namespace halvo {

namespace {

constexpr int32_t kGuideKind = 1;

} // namespace

CSymbolTool::CSymbolTool(CToolShared& shared) : CDrawTool(shared, DrawShape::symbol) {}

void CSymbolTool::OnLButtonDown(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    CViewEditState& s = view.editState();
    const LayoutPoint at = view.viewGeometry().ClientToLayout(point);
    switch (s.placement) {
    case kPlaceLine:
    case kPlaceGrid:
    case kPlaceDelete:
        // Two clicks: the first starts the guide line or the rectangle, the
        // second completes it.
        if (s.drawing != 0) {
            Complete(view);
            break;
        }
        if (s.placement == kPlaceLine) {
            auto guide = std::make_unique<CDrawSymbol>(LayoutRect{at.x, at.y, at.x, at.y}, kGuideKind);
            guide->lineStart = at;
            guide->lineEnd = at;
            s.pendingGuide = view.document().AddObject(std::move(guide));
            view.Repaint();
        } else {
            view.SetCapture(true);
            s.coverRect = QRect(point, point);
            view.UpdateCover();
        }
        s.drawing = 1;
        s.startPoint = point;
        break;
    case kPlaceArea:
        FillAreaAt(view, ToQPoint(at));
        break;
    default:
        view.editSession().PlaceSymbols({NewSymbol(ToQPoint(at), view.symbolChoice())});
        view.Repaint();
        break;
    }
}

void CSymbolTool::OnRButtonDown(CToolView& view, unsigned, QPoint)
{
    if (view.editState().drawing == 1)
        Complete(view);
}

void CSymbolTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnMouseMove(view, flags, point);
    CViewEditState& s = view.editState();
    if (s.drawing != 1)
        return;
    if (s.placement == kPlaceLine) {
        auto* guide = static_cast<CDrawSymbol*>(s.pendingGuide);
        if (!guide)
            return;
        const double zoom = view.viewGeometry().zoom();
        const QRegion before = GuideRegion(*guide, zoom);
        guide->lineEnd = view.viewGeometry().ClientToLayout(point);
        // Only what the guide covered and covers now is painted again.
        view.RepaintLogical(before + GuideRegion(*guide, zoom));
    } else if (s.placement == kPlaceGrid || s.placement == kPlaceDelete) {
        s.coverRect = QRect(s.startPoint, point);
        view.UpdateCover();
    }
}

void CSymbolTool::Complete(CToolView& view)
{
    if (view.editState().placement == kPlaceLine)
        CompleteLine(view);
    else
        CompleteRectangle(view);
}

void CSymbolTool::CompleteLine(CToolView& view)
{
    CViewEditState& s = view.editState();
    s.drawing = 0;
    auto* guide = static_cast<CDrawSymbol*>(s.pendingGuide);
    if (!guide)
        return;
    const QPoint from = ToQPoint(guide->lineStart);
    const QPoint to = ToQPoint(guide->lineEnd);
    if (std::abs(to.x() - from.x()) > 1 || std::abs(to.y() - from.y()) > 1) {
        const int32_t scale = view.document().unitsPerMetre;
        const auto countAt = [from, to, scale](int mm) { return LineSpacingCount(from, to, mm, scale); };
        if (const std::optional<LineAnswer> answer = view.AskLinePlacement(countAt)) {
            const std::vector<QPoint> positions = answer->spacingMm > 0
                                                      ? LineSpacingPlacement(from, to, answer->spacingMm, scale)
                                                      : LinePlacement(from, to, answer->count);
            if (!positions.empty())
                view.editSession().PlaceSymbols(NewSymbols(positions, view.symbolChoice()));
        }
    }
    view.document().DiscardObject(guide);
    s.pendingGuide = nullptr;
    view.Repaint();
}

void CSymbolTool::CompleteRectangle(CToolView& view)
{
    CViewEditState& s = view.editState();
    s.drawing = 0;
    view.SetCapture(false);
    const CViewGeometry& geo = view.viewGeometry();
    const QPoint down = s.coverRect.topLeft();
    const QPoint last = s.coverRect.bottomRight();
    if (s.placement == kPlaceGrid) {
        if (const std::optional<GridCount> count = view.AskGridCount()) {
            const std::vector<QPoint> positions =
                GridPlacement(geo.ClientToLogical(down), geo.ClientToLogical(last), count->rows,
                              count->columns, geo.zoom());
            view.editSession().PlaceSymbols(NewSymbols(positions, view.symbolChoice()));
        }
    } else {
        const QPoint topLeft(std::min(down.x(), last.x()), std::min(down.y(), last.y()));
        const QPoint bottomRight(std::max(down.x(), last.x()), std::max(down.y(), last.y()));
        const LayoutPoint a = geo.ClientToLayout(topLeft);
        const LayoutPoint b = geo.ClientToLayout(bottomRight);
        const std::vector<std::size_t> inside = SymbolsInside(view.document(), a.x, a.y, b.x, b.y);
        view.editSession().DeleteSymbols(inside);
        view.ShowStatus(DeletedSymbolsText(inside.size()));
    }
    view.DestroyCover();
    view.Repaint();
}

} // namespace halvo
