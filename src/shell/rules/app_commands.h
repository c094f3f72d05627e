#pragma once

#include "shell/rules/command_route.h"

namespace halvo {

// The application handles the standard new and open commands by doing nothing.
bool UpdateAppCommand(CCmdUI& ui);

} // namespace halvo
