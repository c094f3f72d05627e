// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/design_data.h"

#include <QPoint>
#include <QRegion>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class QMimeData;

namespace halvo {

class CDrawObj;
class CEditSession;
class CHalvoEditorDoc;
class CViewGeometry;
struct CViewEditState;

// Cursors the tools set over the layout.
enum class ToolCursor {
    Arrow,
    Cross,
    Pan,
    Move
};

// What the symbol palette gives every new symbol.
struct SymbolChoice {
    int32_t type = 0;
    uint32_t colour = 0x0000FFFF; // 0x00RRGGBB
    int32_t angle = 0;            // whole degrees, 0 to 359
    friend bool operator==(const SymbolChoice&, const SymbolChoice&) = default;
};

// A change the user made in the symbol palette: the field that changed.
struct ChoiceEdit {
    std::optional<int32_t> type = {};
    std::optional<uint32_t> colour = {}; // 0x00RRGGBB
    std::optional<int32_t> angle = {};
};

// The answer of the grid count dialog.
struct GridCount {
    int rows = 0;
    int columns = 0;
};

// The answer of the line count dialog: a count, or a spacing in millimetres
// (the way in by spacing when spacingMm > 0).
struct LineAnswer {
    int count = 0;
    int spacingMm = 0;
};

// The spacings and the distance to the walls of an area fill, millimetres;
// or, with toTarget, the fill that reaches the room's target illuminance.
struct AreaFillAnswer {
    int spacingXMm = 2400;
    int spacingYMm = 1800;
    int wallMm = 900;
    bool toTarget = false;
    friend bool operator==(const AreaFillAnswer&, const AreaFillAnswer&) = default;
};
// What filling to the target gives ("照度基準で配置"): the target, the number
// needed, the number placed and their average illuminance, the spacings
// chosen; or why there is no such fill.
struct TargetFillPreview {
    QString problem;
    double targetLux = 0;
    int64_t needed = 0;
    int64_t placed = 0;
    double averageLux = 0;
    int spacingXMm = 0;
    int spacingYMm = 0;
    int wallMm = 0;
};
// What the fill dialog shows before OK: how many symbols the answer places,
// or that it would place too many.
struct AreaFillPreview {
    int64_t count = 0;
    bool tooMany = false;
};
struct AreaFillRequest {
    QString areaName;
    std::function<AreaFillPreview(const AreaFillAnswer&)> preview;
    // The fill to the target, computed when first asked for.
    std::function<TargetFillPreview()> target;
};

// The name and colour (0x00RRGGBB) confirmed in the area dialog, and the
// room data of its second tab (none when the area has none and the tab was
// left as it opened).
struct AreaAnswer {
    QString name;
    uint32_t colour = 0x0000FFFF;
    std::optional<RoomData> room;
};

// What a tool sees of a layout view. The real view implements it; tests
// drive the tools through a fake. Dialogs are functions that return plain
// results (empty on Cancel).
class CToolView {
public:
    virtual ~CToolView() = default;

    virtual CHalvoEditorDoc& document() = 0;
    virtual CViewGeometry& viewGeometry() = 0;
    virtual CViewEditState& editState() = 0;
    // Every change that is to be undone goes through the session's verbs.
    virtual CEditSession& editSession() = 0;

    // ---- symbols ----------------------------------------------------------
    virtual SymbolChoice symbolChoice() const = 0;
    // Shows the view's symbol palette (made on first use).
    virtual void ShowPalette() = 0;
    // The grid count dialog: rows and columns of 1 to 100.
    virtual std::optional<GridCount> AskGridCount() = 0;
    // The line count dialog (a count of 1 to 100) with its second way in, a
    // spacing; countAt gives the count that a spacing (mm) yields on this
    // line, for the dialog to show.
    virtual std::optional<LineAnswer> AskLinePlacement(const std::function<int64_t(int)>& countAt) = 0;

    // ---- areas and scale --------------------------------------------------
    // The area dialog in add mode on a new area (the area itself is left
    // alone; empty on Cancel).
    virtual std::optional<AreaAnswer> AskNewArea(const CDrawObj& area) = 0;
    // The scale dialog for a reference line of lineUnits layout units (which
    // it shows, with the scale that each length gives): the length in whole
    // millimetres, or empty on Cancel.
    virtual std::optional<int> AskScaleLength(int64_t lineUnits) = 0;

    // ---- design aids --------------------------------------------------------
    // The area fill dialog ("エリア配置"); empty on Cancel.
    virtual std::optional<AreaFillAnswer> AskAreaFill(const AreaFillRequest& request) = 0;

    // ---- the window ---------------------------------------------------------
    virtual void SetToolCursor(ToolCursor cursor) = 0;
    // Repaints the whole view.
    virtual void Repaint() = 0;
    // Repaints only these parts of the layout (logical pixels); the rest of
    // the picture is kept.
    virtual void RepaintLogical(const QRegion& logical) = 0;
    // Mouse capture: the view keeps getting the mouse outside its window.
    virtual void SetCapture(bool capture) = 0;
    // The selection overlay: shows editState().coverRect (created on the
    // first call, which also marks editState().coverShown), and destroys it.
    virtual void UpdateCover() = 0;
    virtual void DestroyCover() = 0;
    // The geometry's scroll position and origin were moved by a pan: the
    // scroll bars follow.
    virtual void ScrollChanged() = 0;

    // ---- selection ----------------------------------------------------------
    // editState().selection changed (or its move preview did): the highlight
    // and the status bar's count follow.
    virtual void SelectionChanged() = 0;
    // The clipboard: what it holds now (null when empty), and new content
    // (the view takes it).
    virtual const QMimeData* clipboardData() = 0;
    virtual void SetClipboardData(QMimeData* data) = 0;
    // The mouse's client point while it is over the view.
    virtual std::optional<QPoint> cursorPosition() = 0;
    // Tells the user why a command did nothing (a warning box).
    virtual void ShowRefusal(const QString& message) = 0;

    // ---- status -----------------------------------------------------------
    // A short notice of what an action did (or why it did nothing), shown
    // for a few seconds in the status bar.
    virtual void ShowStatus(const QString& text) { (void)text; }
};

// The notices of the tools.
QString DeletedSymbolsText(std::size_t count); // "3 個のシンボルを削除しました"
QString ClickInsideAreaText();                 // "エリアの中をクリックしてください"
QString ScaleLineWithoutLengthText();          // a reference line of no length

} // namespace halvo
