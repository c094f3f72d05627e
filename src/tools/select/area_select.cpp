// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/select/area_select.h"

#include "drawing/area_handles.h"
#include "drawing/object_draw.h"
#include "drawing/view_geometry.h"
#include "model/document.h"
#include "tools/draw_tool.h"
#include "tools/edit_state.h"
#include "tools/select/area_clipboard.h"
#include "tools/select/symbol_select_tool.h"
#include "tools/tool_view.h"
#include "tools/undo/edit_session.h"
#include "tools/view_input.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace halvo {

namespace {

QPointF LayoutAt(CToolView& view, QPoint client)
{
    const CViewGeometry& geo = view.viewGeometry();
    const QPoint logical = geo.ClientToLogical(client);
    const double z = geo.zoom() > 0 ? geo.zoom() : 100.0;
    return {logical.x() * 100.0 / z, logical.y() * 100.0 / z};
}

double Tolerance(CToolView& view)
{
    return AreaHitTolerance(view.viewGeometry().zoom());
}

std::function<bool(const CDrawObj*)> SkipPending(CToolView& view)
{
    CViewEditState& s = view.editState();
    return [&s](const CDrawObj* o) { return IsPendingObject(s, o); };
}

bool ClearSymbols(CToolView& view)
{
    if (!view.editState().selection.Clear())
        return false;
    view.SelectionChanged();
    return true;
}

// The symbols an edit of the selection takes along: the selected ones and,
// with "シンボルも移動", those inside the selected areas.
std::vector<std::size_t> SymbolsGoingWith(CToolView& view, const std::vector<CDrawObj*>& areas, bool inside)
{
    const CViewEditState& s = view.editState();
    std::vector<std::size_t> out = s.selection.indices();
    if (inside) {
        const std::vector<const CDrawObj*> shapes(areas.begin(), areas.end());
        const std::vector<std::size_t> in = SymbolsInsideAreas(view.document(), shapes);
        std::vector<std::size_t> merged;
        merged.reserve(out.size() + in.size());
        std::set_union(out.begin(), out.end(), in.begin(), in.end(), std::back_inserter(merged));
        out = std::move(merged);
    }
    return out;
}

// What a copy of the areas carries: the symbols inside them and the
// selected ones.
std::vector<CItem_Symbol> CopiedSymbols(CToolView& view, const std::vector<CDrawObj*>& areas)
{
    std::vector<CItem_Symbol> out;
    for (std::size_t i : SymbolsGoingWith(view, areas, true))
        out.push_back(view.document().symbols[i]);
    return out;
}

int32_t Saturated(int32_t v, int d)
{
    return int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
}

} // namespace

QPoint ArrowStep(int key, Qt::KeyboardModifiers modifiers)
{
    const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Left: return {-step, 0};
    case Qt::Key_Right: return {step, 0};
    case Qt::Key_Up: return {0, -step};
    case Qt::Key_Down: return {0, step};
    default: return {};
    }
}

std::vector<CDrawObj*> SelectedAreas(const CHalvoEditorDoc& doc)
{
    std::vector<CDrawObj*> out;
    for (const auto& o : doc.objects) {
        if (o->selected && IsAreaKind(o->kind))
            out.push_back(o.get());
    }
    return out;
}

bool SelectAreas(CHalvoEditorDoc& doc, const std::vector<CDrawObj*>& areas)
{
    bool changed = false;
    const std::unordered_set<const CDrawObj*> chosen(areas.begin(), areas.end());
    for (const auto& o : doc.objects) {
        const int32_t want = chosen.contains(o.get()) ? 1 : 0;
        if (o->selected != want) {
            o->selected = want;
            changed = true;
        }
    }
    if (changed) {
        emit doc.viewsUpdateRequested();
        emit doc.areaSelectionChanged();
    }
    return changed;
}

QPoint CAreaEditor::Snapped(CToolView& view, QPoint p) const
{
    const CHalvoEditorDoc& doc = view.document();
    return doc.showSnapMarks ? SnapToGrid(doc, p) : p;
}

bool CAreaEditor::PressHandle(CToolView& view, unsigned flags, QPoint client)
{
    // Shift held from the press keeps a rectangle's ratio.
    m_keepRatio = flags & MK_SHIFT;
    CHalvoEditorDoc& doc = view.document();
    const QPointF p = LayoutAt(view, client);
    const double tol = Tolerance(view);
    // The topmost selected area whose handle is there.
    const std::vector<CDrawObj*> selected = SelectedAreas(doc);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const AreaGeometry g = GeometryOf(**it);
        if (const std::optional<std::size_t> h = HitHandle(g, p, tol)) {
            m_drag = Drag::Handle;
            m_pressed = *it;
            m_handle = *h;
            m_downClient = client;
            m_downLayout = HandlePoints(g)[*h];
            CViewEditState& s = view.editState();
            s.cornerArea = g.outline ? *it : nullptr;
            s.corner = m_downLayout;
            view.SelectionChanged();
            return true;
        }
    }
    return false;
}

bool CAreaEditor::PressArea(CToolView& view, unsigned flags, QPoint client)
{
    CViewEditState& s = view.editState();
    if (!s.selectAreas)
        return false;
    CHalvoEditorDoc& doc = view.document();
    const std::optional<std::size_t> hit = FindAreaAt(doc, LayoutAt(view, client), Tolerance(view), SkipPending(view));
    if (!hit)
        return false;
    CDrawObj* area = doc.objects[*hit].get();
    std::vector<CDrawObj*> selected = SelectedAreas(doc);
    const bool isSelected = area->selected != 0;
    s.cornerArea = nullptr;
    if (flags & MK_SHIFT) {
        if (isSelected)
            std::erase(selected, area);
        else
            selected.push_back(area);
        SelectAreas(doc, selected);
        return true;
    }
    if (!isSelected) {
        ClearSymbols(view);
        SelectAreas(doc, {area});
    }
    m_drag = Drag::Pending;
    m_pressed = area;
    m_downClient = client;
    m_downLayout = ToQPoint(view.viewGeometry().ClientToLayout(client));
    return true;
}

QPoint CAreaEditor::MoveDelta(CToolView& view, QPoint client) const
{
    QPoint delta = ToQPoint(view.viewGeometry().ClientToLayout(client)) - m_downLayout;
    if (view.document().showSnapMarks && m_pressed) {
        // The pressed area's first corner lands on the grid.
        const std::vector<QPoint> h = HandlePoints(GeometryOf(*m_pressed));
        if (!h.empty())
            delta = Snapped(view, h.front() + delta) - h.front();
    }
    return delta;
}

std::vector<AreaGeometry> CAreaEditor::HandlePreview(CToolView& view, QPoint client) const
{
    const AreaGeometry g = GeometryOf(*m_pressed);
    const QPoint to = Snapped(view, ToQPoint(view.viewGeometry().ClientToLayout(client)));
    if (!g.outline)
        return {RectCornerDragged(g, m_handle, to, m_keepRatio)};
    return {VertexMoved(g, m_downLayout, to)};
}

void CAreaEditor::Move(CToolView& view, unsigned flags, QPoint client)
{
    CViewEditState& s = view.editState();
    if (m_drag == Drag::None)
        return;
    if (!(flags & MK_LBUTTON)) {
        Cancel(view);
        return;
    }
    view.SetToolCursor(ToolCursor::Move);
    const bool far = (client - m_downClient).manhattanLength() >= CSymbolSelectTool::kDragDistance;
    if (m_drag == Drag::Pending && !far)
        return;
    m_keepRatio = flags & MK_SHIFT;
    if (m_drag == Drag::Pending)
        m_drag = Drag::Move;
    if (m_drag == Drag::Move)
        return PreviewMove(view, MoveDelta(view, client));
    s.areaPreview = HandlePreview(view, client);
    view.SelectionChanged();
}

void CAreaEditor::PaintOverlay(CToolView& view, QPainter& painter, const QRegion& region)
{
    const CViewEditState& s = view.editState();
    if (s.mode != kModeSelect)
        return;
    const std::vector<CDrawObj*> areas = SelectedAreas(view.document());
    if (areas.empty() && s.areaPreview.empty())
        return;
    const CViewGeometry& geo = view.viewGeometry();
    const double zoom = geo.zoom();
    auto logical = [zoom](QPoint p) {
        return QPoint(int(std::floor(p.x() * zoom / 100.0 + 0.5)), int(std::floor(p.y() * zoom / 100.0 + 0.5)));
    };
    painter.save();
    painter.setClipRegion(region);
    painter.translate(geo.origin());
    // Where the drag would put the areas, drawn over them half seen.
    painter.setOpacity(0.6);
    for (const AreaGeometry& g : s.areaPreview) {
        std::unique_ptr<CDrawObj> shown;
        if (g.outline)
            shown = std::make_unique<CDrawLine>();
        else
            shown = std::make_unique<CDrawRect>();
        shown->kind = g.outline ? DrawShape::line : DrawShape::rect;
        shown->selected = 1;
        shown->colour = 0x00FFA000;
        SetGeometry(*shown, g);
        DrawObject(painter, *shown, zoom);
    }
    painter.setOpacity(1.0);
    if (s.areaPreview.empty()) {
        std::vector<QPoint> handles;
        for (const CDrawObj* a : areas) {
            for (QPoint p : HandlePoints(GeometryOf(*a)))
                handles.push_back(logical(p));
        }
        std::optional<QPoint> chosen;
        if (s.cornerArea && s.cornerArea->selected)
            chosen = logical(s.corner);
        PaintAreaHandles(painter, handles, chosen);
    }
    painter.restore();
}

void CAreaEditor::PreviewMove(CToolView& view, QPoint delta)
{
    CViewEditState& s = view.editState();
    const std::vector<CDrawObj*> areas = SelectedAreas(view.document());
    if (areas.empty())
        return;
    s.areaPreview.clear();
    for (CDrawObj* a : areas)
        s.areaPreview.push_back(MovedBy(GeometryOf(*a), delta));
    view.SelectionChanged();
}

void CAreaEditor::ClearPreview(CToolView& view)
{
    CViewEditState& s = view.editState();
    if (!s.areaPreview.empty()) {
        s.areaPreview.clear();
        view.SelectionChanged();
    }
}

void CAreaEditor::Release(CToolView& view, unsigned flags, QPoint client)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    CHalvoEditorDoc& doc = view.document();
    ClearPreview(view);
    if (!m_pressed || doc.IndexOfObject(m_pressed) < 0)
        return;
    switch (drag) {
    case Drag::Pending: {
        // A click on one of several selected areas selects it alone.
        const std::vector<CDrawObj*> selected = SelectedAreas(doc);
        if (selected.size() > 1 || !view.editState().selection.empty()) {
            ClearSymbols(view);
            SelectAreas(doc, {m_pressed});
        }
        return;
    }
    case Drag::Move:
        MoveSelection(view, MoveDelta(view, client), QCoreApplication::translate("AreaSelect", "エリア移動"));
        return;
    case Drag::Handle: {
        if ((client - m_downClient).manhattanLength() < CSymbolSelectTool::kDragDistance)
            return;
        m_keepRatio = flags & MK_SHIFT;
        const AreaGeometry before = GeometryOf(*m_pressed);
        const AreaGeometry after = HandlePreview(view, client).front();
        view.editSession().EditAreas({{m_pressed, before, after}}, {}, QCoreApplication::translate("AreaSelect", "エリア変形"));
        CViewEditState& s = view.editState();
        if (s.cornerArea == m_pressed)
            s.corner = Snapped(view, ToQPoint(view.viewGeometry().ClientToLayout(client)));
        view.SelectionChanged();
        return;
    }
    case Drag::None:
        return;
    }
}

void CAreaEditor::Cancel(CToolView& view)
{
    m_drag = Drag::None;
    ClearPreview(view);
}

bool CAreaEditor::DoubleClick(CToolView& view, unsigned flags, QPoint client)
{
    if (flags & (MK_SHIFT | MK_CONTROL))
        return false;
    CHalvoEditorDoc& doc = view.document();
    const QPointF p = LayoutAt(view, client);
    const std::vector<CDrawObj*> selected = SelectedAreas(doc);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const AreaGeometry g = GeometryOf(**it);
        if (const std::optional<AreaGeometry> added = CornerAdded(g, p, Tolerance(view))) {
            // The new corner is the one point the new outline has more.
            const std::vector<QPoint> was = HandlePoints(g);
            QPoint corner;
            for (QPoint h : HandlePoints(*added)) {
                if (std::find(was.begin(), was.end(), h) == was.end())
                    corner = h;
            }
            view.editSession().EditAreas({{*it, g, *added}}, {}, QCoreApplication::translate("AreaSelect", "角の追加"));
            CViewEditState& s = view.editState();
            s.cornerArea = *it;
            s.corner = corner;
            view.SelectionChanged();
            return true;
        }
    }
    return false;
}

void CAreaEditor::MoveSelection(CToolView& view, QPoint delta, const QString& text)
{
    CHalvoEditorDoc& doc = view.document();
    const std::vector<CDrawObj*> areas = SelectedAreas(doc);
    if (delta.isNull() || (areas.empty() && view.editState().selection.empty()))
        return;
    std::vector<AreaChange> changes;
    changes.reserve(areas.size());
    for (CDrawObj* a : areas) {
        const AreaGeometry g = GeometryOf(*a);
        changes.push_back({a, g, MovedBy(g, delta)});
    }
    std::vector<IndexedSymbol> symbols;
    for (std::size_t i : SymbolsGoingWith(view, areas, view.editState().moveSymbolsWithAreas)) {
        CItem_Symbol sym = doc.symbols[i];
        sym.x = Saturated(sym.x, delta.x());
        sym.y = Saturated(sym.y, delta.y());
        symbols.push_back({i, sym});
    }
    view.editSession().EditAreas(std::move(changes), std::move(symbols), text);
    CViewEditState& s = view.editState();
    if (s.cornerArea)
        s.corner += delta;
    view.SelectionChanged();
}

bool CAreaEditor::RemoveCorner(CToolView& view)
{
    CViewEditState& s = view.editState();
    CHalvoEditorDoc& doc = view.document();
    if (!s.cornerArea || doc.IndexOfObject(s.cornerArea) < 0 || !s.cornerArea->selected)
        return false;
    const AreaGeometry g = GeometryOf(*s.cornerArea);
    const std::optional<AreaGeometry> removed = CornerRemoved(g, s.corner);
    // An outline keeps at least three corners: the key is used all the same.
    if (removed)
        view.editSession().EditAreas({{s.cornerArea, g, *removed}}, {}, QCoreApplication::translate("AreaSelect", "角の削除"));
    s.cornerArea = nullptr;
    view.SelectionChanged();
    return true;
}

bool CAreaEditor::Copy(CToolView& view)
{
    const std::vector<CDrawObj*> areas = SelectedAreas(view.document());
    if (areas.empty())
        return false;
    const std::vector<CItem_Symbol> symbols = CopiedSymbols(view, areas);
    // Nothing goes to the clipboard that a paste would refuse: a cut would
    // delete what can never come back.
    if (const QString refusal = AreaCopyRefusal({areas.begin(), areas.end()}, symbols); !refusal.isEmpty()) {
        view.ShowRefusal(refusal);
        return false;
    }
    view.SetClipboardData(AreaGroupToMime({areas.begin(), areas.end()}, symbols));
    return true;
}

void CAreaEditor::DeleteSelection(CToolView& view)
{
    CHalvoEditorDoc& doc = view.document();
    const std::vector<CDrawObj*> areas = SelectedAreas(doc);
    CViewEditState& s = view.editState();
    if (areas.empty())
        return;
    s.cornerArea = nullptr;
    view.editSession().DeleteAreas(areas, s.selection.indices());
    s.selection.Clear();
    view.SelectionChanged();
}

void CAreaEditor::Cut(CToolView& view)
{
    CHalvoEditorDoc& doc = view.document();
    const std::vector<CDrawObj*> areas = SelectedAreas(doc);
    if (areas.empty() || !Copy(view))
        return;
    // The symbols that were copied with the areas go with them.
    CViewEditState& s = view.editState();
    s.selection.Set(SymbolsGoingWith(view, areas, true));
    DeleteSelection(view);
}

void CAreaEditor::PasteGroup(CToolView& view, AreaGroup group)
{
    CHalvoEditorDoc& doc = view.document();
    // Where the same shapes lie already (a paste into the layout copied
    // from, or a second paste), the copy goes a little further each time.
    auto occupied = [&doc](const AreaGroup& g) {
        for (const auto& a : g.areas) {
            const AreaGeometry ga = GeometryOf(*a);
            for (const auto& o : doc.objects) {
                if (IsAreaKind(o->kind) && GeometryOf(*o) == ga)
                    return true;
            }
        }
        return false;
    };
    QPoint offset;
    for (int tries = 0; tries < 100 && occupied(group); ++tries) {
        const QPoint step(kPasteOffset, kPasteOffset);
        offset += step;
        for (auto& a : group.areas)
            SetGeometry(*a, MovedBy(GeometryOf(*a), step));
    }
    for (CItem_Symbol& sym : group.symbols) {
        sym.x = Saturated(sym.x, offset.x());
        sym.y = Saturated(sym.y, offset.y());
    }
    // Free names, also among the pasted areas themselves.
    std::vector<QString> taken;
    std::vector<CDrawObj*> pasted;
    for (auto& a : group.areas) {
        a->name = FreeAreaName(doc, a->name, taken);
        a->selected = 1;
        taken.push_back(a->name);
        pasted.push_back(a.get());
    }
    const std::size_t symbolCount = group.symbols.size();
    SelectAreas(doc, {});
    view.editSession().PasteAreas(std::move(group.areas), group.symbols, QCoreApplication::translate("AreaSelect", "エリア貼り付け"));
    SelectAreas(doc, pasted);
    std::vector<std::size_t> heads(symbolCount);
    std::iota(heads.begin(), heads.end(), std::size_t(0));
    view.editState().selection.Set(std::move(heads));
    view.editState().cornerArea = nullptr;
    view.SelectionChanged();
}

bool CAreaEditor::Paste(CToolView& view)
{
    const QMimeData* data = view.clipboardData();
    if (!data || !data->hasFormat(QString::fromLatin1(kAreaMimeType)))
        return false;
    std::optional<AreaGroup> group = AreaGroupFromMime(data);
    if (!group) {
        view.ShowRefusal(AreaPasteRefusal());
        return true;
    }
    PasteGroup(view, std::move(*group));
    return true;
}

void CAreaEditor::Duplicate(CToolView& view)
{
    const std::vector<CDrawObj*> areas = SelectedAreas(view.document());
    if (areas.empty())
        return;
    const std::vector<CItem_Symbol> symbols = CopiedSymbols(view, areas);
    if (const QString refusal = AreaCopyRefusal({areas.begin(), areas.end()}, symbols); !refusal.isEmpty()) {
        view.ShowRefusal(refusal);
        return;
    }
    // Through the clipboard's own form, without touching the clipboard.
    std::optional<AreaGroup> group = DecodeAreaGroup(EncodeAreaGroup({areas.begin(), areas.end()}, symbols));
    if (group)
        PasteGroup(view, std::move(*group));
}

bool CAreaEditor::Key(CToolView& view, int key, Qt::KeyboardModifiers modifiers)
{
    if (m_drag != Drag::None)
        return false;
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool areas = !SelectedAreas(view.document()).empty();
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_V: return Paste(view);
        case Qt::Key_C:
            if (!areas)
                return false;
            Copy(view);
            return true;
        case Qt::Key_X:
            if (!areas)
                return false;
            Cut(view);
            return true;
        case Qt::Key_D:
            if (!areas)
                return false;
            Duplicate(view);
            return true;
        default: return false;
        }
    }
    if (!areas || (mods != Qt::NoModifier && mods != Qt::ShiftModifier))
        return false;
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        if (mods != Qt::NoModifier)
            return false;
        if (!RemoveCorner(view))
            DeleteSelection(view);
        return true;
    }
    const QPoint nudge = ArrowStep(key, mods);
    if (nudge.isNull())
        return false;
    MoveSelection(view, nudge, QCoreApplication::translate("AreaSelect", "エリア移動"));
    return true;
}

} // namespace halvo
