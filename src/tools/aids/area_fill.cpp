#include "tools/aids/area_fill.h"

#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "model/document.h"
#include "model/spacing_placement.h"
#include "tools/undo/edit_session.h"
#include "tools/aids/symbol_place.h"
#include "tools/tool_view.h"

namespace halvo {

namespace {

FillResult Fill(const CAreaShape& shape, const AreaFillAnswer& a, int32_t unitsPerMetre)
{
    return FillPoints(shape, MillimetresToUnits(a.spacingXMm, unitsPerMetre),
                      MillimetresToUnits(a.spacingYMm, unitsPerMetre), MillimetresToUnits(a.wallMm, unitsPerMetre));
}

} // namespace

void FillAreaAt(CToolView& view, QPoint layoutPoint)
{
    CHalvoEditorDoc& doc = view.document();
    const int index = AreaAt(doc, layoutPoint);
    if (index < 0) {
        view.ShowStatus(ClickInsideAreaText());
        return;
    }
    const std::optional<CAreaShape> shape = CAreaShape::Of(*doc.objects[std::size_t(index)]);
    if (!shape)
        return;
    const int32_t scale = doc.unitsPerMetre;
    // The dialog previews every answer, OK's own just before it closes: the
    // last fill is kept, so that the one placed is not computed again.
    std::optional<AreaFillAnswer> lastAnswer;
    FillResult last;
    auto fill = [&](const AreaFillAnswer& a) -> const FillResult& {
        if (lastAnswer != a) {
            last = Fill(*shape, a, scale);
            lastAnswer = a;
        }
        return last;
    };
    AreaFillRequest request;
    request.areaName = doc.objects[std::size_t(index)]->name;
    request.preview = [&fill](const AreaFillAnswer& a) {
        const FillResult& r = fill(a);
        return AreaFillPreview{int64_t(r.points.size()), r.tooMany};
    };
    const std::optional<AreaFillAnswer> answer = view.AskAreaFill(request);
    if (!answer)
        return;
    const FillResult& r = fill(*answer);
    if (r.tooMany || r.points.empty())
        return;
    view.editSession().PlaceSymbols(NewSymbols(r.points, view.symbolChoice()));
    view.Repaint();
}

} // namespace halvo
