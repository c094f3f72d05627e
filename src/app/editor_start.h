#pragma once

#include "shell/halvo_editor_app.h"

#include <functional>

class QTranslator;

namespace halvo {

// The editor speaks Japanese; Qt's own dialogs (file and folder choice)
// follow when the translations are installed. The translator must outlive
// the event loop.
void InstallQtTranslations(QTranslator& qtTexts);

// One run of the editor in the application object that exists: the pieces
// of the start begun ahead on threads of their own (the font database, the
// session bus), Qt's texts in Japanese, the editor's start with these
// options, then loop, which runs the event loop and returns its result, and
// the editor's end. A start that hands its files to an editor already
// running never calls loop. Returns the program's exit code. The editor's
// main() and the journeys start the editor this one way.
int RunEditor(const CHalvoEditorApp::Options& options, const std::function<int(CHalvoEditorApp&)>& loop);

} // namespace halvo
