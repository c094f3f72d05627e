#include "shell/rules/view_commands.h"

#include "model/document.h"
#include "model/draw_obj.h"
#include "shell/rules/command_ids.h"

namespace halvo {

bool UpdateViewCommand(CCmdUI& ui, const CHalvoEditorDoc& doc, const CViewEditState& s)
{
    const bool drawing = s.drawing == 1;
    switch (ui.id) {
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_100:
    case ID_ZOOM_FIT:
    case ID_ESCAPE:
    case ID_GRID_SETTINGS:
        ui.enabled = true;
        return true;
    case ID_VIEW_GRID:
        ui.checked = doc.gridVisible != 0;
        return true;
    case ID_VIEW_SNAP:
        ui.checked = doc.showSnapMarks != 0;
        return true;
    case ID_VIEW_AREA_NAMES:
        ui.checked = doc.showAreaNames != 0;
        return true;
    case ID_VIEW_ILLUMINANCE:
        ui.enabled = true;
        ui.checked = doc.showIlluminance != 0;
        return true;
    case ID_VIEW_BACKGROUND: {
        // Only a layout with a background image offers the toggle. It stays
        // enabled while the image is hidden, so that it can be shown again.
        const bool hasImage = doc.layout && !doc.layout->imagePath.isEmpty();
        ui.enabled = hasImage;
        ui.checked = hasImage && doc.showBackground != 0;
        return true;
    }
    case ID_MODE_DEFAULT:
        ui.enabled = !(drawing && (s.pendingRect || s.pendingLine || s.pendingScale ||
                                   s.mode == kModeSymbol));
        ui.checked = s.mode == kModeDefault;
        return true;
    case ID_MODE_SYMBOL:
        ui.enabled = !(drawing && (s.pendingRect || s.pendingLine || s.pendingScale));
        ui.checked = s.mode == kModeSymbol;
        return true;
    case ID_MODE_SCALE:
        ui.enabled =
            !(drawing && (s.pendingRect || s.pendingLine || s.mode == kModeSymbol));
        ui.checked = s.mode == kModeScale;
        return true;
    case ID_MODE_AREA:
        ui.enabled = !(drawing && (s.mode == kModeSymbol || s.pendingScale));
        ui.checked = s.mode == kModeArea;
        return true;
    case ID_MODE_SELECT:
        // Like the other modes, it waits for a pending two-click operation.
        ui.enabled = !drawing;
        ui.checked = s.mode == kModeSelect;
        return true;
    case ID_PLACE_SINGLE:
        ui.enabled = !((drawing && s.pendingGuide) || s.coverShown) &&
                     s.mode == kModeSymbol;
        ui.checked = s.placement == kPlaceSingle;
        return true;
    case ID_PLACE_AREA:
        ui.enabled = !((drawing && s.pendingGuide) || s.coverShown) && s.mode == kModeSymbol;
        ui.checked = s.placement == kPlaceArea;
        return true;
    case ID_PLACE_LINE:
        ui.enabled = !s.coverShown && s.mode == kModeSymbol;
        ui.checked = s.placement == kPlaceLine;
        return true;
    case ID_PLACE_GRID:
    case ID_PLACE_DELETE: {
        const int32_t own = ui.id == ID_PLACE_GRID ? kPlaceGrid : kPlaceDelete;
        ui.enabled = !((drawing && s.pendingGuide) || (s.coverShown && s.placement != own)) &&
                     s.mode == kModeSymbol;
        ui.checked = s.placement == own;
        return true;
    }
    case ID_AREA_LINE:
    case ID_AREA_LINE90:
    case ID_AREA_ARC:
        ui.enabled = !(drawing && s.pendingRect) && s.mode == kModeArea;
        ui.checked = s.areaTool == ui.id - ID_AREA_LINE + 1;
        return true;
    case ID_AREA_RECT:
        ui.enabled = !(drawing && s.pendingLine) && s.mode == kModeArea;
        ui.checked = s.areaTool == kAreaRect;
        return true;
    case ID_SELECT_MOVE_SYMBOLS:
        ui.enabled = s.mode == kModeSelect;
        ui.checked = s.moveSymbolsWithAreas;
        return true;
    case ID_SELECT_TAKE_SYMBOLS:
        ui.enabled = s.mode == kModeSelect;
        ui.checked = s.selectSymbols;
        return true;
    case ID_SELECT_TAKE_AREAS:
        ui.enabled = s.mode == kModeSelect;
        ui.checked = s.selectAreas;
        return true;
    default:
        return false;
    }
}

bool UpdateUndoCommand(CCmdUI& ui, const CViewEditState& s, bool canUndo, bool canRedo)
{
    if (ui.id != ID_EDIT_UNDO && ui.id != ID_EDIT_REDO)
        return false;
    ui.enabled = (ui.id == ID_EDIT_UNDO ? canUndo : canRedo) && !UndoBlocked(s);
    return true;
}

bool ApplyEditCommand(int id, CViewEditState& s, int32_t& shape, PaletteRequest* palette)
{
    PaletteRequest request = PaletteRequest::None;
    // Leaving the selection mode drops its selection.
    const bool modeCommand = id == ID_MODE_DEFAULT || id == ID_MODE_SYMBOL || id == ID_MODE_SCALE ||
                             id == ID_MODE_AREA;
    if (modeCommand && s.mode == kModeSelect) {
        s.selection.Clear();
        s.selection.moving = false;
        request = PaletteRequest::HideIfShown;
    }
    switch (id) {
    case ID_MODE_DEFAULT:
        if (s.mode == kModeSymbol)
            request = PaletteRequest::HideIfShown;
        shape = DrawShape::selection;
        s.mode = kModeDefault;
        break;
    case ID_MODE_SYMBOL:
        request = PaletteRequest::Show;
        s.mode = kModeSymbol;
        shape = DrawShape::symbol;
        break;
    case ID_MODE_SCALE:
        if (s.mode == kModeSymbol)
            request = PaletteRequest::HideIfShown;
        shape = DrawShape::scale;
        s.mode = kModeScale;
        break;
    case ID_MODE_AREA:
        if (s.mode == kModeSymbol)
            request = PaletteRequest::HideIfShown;
        s.mode = kModeArea;
        shape = DeriveCurrentShape(s);
        break;
    case ID_MODE_SELECT:
        // An open palette stays: in this mode it edits the selected symbols.
        s.mode = kModeSelect;
        shape = kSymbolSelectShape;
        break;
    case ID_PLACE_SINGLE:
        s.placement = kPlaceSingle;
        break;
    case ID_PLACE_LINE:
        s.placement = kPlaceLine;
        shape = DrawShape::symbol;
        break;
    case ID_PLACE_GRID:
        s.placement = kPlaceGrid;
        break;
    case ID_PLACE_DELETE:
        s.placement = kPlaceDelete;
        break;
    case ID_PLACE_AREA:
        s.placement = kPlaceArea;
        break;
    case ID_AREA_LINE:
    case ID_AREA_LINE90:
    case ID_AREA_ARC:
        s.areaTool = id - ID_AREA_LINE + 1;
        shape = DrawShape::line;
        break;
    case ID_AREA_RECT:
        s.areaTool = kAreaRect;
        shape = DrawShape::rect;
        break;
    case ID_SELECT_MOVE_SYMBOLS:
        s.moveSymbolsWithAreas = !s.moveSymbolsWithAreas;
        break;
    // One of the two kinds stays taken: turning off the last one turns on
    // the other.
    case ID_SELECT_TAKE_SYMBOLS:
        s.selectSymbols = !s.selectSymbols;
        s.selectAreas = s.selectAreas || !s.selectSymbols;
        break;
    case ID_SELECT_TAKE_AREAS:
        s.selectAreas = !s.selectAreas;
        s.selectSymbols = s.selectSymbols || !s.selectAreas;
        break;
    default:
        return false;
    }
    if (palette)
        *palette = request;
    return true;
}

} // namespace halvo
