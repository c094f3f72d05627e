#include "tools/dialogs/area_dialog.h"

#include "model/document.h"
#include "model/lighting_tables.h"
#include "tools/dialogs/named_colours.h"

#include <algorithm>

namespace halvo::area_dialog {

Opening Open(const CDrawObj& area, Mode mode)
{
    Opening o;
    o.title = mode == Add ? QStringLiteral("エリア追加") : QStringLiteral("エリア編集");
    o.name = area.name;
    o.nameLimit = std::max<int>(kNameLimit, int(area.name.size()));
    if (mode == Edit) {
        const auto colours = NamedColours();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            if (SwapRedBlue(colours[i].colorRef) == area.colour) {
                o.colourIndex = int(i);
                break;
            }
        }
    }
    return o;
}

bool NameTaken(const CHalvoEditorDoc& doc, const CDrawObj& area, const QString& name)
{
    return std::any_of(doc.objects.begin(), doc.objects.end(),
                       [&](const auto& other) { return other.get() != &area && other->name == name; });
}

Outcome Accept(const CHalvoEditorDoc& doc, const CDrawObj& area, const QString& entered,
               uint32_t colorRef, const std::optional<RoomData>& room)
{
    Outcome out;
    if (entered.isEmpty()) {
        out.warning = QStringLiteral("エリア名を入力してください");
        return out;
    }
    if (entered != area.name && NameTaken(doc, area, entered)) {
        out.warning = QStringLiteral("Area[%1] has been already registered.").arg(entered);
        return out;
    }
    const uint32_t colour = SwapRedBlue(colorRef);
    if (room) {
        if (const QString problem = RoomDataProblem(*room); !problem.isEmpty()) {
            out.warning = problem;
            return out;
        }
    }
    out.answer = AreaAnswer{entered, colour, room};
    out.changed = entered != area.name || colour != area.colour || (room && room != doc.designData().room(area.name));
    return out;
}

void ApplyToNewArea(CHalvoEditorDoc& doc, CDrawObj& area, const AreaAnswer& answer)
{
    if (answer.name != area.name)
        doc.RenameObject(&area, answer.name);
    area.colour = answer.colour;
    // The room data joins the area's completion step, whose undo takes it
    // out with the area.
    if (answer.room) {
        DesignData data = doc.designData();
        data.setRoom(area.name, *answer.room);
        doc.setDesignData(data);
    }
}

} // namespace halvo::area_dialog
