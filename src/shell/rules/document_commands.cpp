#include "shell/rules/document_commands.h"

#include "model/document.h"
#include "shell/rules/command_ids.h"

namespace halvo {

bool ToggleDisplayFlag(int id, CHalvoEditorDoc& doc)
{
    int32_t* flag = nullptr;
    switch (id) {
    case ID_VIEW_GRID:
        flag = &doc.gridVisible;
        break;
    case ID_VIEW_SNAP:
        flag = &doc.showSnapMarks;
        break;
    case ID_VIEW_ILLUMINANCE:
        flag = &doc.showIlluminance;
        break;
    case ID_VIEW_AREA_NAMES:
        flag = &doc.showAreaNames;
        break;
    case ID_VIEW_BACKGROUND:
        flag = &doc.showBackground;
        break;
    default:
        return false;
    }
    *flag = *flag == 0 ? 1 : 0;
    return true;
}

bool UpdateDocumentCommand(CCmdUI& ui, const CHalvoEditorDoc&)
{
    if (ui.id != ID_FILE_SAVE)
        return false;
    ui.enabled = true;
    return true;
}

} // namespace halvo
