// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/rules/command_route.h"
#include "tools/edit_state.h"

namespace halvo {

class CHalvoEditorDoc;

// Update rules of the layout view: zoom, display toggles, modes, placements,
// area tools. False when the view does not handle ui.id.
bool UpdateViewCommand(CCmdUI& ui, const CHalvoEditorDoc& doc, const CViewEditState& s);

// What a mode command asks of the view's symbol palette.
enum class PaletteRequest {
    None,
    Show,
    HideIfShown
};

// Carries out a mode, placement or area-tool command on the editing state and
// the current tool code shared by all views (the tool registry's
// currentShape). False when id is none of them.
bool ApplyEditCommand(int id, CViewEditState& s, int32_t& currentShape,
                      PaletteRequest* palette = nullptr);

// Undo and redo of the view's document: enabled when the stack has a step
// to take and no two-click operation is pending. False for any other id.
bool UpdateUndoCommand(CCmdUI& ui, const CViewEditState& s, bool canUndo, bool canRedo);

} // namespace halvo
