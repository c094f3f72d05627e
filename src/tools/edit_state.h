// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"
#include "tools/select/area_edit.h"
#include "tools/select/symbol_selection.h"

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvo {

class CDrawObj;

// Editing modes of a view.
enum EditMode : int32_t {
    kModeDefault = 1,
    kModeSymbol = 2,
    kModeArea = 3,
    kModeScale = 4
};
// The selection mode: select, move, copy, rotate and retype placed symbols.
constexpr int32_t kModeSelect = 5;
// The code of its tool, the last of the seven the registry makes.
constexpr int32_t kSymbolSelectShape = 6;
// Area tools of the area mode.
enum AreaTool : int32_t {
    kAreaLine = 1,
    kAreaLine90 = 2,
    kAreaArc = 3,
    kAreaRect = 4
};
// Placement modes of the symbol mode.
enum PlacementMode : int32_t {
    kPlaceSingle = 1,
    kPlaceLine = 2,
    kPlaceGrid = 3,
    kPlaceDelete = 4,
    kPlaceArea = 5, // fills the clicked area on a grid
};

// The editing state every view keeps. Pending objects belong to the
// document's object list; the view only points at them.
struct CViewEditState {
    int32_t mode = kModeDefault;
    int32_t areaTool = kAreaLine;
    int32_t placement = kPlaceLine;
    int32_t drawing = 0;
    // First point of a two-click operation: layout units for the scale,
    // rectangle and line tools; client point for the grid and delete rectangles.
    QPoint startPoint;
    CDrawObj* pendingScale = nullptr;
    CDrawObj* pendingRect = nullptr;
    CDrawObj* pendingLine = nullptr;
    CDrawObj* pendingGuide = nullptr;
    // The rectangle last given to the selection overlay: topLeft() is the
    // down point and bottomRight() the current point, client coordinates, not
    // normalised (read them with topLeft()/bottomRight() only).
    QRect coverRect{QPoint(0, 0), QPoint(0, 0)};
    bool coverShown = false; // the grid/delete selection overlay exists
    int32_t panning = 0;
    int32_t leftDown = 0;

    // ---- selection
    // The symbols selected in the selection mode; not part of the document.
    CSymbolSelection selection;
    // Turns of the selection made one after another: the records before the
    // first, the records the last one gave and how many quarter turns those
    // are. Every turn of the run is made from the records before the first,
    // so that rounding never builds up.
    struct TurnRun {
        std::vector<std::size_t> indices;
        std::vector<CItem_Symbol> original;
        std::vector<CItem_Symbol> turned;
        int quarters = 0;
    };
    TurnRun turns;

    // ---- areas in the selection mode (the selected areas are the
    // document's objects whose selected flag is set)
    // The shapes the areas being dragged would take, shown over the picture
    // until the drag ends.
    std::vector<AreaGeometry> areaPreview;
    // The corner last clicked on a selected outline, which Delete removes.
    CDrawObj* cornerArea = nullptr;
    QPoint corner;
    // "シンボルも移動": symbols inside a moved area move with it.
    bool moveSymbolsWithAreas = true;
    // What clicks and the rubber band take: symbols, areas or both.
    bool selectSymbols = true;
    bool selectAreas = true;
};

// The drawing-shape code of the tool that the view's mode selects.
int32_t DeriveCurrentShape(const CViewEditState& s);

// "レイアウト" is disabled while a view is in the middle of a two-click
// operation that its mode cannot leave.
bool LayoutMenuBlocked(const CViewEditState& s);

// An object left the document while the view may point at it as pending
// (an area deleted from the area list while it is drawn, for instance): the
// view forgets it and its two-click operation ends, so that no pending
// pointer ever dangles. True when it was pending.
bool ForgetPendingObject(CViewEditState& s, const CDrawObj* gone);
// Whether the view points at the object as pending (outline, rectangle,
// reference line or guide).
bool IsPendingObject(const CViewEditState& s, const CDrawObj* obj);

// Lets the document ask whether an object is pending in this state, so that
// saving and exporting leave it out. The state must stay until the document
// is told otherwise (SetPendingTest({})).
void ReportPendingObjects(CHalvoEditorDoc& doc, const CViewEditState& s);

// Undo and redo wait while a two-click operation is pending, so that no
// pending object is ever left dangling.
bool UndoBlocked(const CViewEditState& s);

} // namespace halvo
