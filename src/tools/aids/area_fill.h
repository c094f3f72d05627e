#pragma once

#include "tools/tool_view.h"

#include <QPoint>

namespace halvo {

class CToolView;

// "エリア配置": a click inside an area asks for the spacings and the distance
// to the walls and fills the area on that grid with the palette's symbol, as
// one step of the edit session. A click in no area does nothing; a nested
// or overlapping area is chosen as the fixture schedule assigns a symbol
// at the click.
//
// Its choice "目標照度" fills to the room's target instead: the grid that
// PlanTargetFill finds for the palette's symbol type, shown with the need,
// the count and the average illuminance before OK; one step all the same.
void FillAreaAt(CToolView& view, QPoint layoutPoint);

struct TargetFillPlan;
// A plan as the dialog shows it, spacings in whole millimetres.
TargetFillPreview TargetPreview(const TargetFillPlan& plan, int32_t unitsPerMetre);

} // namespace halvo
