#pragma once

#include <cstdint>
#include <span>

namespace halvo {

// One entry of the colour lists of the area dialog and the symbol palette:
// its name (two leading blanks, as the lists show it) and its colour in the
// COLORREF layout (0x00BBGGRR, red in the low byte).
struct NamedColour {
    const char16_t* name;
    uint32_t colorRef;
};

// The sixteen named colours, in list order ("  Aqua" first).
std::span<const NamedColour> NamedColours();

// Exchanges the low and the third byte: COLORREF 0x00BBGGRR to 0x00RRGGBB,
// and back.
constexpr uint32_t SwapRedBlue(uint32_t c)
{
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

// The area or symbol colour (0x00RRGGBB) of entry index; entry 0 outside 0..15.
uint32_t NamedColourRgb(int index);

} // namespace halvo
