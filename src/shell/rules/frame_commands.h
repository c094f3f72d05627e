#pragma once

#include "shell/rules/command_route.h"
#include "tools/edit_state.h"

namespace halvo {

class CHalvoEditorDoc;

// What the main frame's update rules look at.
struct FrameCommandContext {
    bool hasActiveChild = false;
    const CHalvoEditorDoc* activeDocument = nullptr;
    const CViewEditState* activeView = nullptr;
    bool paneVisible = false;
    int appLook = 215;
};
bool UpdateFrameCommand(CCmdUI& ui, const FrameCommandContext& ctx);

} // namespace halvo
