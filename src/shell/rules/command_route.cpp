#include "shell/rules/command_route.h"

namespace halvo {

CCmdUI EvaluateCommandState(int id, std::span<CCommandTarget* const> route)
{
    CCmdUI ui;
    ui.id = id;
    for (CCommandTarget* target : route) {
        if (!target)
            continue;
        CCmdUI probe = ui;
        if (target->OnUpdateCommand(probe))
            return probe;
    }
    ui.enabled = false;
    return ui;
}

bool RouteCommand(int id, std::span<CCommandTarget* const> route)
{
    for (CCommandTarget* target : route) {
        if (target && target->OnCommand(id))
            return true;
    }
    return false;
}

} // namespace halvo
