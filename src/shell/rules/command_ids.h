// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numeric command identifiers of the editor. The frame owns one QAction per
// id; the ribbon, the status bar and the shortcuts reach commands through
// them, and the update rules of command_route.h are keyed by them.

#include "drawing/view_geometry.h"

#include <cstddef>
#include <iterator>

namespace halvo {

// Window commands.
constexpr int ID_WINDOW_MANAGER = 131; // window list dialog ("&Windows...")

// Application looks (look menu and the stored "ApplicationLook").
constexpr int ID_VIEW_APPLOOK_LEGACY_1 = 210; // older look, only read from a stored setting
constexpr int ID_VIEW_APPLOOK_LEGACY_2 = 211; // older look, only read from a stored setting
constexpr int ID_VIEW_APPLOOK_LEGACY_3 = 212; // older look, only read from a stored setting
constexpr int ID_VIEW_APPLOOK_LEGACY_4 = 213; // older look, only read from a stored setting
constexpr int ID_VIEW_APPLOOK_LEGACY_5 = 214; // older look, only read from a stored setting
constexpr int ID_VIEW_APPLOOK_BLUE = 215;     // "&Blue Style" (default look)
constexpr int ID_VIEW_APPLOOK_BLACK = 216;    // "B&lack Style"
constexpr int ID_VIEW_APPLOOK_SILVER = 217;   // "&Silver Style"
constexpr int ID_VIEW_APPLOOK_AQUA = 218;     // "&Aqua Style"
constexpr int ID_VIEW_APPLOOK_FIRST = 210;    // lowest look id
constexpr int ID_VIEW_APPLOOK_LAST = 218;     // highest look id

// Status bar elements.
constexpr int ID_STATUSBAR_PANE_VERSION = 314; // "< バージョン 1.2.2 >" pane
constexpr int ID_STATUSBAR_PANE_X = 315;       // cursor x pane
constexpr int ID_STATUSBAR_PANE_Y = 316;       // cursor y pane
constexpr int ID_STATUSBAR_PANE_ZOOM = 317;    // zoom text pane
constexpr int ID_STATUSBAR_ZOOM_SLIDER = 319;  // zoom slider (on while a child window is active)

// Area list pane.
constexpr int ID_AREA_TREE = 320;           // tree control inside the area list pane
constexpr int ID_VIEW_AREA_LIST = 321;      // "エリアリスト": show/hide the area list pane
constexpr int ID_AREA_EDIT = 32825;         // area pane toolbar: edit the selected area
constexpr int ID_AREA_DELETE = 32908;       // area pane toolbar: delete the selected area
constexpr int ID_VIEW_FIXTURE_LIST = 32911; // "器具リスト": show/hide the fixture schedule pane

// Layout commands (drop-down of "レイアウト").
constexpr int ID_LAYOUT_MENU = 32794;   // "レイアウト": only opens its drop-down
constexpr int ID_LAYOUT_NEW = 32791;    // "新規作成": new layout
constexpr int ID_LAYOUT_OPEN = 32783;   // "開く": open layout
constexpr int ID_LAYOUT_CLOSE = 32793;  // "閉じる": close the active layout
constexpr int ID_LAYOUT_SAVE = 32792;   // "保存": save the active layout
constexpr int ID_LAYOUT_EXPORT = 32840; // "出力": export the active layout
constexpr int ID_LAYOUT_PRINT = 32930;  // "印刷": print the active layout's plan sheet
constexpr int ID_LAYOUT_PDF = 32931;    // "PDF出力": the plan sheet as a PDF file

// Editing modes.
constexpr int ID_MODE_DEFAULT = 32807; // "デフォルト": mode 1
constexpr int ID_MODE_SYMBOL = 32808;  // "シンボル": mode 2, shows the symbol palette
constexpr int ID_MODE_AREA = 32809;    // "エリア": mode 3
constexpr int ID_MODE_SCALE = 32829;   // "スケール": mode 4
constexpr int ID_MODE_SELECT = 32850;  // "選択": mode 5, selects placed symbols

// Symbol placement (symbol mode).
constexpr int ID_PLACE_SINGLE = 32835; // "単体配置": placement 1
constexpr int ID_PLACE_LINE = 32836;   // "直線配置": placement 2
constexpr int ID_PLACE_GRID = 32837;   // "格子配置": placement 3
constexpr int ID_PLACE_DELETE = 32838; // "削除": placement 4
constexpr int ID_PLACE_AREA = 32910;   // "エリア配置": placement 5, fills the clicked area

// Selection mode checks.
constexpr int ID_SELECT_MOVE_SYMBOLS = 32945; // "シンボルも移動": symbols inside a moved area go with it
constexpr int ID_SELECT_TAKE_SYMBOLS = 32946; // "シンボル選択": clicks and the rubber band take symbols
constexpr int ID_SELECT_TAKE_AREAS = 32947;   // "エリア選択": clicks and the rubber band take areas

// Area tools (area mode).
constexpr int ID_AREA_LINE = 32820;   // "直線": area tool 1
constexpr int ID_AREA_LINE90 = 32821; // "垂直、水平線": area tool 2
constexpr int ID_AREA_ARC = 32822;    // "円弧": area tool 3
constexpr int ID_AREA_RECT = 32823;   // "四角": area tool 4

// Escape key: cancels the pending area outline.
constexpr int ID_ESCAPE = 32841; // Esc accelerator

// Display toggles and setup.
constexpr int ID_VIEW_BACKGROUND = 32830;  // "イメージ": background image on/off
constexpr int ID_VIEW_GRID = 32769;        // "グリッド": grid on/off
constexpr int ID_VIEW_SNAP = 32844;        // "スナップ": snap marks on/off
constexpr int ID_VIEW_AREA_NAMES = 32915;  // "エリア名": each area's name drawn at it, off at the start
constexpr int ID_VIEW_ILLUMINANCE = 32925; // "照度": the illuminance plan on/off
constexpr int ID_GRID_SETTINGS = 32831;    // "グリッド" in "セットアップ": grid settings dialog
constexpr int ID_FIXTURE_DATA = 32912;     // "器具データ" in "セットアップ": lighting data per symbol type
constexpr int ID_ROOM_TYPES = 32913;       // "照度基準" in "セットアップ": the table of room types

// Zoom. The view's geometry runs them by these numbers and holds them itself
// (the drawing layer sees nothing of this header).
constexpr int ID_ZOOM_IN = CViewGeometry::kZoomInCommand;   // 32797 "拡大": zoom step up
constexpr int ID_ZOOM_OUT = CViewGeometry::kZoomOutCommand; // 32803 "縮小": zoom step down
constexpr int ID_ZOOM_100 = CViewGeometry::kZoom100Command; // 32800 "標準", also the status bar's 100 % button
constexpr int ID_ZOOM_FIT = CViewGeometry::kZoomFitCommand; // 32914 "全体表示": the whole layout in the view, Ctrl+9

// Standard file commands (keyboard accelerators).
constexpr int ID_FILE_NEW = 57600;  // Ctrl+N: does nothing
constexpr int ID_FILE_OPEN = 57601; // Ctrl+O: does nothing
constexpr int ID_FILE_SAVE = 57603; // Ctrl+S: standard save of the active document

// Undo and redo of the active layout's edits (quick-access strip and keys).
constexpr int ID_EDIT_UNDO = 57643; // Ctrl+Z
constexpr int ID_EDIT_REDO = 57644; // Ctrl+Y, Ctrl+Shift+Z

// Every command that the frame gives an action, in no particular order.
inline constexpr int kAllCommandIds[] = {
    ID_VIEW_APPLOOK_LEGACY_1,
    ID_VIEW_APPLOOK_LEGACY_2,
    ID_VIEW_APPLOOK_LEGACY_3,
    ID_VIEW_APPLOOK_LEGACY_4,
    ID_VIEW_APPLOOK_LEGACY_5,
    ID_VIEW_APPLOOK_BLUE,
    ID_VIEW_APPLOOK_BLACK,
    ID_VIEW_APPLOOK_SILVER,
    ID_VIEW_APPLOOK_AQUA,
    ID_STATUSBAR_ZOOM_SLIDER,
    ID_VIEW_AREA_LIST,
    ID_LAYOUT_MENU,
    ID_LAYOUT_NEW,
    ID_LAYOUT_OPEN,
    ID_LAYOUT_CLOSE,
    ID_LAYOUT_SAVE,
    ID_LAYOUT_EXPORT,
    ID_LAYOUT_PRINT,
    ID_LAYOUT_PDF,
    ID_MODE_DEFAULT,
    ID_MODE_SYMBOL,
    ID_MODE_AREA,
    ID_MODE_SCALE,
    ID_MODE_SELECT,
    ID_PLACE_SINGLE,
    ID_PLACE_LINE,
    ID_PLACE_GRID,
    ID_PLACE_DELETE,
    ID_PLACE_AREA,
    ID_VIEW_FIXTURE_LIST,
    ID_AREA_LINE,
    ID_AREA_LINE90,
    ID_AREA_ARC,
    ID_AREA_RECT,
    ID_SELECT_MOVE_SYMBOLS,
    ID_SELECT_TAKE_SYMBOLS,
    ID_SELECT_TAKE_AREAS,
    ID_ESCAPE,
    ID_VIEW_BACKGROUND,
    ID_VIEW_GRID,
    ID_VIEW_SNAP,
    ID_VIEW_AREA_NAMES,
    ID_VIEW_ILLUMINANCE,
    ID_GRID_SETTINGS,
    ID_FIXTURE_DATA,
    ID_ROOM_TYPES,
    ID_ZOOM_IN,
    ID_ZOOM_OUT,
    ID_ZOOM_100,
    ID_ZOOM_FIT,
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
};

// No two commands share a number (two branches that each took the next free
// one would otherwise meet only at run time).
constexpr bool CommandIdsDistinct()
{
    for (std::size_t i = 0; i < std::size(kAllCommandIds); ++i)
        for (std::size_t j = i + 1; j < std::size(kAllCommandIds); ++j)
            if (kAllCommandIds[i] == kAllCommandIds[j])
                return false;
    return true;
}
static_assert(CommandIdsDistinct(), "two commands share a number");

} // namespace halvo
