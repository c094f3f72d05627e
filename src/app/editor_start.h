// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/halvo_editor_app.h"

#include <functional>

namespace halvo {

// One run of the editor in the application object that exists: the pieces
// of the start begun ahead on threads of their own (the font database, the
// session bus), the editor's start with these options (which puts the
// interface, Qt's own texts among it, in the language kept in the settings
// or the system's), then loop, which runs the event loop and returns its
// result, and the editor's end. A start that hands its files to an editor
// already running never calls loop. Returns the program's exit code. The
// editor's main() and the journeys start the editor this one way.
int RunEditor(const CHalvoEditorApp::Options& options, const std::function<int(CHalvoEditorApp&)>& loop);

} // namespace halvo
