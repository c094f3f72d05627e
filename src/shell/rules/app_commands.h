// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/rules/command_route.h"

namespace halvo {

// The application handles the standard new and open commands by doing nothing.
bool UpdateAppCommand(CCmdUI& ui);

} // namespace halvo
