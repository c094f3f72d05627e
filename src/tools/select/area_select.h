// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/select/area_edit.h"

#include <QPoint>
#include <Qt>

#include <cstddef>
#include <vector>

class QPainter;
class QRegion;

namespace halvo {

class CDrawObj;
class CHalvoEditorDoc;
class CToolView;

// The selected areas of a document: the objects whose selected flag is set,
// in list order.
std::vector<CDrawObj*> SelectedAreas(const CHalvoEditorDoc& doc);
// Makes exactly these areas selected; true when that changed anything. The
// views repaint and the area list follows (areaSelectionChanged).
bool SelectAreas(CHalvoEditorDoc& doc, const std::vector<CDrawObj*>& areas);

// The move of an arrow key in the selection mode: 1 layout unit, with
// Shift 10; (0, 0) for any other key.
QPoint ArrowStep(int key, Qt::KeyboardModifiers modifiers);

// The area half of the selection tool: picks areas by their edges and
// insides, moves them (with the symbols inside when "シンボルも移動" is on),
// drags their corners, adds and removes corners, and copies, cuts, pastes
// and duplicates them. The selection tool hands it the presses that no
// symbol took and the keys; each edit is one step of the edit session.
class CAreaEditor {
public:
    // A press on a handle of a selected area starts a corner drag.
    bool PressHandle(CToolView& view, unsigned flags, QPoint client);
    // A press on an area's edge or inside selects it (Shift: adds or
    // removes it) and may start a move.
    bool PressArea(CToolView& view, unsigned flags, QPoint client);
    bool dragging() const { return m_drag != Drag::None; }
    void Move(CToolView& view, unsigned flags, QPoint client);
    void Release(CToolView& view, unsigned flags, QPoint client);
    // Ends a drag without applying it.
    void Cancel(CToolView& view);
    // A double click on an edge of a selected outline adds a corner there.
    bool DoubleClick(CToolView& view, unsigned flags, QPoint client);
    // Arrows (1 unit, Shift 10), Delete, Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+D
    // while areas are selected (Ctrl+V while the clipboard holds areas).
    bool Key(CToolView& view, int key, Qt::KeyboardModifiers modifiers);

    // The handles of the selected areas (the clicked corner filled), or
    // while a drag is under way the shapes it would give them.
    void PaintOverlay(CToolView& view, QPainter& painter, const QRegion& region);

    // Shows the selected areas moved by delta until the drag ends (also
    // while the selected symbols are dragged); ClearPreview ends it.
    void PreviewMove(CToolView& view, QPoint delta);
    void ClearPreview(CToolView& view);

    // The same actions, for keys and commands.
    void MoveSelection(CToolView& view, QPoint delta, const QString& text);
    // False (and the user told why) when a paste could not take the copy back.
    bool Copy(CToolView& view);
    void Cut(CToolView& view);
    bool Paste(CToolView& view);
    void Duplicate(CToolView& view);
    void DeleteSelection(CToolView& view);
    // The selected corner removed from its outline (at least three stay).
    bool RemoveCorner(CToolView& view);

    // The offset of a copy pasted where the original still lies.
    static constexpr int kPasteOffset = 20;

private:
    enum class Drag {
        None,
        Pending,
        Move,
        Handle
    };
    QPoint Snapped(CToolView& view, QPoint p) const;
    QPoint MoveDelta(CToolView& view, QPoint client) const;
    std::vector<AreaGeometry> HandlePreview(CToolView& view, QPoint client) const;
    void PasteGroup(CToolView& view, struct AreaGroup group);

    Drag m_drag = Drag::None;
    QPoint m_downClient;
    QPoint m_downLayout;
    CDrawObj* m_pressed = nullptr;
    std::size_t m_handle = 0;
    bool m_keepRatio = false;
};

} // namespace halvo
