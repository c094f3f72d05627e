#pragma once

// The grid settings dialog's rules: the four values it edits, the ranges of
// its spacing fields, the mapping of line types to its radio buttons, and
// writing the values back only when one of them changed.

#include <QColor>

#include <cstdint>

namespace halvo {

class CHalvoEditorDoc;

constexpr int kGridSizeMin = 100;
constexpr int kGridSizeMax = 1000;
constexpr int kGridSizeStep = 10;
constexpr uint32_t kGridAutomaticColour = 0x000000; // "標準の色": black

struct GridValues {
    int32_t sizeX = 1000;
    int32_t sizeY = 1000;
    uint32_t colour = 0;  // COLORREF
    int32_t lineType = 3; // 0 dots, 1 dotted, 2 dashed, 3 solid
    friend bool operator==(const GridValues&, const GridValues&) = default;
};

GridValues GridValuesOf(const CHalvoEditorDoc& doc);

// The radio buttons in their order: " 点" 0, " 点線" 1, " 破線" 2, " 実線" 3.
// A line type outside 0 to 2 checks " 実線".
int GridRadioOfLineType(int32_t lineType);
// The line type of the checked radio button (-1 or any other: 3).
int32_t GridLineTypeOfRadio(int radio);

// A stored spacing as the spin edits show it (clamped into 100 to 1000).
int32_t ClampGridSize(int32_t size);

// COLORREF (red in the low byte) and QColor.
QColor ColorRefToColor(uint32_t colorRef);
uint32_t ColorToColorRef(const QColor& colour);

} // namespace halvo
