#include "shell/rules/app_commands.h"

#include "shell/rules/command_ids.h"

namespace halvo {

bool UpdateAppCommand(CCmdUI& ui)
{
    if (ui.id != ID_FILE_NEW && ui.id != ID_FILE_OPEN)
        return false;
    ui.enabled = true;
    return true;
}

} // namespace halvo
