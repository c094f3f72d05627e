#pragma once

// The command identifiers live with the update rules; the widgets include
// them from here.
#include "tools/command_ids.h"
