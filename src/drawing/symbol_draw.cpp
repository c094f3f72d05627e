#include "symbol_draw.h"

namespace halvo {

void DrawSymbols(QPainter&, const CHalvoEditorDoc&, double, const QRect&) {}

} // namespace halvo
