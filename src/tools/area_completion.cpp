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
        // Nothing of it is left: the layout is as it was before the area
        // was started, its number free again.
        view.editSession().AbandonArea(area);
    }
}

} // namespace halvo
