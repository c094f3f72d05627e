// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/named_colours.h"

namespace halvo {

namespace {

constexpr NamedColour kNamedColours[] = {
    {u"  Aqua", 0x00FFFF00},
    {u"  Blue", 0x00FF0000},
    {u"  Burgundy", 0x002A1C84},
    {u"  Fuchsia", 0x00FF00FF},
    {u"  Green", 0x00008000},
    {u"  Lake Blue", 0x00A88D47},
    {u"  Lime", 0x0000FF00},
    {u"  Maroon", 0x00000080},
    {u"  Navy", 0x00800000},
    {u"  Olive", 0x00008080},
    {u"  Orange", 0x00295BDF},
    {u"  Purple", 0x00800080},
    {u"  Red", 0x000000FF},
    {u"  Sagebrush", 0x0062C1E5},
    {u"  Teal", 0x00808000},
    {u"  Yellow", 0x0000FFFF},
};

} // namespace

std::span<const NamedColour> NamedColours()
{
    return kNamedColours;
}

uint32_t NamedColourRgb(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kNamedColours)))
        index = 0;
    return SwapRedBlue(kNamedColours[index].colorRef);
}

} // namespace halvo
