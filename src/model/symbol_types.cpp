// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/symbol_types.h"

namespace halvo {

QString SymbolTypeName(int type)
{
    static const char16_t* const kTexts[kSymbolTypeCount] = {
        u"Φ 100",          u"Φ 100",          u"Φ 200",          u"□ 450",
        u"□ 600",          u"40W 1灯 (1.2M)",  u"110W 1灯 (2.4M)", u"40W 1灯 (1.2M)",
        u"110W 1灯 (2.4M)", u"40W 2灯 (1.2M)",  u"110W 2灯 (2.4M)", u"40W 2灯 (1.2M)",
        u"110W 2灯 (2.4M)", u"Tri",            u"Sensor",         u"Gateway",
    };
    if (type < 0 || type >= kSymbolTypeCount)
        return {};
    return QString::fromUtf16(kTexts[type]);
}

} // namespace halvo
