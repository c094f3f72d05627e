#pragma once

#include "shell/rules/command_route.h"

namespace halvo {

class CHalvoEditorDoc;

// Toggles a display flag of the document (0 becomes 1, anything else 0).
// False when id is no display toggle.
bool ToggleDisplayFlag(int id, CHalvoEditorDoc& doc);

// The document handles the keyboard's standard save.
bool UpdateDocumentCommand(CCmdUI& ui, const CHalvoEditorDoc& doc);

} // namespace halvo
