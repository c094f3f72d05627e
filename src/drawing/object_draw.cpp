#include "object_draw.h"

namespace halvo {

void DrawObject(QPainter&, const CDrawObj&, double) {}

} // namespace halvo
