#pragma once

#include "tools/edit_state.h"

#include <span>

namespace halvo {

class CHalvoEditorDoc;

// The state that an update handler gives a command's ribbon element.
struct CCmdUI {
    int id = 0;
    bool enabled = true;
    bool checked = false; // tick of a check box, or the chosen mark of a radio group
};

// One object of the command route: it has a table of commands it handles.
class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;
    // True when ui.id is in this object's table; ui then holds its state.
    virtual bool OnUpdateCommand(CCmdUI& ui) = 0;
    // True when this object handled the command.
    virtual bool OnCommand(int id) = 0;
};

// The state of a command along the route (active view, its document, the main
// frame, the application, in this order): the first object that handles it
// decides; a command that no object handles is disabled.
CCmdUI EvaluateCommandState(int id, std::span<CCommandTarget* const> route);
// Hands the command to the first object of the route that handles it.
bool RouteCommand(int id, std::span<CCommandTarget* const> route);

// Update rules of the layout view: zoom, display toggles, modes, placements,
// area tools. False when the view does not handle ui.id.
bool UpdateViewCommand(CCmdUI& ui, const CHalvoEditorDoc& doc, const CViewEditState& s);

// What a mode command asks of the view's symbol palette.
enum class PaletteRequest { None, Show, HideIfShown };

// Carries out a mode, placement or area-tool command on the editing state and
// the current tool code shared by all views (the tool registry's
// currentShape). False when id is none of them.
bool ApplyEditCommand(int id, CViewEditState& s, int32_t& currentShape,
                      PaletteRequest* palette = nullptr);

// Undo and redo of the view's document: enabled when the stack has a step
// to take and no two-click operation is pending. False for any other id.
bool UpdateUndoCommand(CCmdUI& ui, const CViewEditState& s, bool canUndo, bool canRedo);

// Toggles a display flag of the document (0 becomes 1, anything else 0).
// False when id is no display toggle.
bool ToggleDisplayFlag(int id, CHalvoEditorDoc& doc);

// The document handles the keyboard's standard save.
bool UpdateDocumentCommand(CCmdUI& ui, const CHalvoEditorDoc& doc);

// What the main frame's update rules look at.
struct FrameCommandContext {
    bool hasActiveChild = false;
    const CHalvoEditorDoc* activeDocument = nullptr;
    const CViewEditState* activeView = nullptr;
    bool paneVisible = false;
    int appLook = 215;
};
bool UpdateFrameCommand(CCmdUI& ui, const FrameCommandContext& ctx);

// The application handles the standard new and open commands by doing nothing.
bool UpdateAppCommand(CCmdUI& ui);

} // namespace halvo
