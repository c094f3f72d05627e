// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/symbol_types.h"

#include <QCoreApplication>

namespace halvo {

namespace {

// The palette texts; only the tube fittings' have words to translate.
const char* TypeText(int type)
{
    static const char* const kTexts[kSymbolTypeCount] = {
        "Φ 100",
        "Φ 100",
        "Φ 200",
        "□ 450",
        "□ 600",
        QT_TRANSLATE_NOOP("SymbolTypes", "40W 1灯 (1.2M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "110W 1灯 (2.4M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "40W 1灯 (1.2M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "110W 1灯 (2.4M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "40W 2灯 (1.2M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "110W 2灯 (2.4M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "40W 2灯 (1.2M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "110W 2灯 (2.4M)"),
        "Tri",
        "Sensor",
        "Gateway",
    };
    return type < 0 || type >= kSymbolTypeCount ? nullptr : kTexts[type];
}

} // namespace

QString SymbolTypeName(int type)
{
    const char* text = TypeText(type);
    return text ? QString::fromUtf8(text) : QString();
}

QString SymbolTypeShownName(int type)
{
    const char* text = TypeText(type);
    return text ? QCoreApplication::translate("SymbolTypes", text) : QString();
}

namespace {

// The schedule's text of a type, from the stored texts or from the texts
// as the interface shows them.
QString ScheduleText(int type, bool shown)
{
    const auto text = [shown](const char* source) {
        return shown ? QCoreApplication::translate("SymbolTypes", source) : QString::fromUtf8(source);
    };
    if (type < 0 || type >= kSymbolTypeCount)
        return text(QT_TRANSLATE_NOOP("SymbolTypes", "タイプ %1")).arg(type);
    const QString name = shown ? SymbolTypeShownName(type) : SymbolTypeName(type);
    switch (type) {
    case 0:
    case 1:
        return name + text(QT_TRANSLATE_NOOP("SymbolTypes", " (タイプ %1)")).arg(type);
    case 5:
    case 6:
    case 9:
    case 10:
        return name + text(QT_TRANSLATE_NOOP("SymbolTypes", " 横"));
    case 7:
    case 8:
    case 11:
    case 12:
        return name + text(QT_TRANSLATE_NOOP("SymbolTypes", " 縦"));
    default:
        return name;
    }
}

} // namespace

QString SymbolScheduleText(int type)
{
    return ScheduleText(type, false);
}

QString SymbolScheduleShownText(int type)
{
    return ScheduleText(type, true);
}

} // namespace halvo
