#pragma once

class QPainter;

namespace halvo {

class CDrawObj;

// Paints one drawing object at the zoom, in logical pixels. The painter's
// state is left as it was found.
void DrawObject(QPainter& painter, const CDrawObj& obj, double zoom);

} // namespace halvo
