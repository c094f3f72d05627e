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

QString SymbolScheduleText(int type)
{
    if (type < 0 || type >= kSymbolTypeCount)
        return QStringLiteral("タイプ %1").arg(type);
    const QString text = SymbolTypeName(type);
    switch (type) {
    case 0:
    case 1:
        return text + QStringLiteral(" (タイプ %1)").arg(type);
    case 5:
    case 6:
    case 9:
    case 10:
        return text + QStringLiteral(" 横");
    case 7:
    case 8:
    case 11:
    case 12:
        return text + QStringLiteral(" 縦");
    default:
        return text;
    }
}

} // namespace halvo
