#pragma once

#include "model/symbol_types.h"
#include "tools/tool_view.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;

// The type list's text of a symbol type (0 to 15), empty for any other.
QString SymbolTypeText(int type);

// Types 14 ("Sensor") and 15 ("Gateway") take no colour and angle of their
// own on screen: the palette hides those controls for them.
bool TypeHidesColourAndAngle(int type);

// A picture of a symbol type for the type list: the type as the view draws
// it, rotated by 0, in the colour (0x00RRGGBB), fitted into size (logical
// pixels) on a transparent ground.
QImage SymbolTypePicture(int type, uint32_t colour, QSize size, qreal devicePixelRatio = 1.0);

// What the palette shows in the selection mode: each of type, colour
// (0x00RRGGBB) and angle that all the selected symbols share, nothing where
// they differ or when nothing is selected. Indices count from the head;
// those past the end are left out.
struct PaletteValues {
    std::optional<int32_t> type = {};
    std::optional<uint32_t> colour = {};
    std::optional<int32_t> angle = {};
    friend bool operator==(const PaletteValues&, const PaletteValues&) = default;
};
PaletteValues SelectionValues(const CHalvoEditorDoc& doc, const std::vector<std::size_t>& indices);

// The state of a view's symbol palette, without the window: what every new
// symbol takes, and whether the view regards the palette as open.
class CSymbolPaletteState {
public:
    // The type list's selection. True when the colour and angle controls
    // change between shown and hidden.
    bool SelectType(int type);
    // The colour list's selection, in the COLORREF layout of the list.
    void SelectColour(uint32_t colorRef);
    // The angle field's value, truncated toward zero when a symbol is placed.
    void SetAngle(double angle) { m_angle = angle; }

    int type() const { return m_type; }
    uint32_t colour() const { return m_colour; } // 0x00RRGGBB
    double angle() const { return m_angle; }
    bool colourAndAngleShown() const { return !TypeHidesColourAndAngle(m_type); }
    // What a symbol placed now takes.
    SymbolChoice choice() const;

    bool shown = false;

private:
    int m_type = 0;
    uint32_t m_colour = 0x0000FFFF; // "  Aqua"
    double m_angle = 0;
};

} // namespace halvo
