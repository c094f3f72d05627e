#pragma once

#include <QPoint>

namespace halvo {

class CToolView;

// "エリア配置": a click inside an area asks for the spacings and the distance
// to the walls and fills the area on that grid with the palette's symbol, as
// one step of the edit session. A click in no area does nothing; a nested
// or overlapping area is chosen as the fixture schedule assigns a symbol
// at the click.
void FillAreaAt(CToolView& view, QPoint layoutPoint);

} // namespace halvo
