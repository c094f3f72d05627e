#pragma once

#include <span>

namespace halvo {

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
// decides; a command that no object handles is disabled. The update rules of
// each owner live beside this file: view_commands.h, document_commands.h,
// frame_commands.h and app_commands.h.
CCmdUI EvaluateCommandState(int id, std::span<CCommandTarget* const> route);
// Hands the command to the first object of the route that handles it.
bool RouteCommand(int id, std::span<CCommandTarget* const> route);

} // namespace halvo
