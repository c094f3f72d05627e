#include "tools/dialogs/grid_settings.h"

#include "model/document.h"

#include <algorithm>

namespace halvo {

GridValues GridValuesOf(const CHalvoEditorDoc& doc)
{
    return {doc.gridSizeX, doc.gridSizeY, doc.gridColour, doc.gridLineType};
}

int GridRadioOfLineType(int32_t lineType)
{
    return lineType >= 0 && lineType <= 2 ? lineType : 3;
}

int32_t GridLineTypeOfRadio(int radio)
{
    return radio >= 0 && radio <= 2 ? radio : 3;
}

int32_t ClampGridSize(int32_t size)
{
    return std::clamp(size, kGridSizeMin, kGridSizeMax);
}

QColor ColorRefToColor(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

uint32_t ColorToColorRef(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

} // namespace halvo
