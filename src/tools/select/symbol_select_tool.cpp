// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/select/symbol_select_tool.h"

#include "drawing/selection_paint.h"
#include "drawing/symbol_draw.h"
#include "drawing/view_geometry.h"
#include "model/document.h"
#include "tools/undo/edit_session.h"
#include "tools/edit_state.h"
#include "tools/select/position_box.h"
#include "tools/select/symbol_clipboard.h"
#include "tools/select/symbol_hit.h"
#include "tools/tool_view.h"
#include "tools/view_input.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QPainter>

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace halvo {

namespace {

CSymbolSelection& SelectionOf(CToolView& view) { return view.editState().selection; }

// Undo merge ids of the palette's changes, one per set of fields.
constexpr int kPaletteMergeId = 0x5E10;

std::vector<CItem_Symbol> SelectedRecords(CToolView& view)
{
    const CHalvoEditorDoc& doc = view.document();
    std::vector<CItem_Symbol> out;
    out.reserve(SelectionOf(view).count());
    for (std::size_t i : SelectionOf(view).indices())
        out.push_back(doc.symbols[i]);
    return out;
}

} // namespace

CSymbolSelectTool::CSymbolSelectTool(CToolShared& shared) : CDrawTool(shared, kSymbolSelectShape) {}

std::optional<std::size_t> CSymbolSelectTool::HitTest(CToolView& view, QPoint client)
{
    CViewGeometry& geo = view.viewGeometry();
    return FindTopSymbol(view.document(), view.editSession().symbolIndex(), geo.zoom(), geo.ClientToLogical(client));
}

void CSymbolSelectTool::OnLButtonDown(CToolView& view, unsigned flags, QPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    m_downClient = point;
    m_downLayout = ToQPoint(view.viewGeometry().ClientToLayout(point));
    CSymbolSelection& sel = SelectionOf(view);
    m_drag = Drag::None;
    // A handle of a selected area comes first, then symbols, then areas.
    if (m_areas.PressHandle(view, flags, point)) {
        m_drag = Drag::Area;
        return;
    }
    const std::optional<std::size_t> hit =
        view.editState().selectSymbols ? HitTest(view, point) : std::nullopt;
    const bool shift = flags & MK_SHIFT;
    if (hit && shift) {
        sel.Toggle(*hit);
        view.SelectionChanged();
        return;
    }
    if (hit) {
        if (!sel.Contains(*hit)) {
            SelectAreas(view.document(), {});
            if (sel.Set({*hit}))
                view.SelectionChanged();
        }
        m_pressed = *hit;
        m_drag = Drag::Pending;
        return;
    }
    if (m_areas.PressArea(view, flags, point)) {
        m_drag = Drag::Area;
        return;
    }
    // Empty space: a click clears the selection, a drag draws a rubber band.
    m_additive = shift;
    if (!shift) {
        SelectAreas(view.document(), {});
        if (sel.Clear())
            view.SelectionChanged();
    }
    m_drag = Drag::Band;
}

void CSymbolSelectTool::OnMouseMove(CToolView& view, unsigned flags, QPoint point)
{
    if (m_drag == Drag::Area) {
        m_areas.Move(view, flags, point);
        if (!m_areas.dragging())
            m_drag = Drag::None;
        return;
    }
    if (m_drag == Drag::None) {
        // Over a selected symbol the cursor shows that a drag moves it.
        const std::optional<std::size_t> hit = SelectionOf(view).empty() ? std::nullopt : HitTest(view, point);
        if (hit && SelectionOf(view).Contains(*hit))
            view.SetToolCursor(ToolCursor::Move);
        else
            ApplyCursorRule(view);
        return;
    }
    view.SetToolCursor(m_drag == Drag::Move ? ToolCursor::Move : ToolCursor::Arrow);
    if (!(flags & MK_LBUTTON)) {
        // The release went elsewhere: nothing of the drag is applied.
        EndBand(view, false);
        EndMove(view, false);
        m_drag = Drag::None;
        return;
    }
    const QPoint down = m_downClient;
    const bool far = (point - down).manhattanLength() >= kDragDistance;
    CViewEditState& s = view.editState();
    switch (m_drag) {
    case Drag::Pending:
    case Drag::Move: {
        const bool starts = m_drag == Drag::Pending;
        if (starts && !far)
            return;
        m_drag = Drag::Move;
        s.selection.moving = true;
        const QPoint offset = ToQPoint(view.viewGeometry().ClientToLayout(point)) - m_downLayout;
        if (starts || offset != s.selection.moveOffset) {
            s.selection.moveOffset = offset;
            m_areas.PreviewMove(view, offset);
            view.SelectionChanged();
        }
        return;
    }
    case Drag::Band:
        if (!s.coverShown && !far)
            return;
        s.coverRect = QRect(down, point);
        view.UpdateCover();
        return;
    case Drag::Area:
    case Drag::None:
        return;
    }
}

void CSymbolSelectTool::OnLButtonUp(CToolView& view, unsigned flags, QPoint point)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    CSymbolSelection& sel = SelectionOf(view);
    switch (drag) {
    case Drag::Pending:
        // A click on one of several selected symbols selects it alone.
        if (sel.count() > 1 && sel.Contains(m_pressed) && sel.Set({m_pressed}))
            view.SelectionChanged();
        return;
    case Drag::Move:
        EndMove(view, true);
        return;
    case Drag::Band:
        EndBand(view, true);
        return;
    case Drag::Area:
        m_areas.Release(view, flags, point);
        return;
    case Drag::None:
        return;
    }
}

void CSymbolSelectTool::OnLButtonDblClk(CToolView& view, unsigned flags, QPoint point)
{
    if (m_drag == Drag::None)
        m_areas.DoubleClick(view, flags, point);
}

void CSymbolSelectTool::EndMove(CToolView& view, bool apply)
{
    CSymbolSelection& sel = SelectionOf(view);
    if (!sel.moving)
        return;
    const QPoint offset = sel.moveOffset;
    sel.moving = false;
    sel.moveOffset = QPoint();
    m_areas.ClearPreview(view);
    // With areas selected too, they move with the symbols in one step.
    if (apply && !SelectedAreas(view.document()).empty())
        m_areas.MoveSelection(view, offset, QCoreApplication::translate("SymbolSelectTool", "移動"));
    else if (apply)
        view.editSession().MoveSymbols(sel.indices(), offset);
    view.SelectionChanged();
}

void CSymbolSelectTool::EndBand(CToolView& view, bool apply)
{
    CViewEditState& s = view.editState();
    if (!s.coverShown)
        return;
    if (apply) {
        const CViewGeometry& geo = view.viewGeometry();
        const QPoint a = geo.ClientToLogical(s.coverRect.topLeft());
        const QPoint b = geo.ClientToLogical(s.coverRect.bottomRight());
        const QRect band(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                         QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        std::vector<std::size_t> inside;
        if (s.selectSymbols)
            inside = FindSymbolsInside(view.document(), view.editSession().symbolIndex(), geo.zoom(), band);
        if (m_additive)
            s.selection.Add(inside);
        else
            s.selection.Set(std::move(inside));
        // Areas wholly inside the band, in layout units.
        const double z = geo.zoom() > 0 ? geo.zoom() : 100.0;
        const QRectF units(QPointF(band.left() * 100.0 / z, band.top() * 100.0 / z),
                           QPointF(band.right() * 100.0 / z, band.bottom() * 100.0 / z));
        CHalvoEditorDoc& doc = view.document();
        std::vector<CDrawObj*> areas = m_additive ? SelectedAreas(doc) : std::vector<CDrawObj*>{};
        if (s.selectAreas) {
            for (std::size_t i : FindAreasInside(doc, units, [&s](const CDrawObj* o) { return IsPendingObject(s, o); })) {
                if (std::find(areas.begin(), areas.end(), doc.objects[i].get()) == areas.end())
                    areas.push_back(doc.objects[i].get());
            }
        }
        SelectAreas(doc, areas);
    }
    view.DestroyCover();
    view.SelectionChanged();
}

void CSymbolSelectTool::OnEscape(CToolView& view)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::Move)
        return EndMove(view, false);
    if (drag == Drag::Band)
        return EndBand(view, false);
    if (drag == Drag::Area)
        return m_areas.Cancel(view);
    SelectAreas(view.document(), {});
    if (SelectionOf(view).Clear())
        view.SelectionChanged();
}

bool CSymbolSelectTool::OnKey(CToolView& view, int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        view.ShowPalette();
        return true;
    }
    // Keys wait while the mouse drags.
    if (m_drag != Drag::None)
        return false;
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (m_areas.Key(view, key, modifiers))
        return true;
    const bool selected = !SelectionOf(view).empty();
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_A: SelectAll(view); return true;
        case Qt::Key_C: Copy(view); return true;
        case Qt::Key_X: Cut(view); return true;
        case Qt::Key_V: Paste(view); return true;
        default: return false;
        }
    }
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    // Arrows move a selection; without one they scroll the view as usual.
    const QPoint nudge = ArrowStep(key, mods);
    if (!nudge.isNull()) {
        if (!selected)
            return false;
        Nudge(view, nudge);
        return true;
    }
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (mods != Qt::NoModifier)
            return false;
        DeleteSelection(view);
        return true;
    case Qt::Key_R:
        if (mods != Qt::NoModifier)
            return false;
        Rotate(view);
        return true;
    default:
        return false;
    }
}

void CSymbolSelectTool::SelectAll(CToolView& view)
{
    std::vector<std::size_t> all(view.document().symbols.size());
    std::iota(all.begin(), all.end(), std::size_t(0));
    if (SelectionOf(view).Set(std::move(all)))
        view.SelectionChanged();
}

bool CSymbolSelectTool::Copy(CToolView& view)
{
    if (SelectionOf(view).empty())
        return false;
    const std::vector<CItem_Symbol> records = SelectedRecords(view);
    // Nothing goes to the clipboard that a paste would refuse: a cut would
    // delete what can never come back.
    if (const QString refusal = CopyRefusal(records); !refusal.isEmpty()) {
        view.ShowRefusal(refusal);
        return false;
    }
    view.SetClipboardData(SymbolsToMime(records));
    return true;
}

void CSymbolSelectTool::Cut(CToolView& view)
{
    if (Copy(view))
        DeleteSelection(view);
}

void CSymbolSelectTool::Paste(CToolView& view)
{
    QString refusal;
    std::optional<std::vector<CItem_Symbol>> group = SymbolsFromMime(view.clipboardData(), &refusal);
    if (!group) {
        view.ShowRefusal(refusal);
        return;
    }
    CViewGeometry& geo = view.viewGeometry();
    const QPoint client = view.cursorPosition().value_or(QPoint(geo.clientSize().width() / 2, geo.clientSize().height() / 2));
    group = PlaceGroupAt(std::move(*group), ToQPoint(geo.ClientToLayout(client)));
    if (!group) {
        view.ShowRefusal(PlaceGroupRefusal());
        return;
    }
    const std::size_t n = group->size();
    view.editSession().PasteSymbols(*group);
    std::vector<std::size_t> pasted(n);
    std::iota(pasted.begin(), pasted.end(), std::size_t(0));
    SelectionOf(view).Set(std::move(pasted));
    view.SelectionChanged();
}

void CSymbolSelectTool::DeleteSelection(CToolView& view)
{
    CSymbolSelection& sel = SelectionOf(view);
    if (sel.empty())
        return;
    // The deletion's change takes the symbols out of the selection.
    view.editSession().DeleteSymbols(sel.indices());
    sel.Clear();
    view.SelectionChanged();
}

void CSymbolSelectTool::Nudge(CToolView& view, QPoint delta)
{
    CSymbolSelection& sel = SelectionOf(view);
    if (sel.empty())
        return;
    view.editSession().MoveSymbols(sel.indices(), delta);
    view.SelectionChanged();
}

std::vector<CItem_Symbol> CSymbolSelectTool::Turned(std::span<const CItem_Symbol> group, int quarterTurns)
{
    std::vector<CItem_Symbol> out(group.begin(), group.end());
    if (group.empty())
        return out;
    const int k = ((quarterTurns % 4) + 4) % 4;
    // Twice the centre, so that it stays whole; a half unit rounds up.
    const PositionBox box = PositionBoxOf(group);
    const int64_t x2 = box.left + box.right, y2 = box.top + box.bottom;
    auto half = [](int64_t twice) { return PositionBox::HalfDown(twice + 1); };
    auto clamp32 = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    for (CItem_Symbol& s : out) {
        const int64_t x = s.x, y = s.y;
        // Clockwise on the screen, where y grows downwards: (dx, dy) -> (-dy, dx).
        switch (k) {
        case 1:
            s.x = clamp32(half(x2 + y2 - 2 * y));
            s.y = clamp32(half(y2 - x2 + 2 * x));
            break;
        case 2:
            s.x = clamp32(x2 - x);
            s.y = clamp32(y2 - y);
            break;
        case 3:
            s.x = clamp32(half(x2 - y2 + 2 * y));
            s.y = clamp32(half(x2 + y2 - 2 * x));
            break;
        default: break;
        }
        s.angle = int32_t(((int64_t(s.angle) + 90 * k) % 360 + 360) % 360);
    }
    return out;
}

void CSymbolSelectTool::Rotate(CToolView& view)
{
    CSymbolSelection& sel = SelectionOf(view);
    if (sel.empty())
        return;
    CViewEditState::TurnRun& run = view.editState().turns;
    std::vector<CItem_Symbol> now = SelectedRecords(view);
    // Anything else changed since the last turn starts a new run.
    if (run.indices != sel.indices() || run.turned != now)
        run = {sel.indices(), now, now, 0};
    run.quarters = (run.quarters + 1) % 4;
    run.turned = Turned(run.original, run.quarters);
    std::vector<IndexedSymbol> after;
    after.reserve(sel.count());
    for (std::size_t k = 0; k < run.turned.size(); ++k)
        after.push_back({sel.indices()[k], run.turned[k]});
    view.editSession().ChangeSymbols(std::move(after), QCoreApplication::translate("SymbolSelectTool", "シンボル回転"));
    view.SelectionChanged();
}

void CSymbolSelectTool::ApplyToSelection(CToolView& view, const Retype& change)
{
    CSymbolSelection& sel = SelectionOf(view);
    if (sel.empty() || m_drag != Drag::None)
        return;
    const CHalvoEditorDoc& doc = view.document();
    std::vector<IndexedSymbol> after;
    after.reserve(sel.count());
    for (std::size_t i : sel.indices()) {
        CItem_Symbol s = doc.symbols[i];
        s.type = change.type.value_or(s.type);
        s.colour = change.colour.value_or(s.colour);
        s.angle = change.angle.value_or(s.angle);
        after.push_back({i, s});
    }
    // Changes of the same palette fields of the same selection, one after
    // another (a held spin button, say), are one step.
    const int fields = (change.type ? 1 : 0) | (change.colour ? 2 : 0) | (change.angle ? 4 : 0);
    view.editSession().ChangeSymbols(std::move(after), QCoreApplication::translate("SymbolSelectTool", "シンボル変更"), kPaletteMergeId + fields,
                                     sel.indices());
    view.SelectionChanged();
}

void CSymbolSelectTool::OnChoiceEdited(CToolView& view, const ChoiceEdit& edit)
{
    ApplyToSelection(view, edit);
}

int64_t CSymbolSelectTool::HighlightReachUnits(int32_t unitsPerMetre, double zoom)
{
    // Every kind at a few angles, placed at the origin: the farthest pixel
    // of its highlight from the position, with a pixel or two for where a
    // position rounds to. Pictures and the smallest rings keep their size in
    // pixels at any zoom, so this is not the shapes' reach in units alone.
    int pixels = 0;
    for (int32_t type = 0; type < 64; ++type) {
        for (int32_t angle = 0; angle < 360; angle += 15) {
            const QRect r = SymbolHighlightBounds({0, 0, 0, type, angle}, unitsPerMetre, zoom);
            if (!r.isNull())
                pixels = std::max({pixels, -r.left(), r.right(), -r.top(), r.bottom()});
        }
    }
    return int64_t(std::ceil((pixels + 2) * 100.0 / zoom)) + 2;
}

void CSymbolSelectTool::PaintOverlay(CToolView& view, QPainter& painter, const QRegion& region)
{
    m_areas.PaintOverlay(view, painter, region);
    CSymbolSelection& sel = SelectionOf(view);
    if (sel.empty() || view.editState().mode != kModeSelect)
        return;
    const CHalvoEditorDoc& doc = view.document();
    const CViewGeometry& geo = view.viewGeometry();
    const QPoint offset = sel.moving ? sel.moveOffset : QPoint();
    const QRect visible = region.boundingRect().translated(-geo.origin());
    // The selected symbols whose highlights can reach the part painted,
    // from the copies kept since the document or the selection last
    // changed: a scroll or a zoom gathers nothing anew.
    const LayoutPoint a = geo.LogicalToLayout(visible.topLeft());
    const LayoutPoint b = geo.LogicalToLayout(visible.bottomRight());
    if (m_reach.zoom != geo.zoom() || m_reach.unitsPerMetre != doc.unitsPerMetre)
        m_reach = {geo.zoom(), doc.unitsPerMetre, HighlightReachUnits(doc.unitsPerMetre, geo.zoom())};
    const int64_t m = m_reach.units;
    // The look (with halos or the cheaper mark) is decided by how many are
    // near the whole view, not the part, so a part repaint looks as the
    // whole does there.
    const QRect whole = QRect(QPoint(0, 0), geo.clientSize()).translated(-geo.origin());
    const LayoutPoint va = geo.LogicalToLayout(whole.topLeft());
    const LayoutPoint vb = geo.LogicalToLayout(whole.bottomRight());
    const bool crowded = sel.count() > kManyHighlights &&
                         m_selected.CountNear(doc, sel, int64_t(va.x) - m, int64_t(va.y) - m, int64_t(vb.x) + m,
                                              int64_t(vb.y) + m, offset) > kManyHighlights;
    const std::span<const CItem_Symbol> shown = m_selected.Near(
        doc, sel, int64_t(a.x) - m, int64_t(a.y) - m, int64_t(b.x) + m, int64_t(b.y) + m, offset);
    painter.save();
    painter.setClipRegion(region);
    painter.translate(geo.origin());
    PaintSymbolHighlights(painter, shown, doc.unitsPerMetre, geo.zoom(), visible, sel.moving, crowded);
    painter.restore();
}

} // namespace halvo
