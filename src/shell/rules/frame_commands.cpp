#include "shell/rules/frame_commands.h"

#include "model/document.h"
#include "shell/rules/command_ids.h"

namespace halvo {

bool UpdateFrameCommand(CCmdUI& ui, const FrameCommandContext& ctx)
{
    switch (ui.id) {
    case ID_LAYOUT_NEW:
    case ID_LAYOUT_OPEN:
        ui.enabled = true;
        return true;
    case ID_LAYOUT_CLOSE:
    case ID_LAYOUT_EXPORT:
    case ID_LAYOUT_PRINT:
    case ID_LAYOUT_PDF:
        ui.enabled = ctx.activeDocument != nullptr;
        return true;
    case ID_LAYOUT_SAVE:
        ui.enabled = ctx.activeDocument && ctx.activeDocument->IsModified();
        return true;
    case ID_LAYOUT_MENU:
        ui.enabled = !(ctx.activeView && LayoutMenuBlocked(*ctx.activeView));
        return true;
    case ID_VIEW_AREA_LIST:
        ui.enabled = true;
        ui.checked = ctx.paneVisible;
        return true;
    case ID_STATUSBAR_ZOOM_SLIDER:
        ui.enabled = ctx.hasActiveChild;
        return true;
    default:
        if (ui.id >= ID_VIEW_APPLOOK_FIRST && ui.id <= ID_VIEW_APPLOOK_LAST) {
            ui.enabled = true;
            ui.checked = ui.id == ctx.appLook;
            return true;
        }
        return false;
    }
}

} // namespace halvo
