#include "tools/aids/area_fill.h"

#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"
#include "model/document.h"
#include "model/spacing_placement.h"
#include "tools/undo/edit_session.h"
#include "tools/aids/symbol_place.h"
#include "tools/tool_view.h"

#include <cmath>

namespace halvo {

namespace {

FillResult Fill(const CAreaShape& shape, const AreaFillAnswer& a, int32_t unitsPerMetre)
{
    return FillPoints(shape, MillimetresToUnits(a.spacingXMm, unitsPerMetre),
                      MillimetresToUnits(a.spacingYMm, unitsPerMetre), MillimetresToUnits(a.wallMm, unitsPerMetre));
}

int UnitsToMillimetres(double units, int32_t unitsPerMetre)
{
    return unitsPerMetre > 0 ? int(std::floor(units * 1000.0 / unitsPerMetre + 0.5)) : 0;
}

} // namespace

TargetFillPreview TargetPreview(const TargetFillPlan& plan, int32_t unitsPerMetre)
{
    TargetFillPreview p;
    p.problem = plan.problem;
    p.targetLux = plan.targetLux;
    p.needed = plan.needed;
    p.placed = int64_t(plan.points.size());
    p.averageLux = plan.averageLux.value_or(0);
    p.spacingXMm = UnitsToMillimetres(plan.spacingX, unitsPerMetre);
    p.spacingYMm = UnitsToMillimetres(plan.spacingY, unitsPerMetre);
    p.wallMm = UnitsToMillimetres(plan.wall, unitsPerMetre);
    return p;
}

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
    // Filling to the target: planned once, when the dialog first asks.
    std::optional<TargetFillPlan> plan;
    auto targetPlan = [&]() -> const TargetFillPlan& {
        if (!plan)
            plan = PlanTargetFill(doc, index, view.symbolChoice().type);
        return *plan;
    };
    AreaFillRequest request;
    request.areaName = doc.objects[std::size_t(index)]->name;
    request.preview = [&fill, &targetPlan](const AreaFillAnswer& a) {
        if (a.toTarget) {
            const TargetFillPlan& p = targetPlan();
            return AreaFillPreview{int64_t(p.points.size()), false};
        }
        const FillResult& r = fill(a);
        return AreaFillPreview{int64_t(r.points.size()), r.tooMany};
    };
    request.target = [&targetPlan, scale] { return TargetPreview(targetPlan(), scale); };
    const std::optional<AreaFillAnswer> answer = view.AskAreaFill(request);
    if (!answer)
        return;
    if (answer->toTarget) {
        const TargetFillPlan& p = targetPlan();
        if (!p.ok() || p.points.empty())
            return;
        view.editSession().PlaceSymbols(NewSymbols(p.points, view.symbolChoice()));
        view.Repaint();
        return;
    }
    const FillResult& r = fill(*answer);
    if (r.tooMany || r.points.empty())
        return;
    view.editSession().PlaceSymbols(NewSymbols(r.points, view.symbolChoice()));
    view.Repaint();
}

} // namespace halvo
