// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"
#include "tools/draw_tool.h"
#include "tools/select/area_select.h"
#include "tools/select/selected_symbols.h"
#include "tools/tool_view.h"

#include <Qt>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace halvo {

// The tool of the selection mode (code kSymbolSelectShape). A click selects
// the topmost symbol under the mouse, Shift+click adds or removes one, a
// drag on empty space draws a rubber band whose symbols become the
// selection (with Shift: are added), a click on empty space or Esc clears
// it. Dragging a selected symbol moves the whole selection, shown as a
// preview until the button is released. The keys of the mode come through
// OnKey, the palette's changes through OnChoiceEdited, and the tool paints
// the selection's highlight (and the preview of a move) over the picture.
// Every change of the document is one step of the edit session; the
// selection itself lives in the view's editing state.
class CSymbolSelectTool : public CDrawTool {
public:
    explicit CSymbolSelectTool(CToolShared& shared);

    void OnLButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnLButtonUp(CToolView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CToolView& view, unsigned flags, QPoint point) override;
    void OnLButtonDblClk(CToolView& view, unsigned flags, QPoint point) override;
    void OnEscape(CToolView& view) override;

    // The mode's keys: Enter opens the palette, whose changes go to the
    // selection; arrows nudge by 1 layout unit (Shift: 10), Delete and
    // Backspace delete, R turns by 90°, Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V
    // select all, copy, cut and paste. True when the key was used.
    bool OnKey(CToolView& view, int key, Qt::KeyboardModifiers modifiers) override;
    // The palette's type, colour or angle goes to the selected symbols.
    void OnChoiceEdited(CToolView& view, const ChoiceEdit& edit) override;
    // The highlight of the selected symbols, moved by the preview offset
    // while they are dragged.
    void PaintOverlay(CToolView& view, QPainter& painter, const QRegion& region) override;

    // The same actions, for keys and commands.
    void SelectAll(CToolView& view);
    // Copy and cut refuse, with a message and nothing changed, a selection
    // that the paste would refuse (CopyRefusal); copy is true when done.
    bool Copy(CToolView& view);
    void Cut(CToolView& view);
    // Pastes at the mouse, or at the middle of the view when the mouse is
    // elsewhere; the pasted symbols become the selection. A refused paste
    // says why.
    void Paste(CToolView& view);
    void DeleteSelection(CToolView& view);
    void Nudge(CToolView& view, QPoint delta);
    // Turns the selection by 90° clockwise about the exact centre of its
    // positions' bounding box: positions and angles. Turns in a row are all
    // made from the records before the first, so four bring any group back.
    void Rotate(CToolView& view);
    // A group turned by quarterTurns × 90° clockwise about the exact centre
    // of its positions' bounding box; positions rounded as floor(v + 0.5),
    // angles kept within 0 to 359.
    static std::vector<CItem_Symbol> Turned(std::span<const CItem_Symbol> group, int quarterTurns);
    // Gives the selected symbols the palette's type, colour or angle (each
    // only when given). One step.
    using Retype = ChoiceEdit;
    void ApplyToSelection(CToolView& view, const Retype& change);

    CAreaEditor& areaEditor() { return m_areas; }
    const CSelectedSymbols& selectedSymbols() const { return m_selected; }

    // The topmost symbol under a client point.
    static std::optional<std::size_t> HitTest(CToolView& view, QPoint client);

    // Pixels the mouse must travel before a press becomes a drag.
    static constexpr int kDragDistance = 3;

private:
    // Area: the area editor has the press (a move or a corner drag).
    enum class Drag {
        None,
        Pending,
        Move,
        Band,
        Area
    };
    void EndBand(CToolView& view, bool apply);
    void EndMove(CToolView& view, bool apply);

    Drag m_drag = Drag::None;
    bool m_additive = false;
    std::size_t m_pressed = 0;
    // Where the press of the drag was: client point and layout point.
    QPoint m_downClient;
    QPoint m_downLayout;
    CAreaEditor m_areas;
    // What the highlight paints, kept from one paint to the next.
    CSelectedSymbols m_selected;
    // How far from its position (layout units) a symbol's highlight can
    // reach at a zoom.
    static int64_t HighlightReachUnits(int32_t unitsPerMetre, double zoom);
    struct Reach {
        double zoom = 0;
        int32_t unitsPerMetre = 0;
        int64_t units = 0;
    } m_reach;
};

} // namespace halvo
