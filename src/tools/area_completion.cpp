#include "tools/area_completion.h"

#include "model/document.h"
#include "tools/dialogs/area_dialog.h"
#include "tools/undo/edit_session.h"
#include "tools/tool_view.h"

namespace halvo {

void CompleteArea(CToolView& view, CDrawObj* area)
{
    CHalvoEditorDoc& doc = view.document();
    doc.SelectOnly(area);
    if (const std::optional<AreaAnswer> answer = view.AskNewArea(*area)) {
        area_dialog::ApplyToNewArea(doc, *area, *answer);
        view.editSession().CompleteArea(area);
    } else {
        doc.RemoveObject(area);
    }
}

} // namespace halvo
