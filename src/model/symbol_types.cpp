// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/symbol_types.h"

#include <QCoreApplication>

namespace halvo {

namespace {

// The palette texts; only the tube fittings' have words to translate.
const char* TypeText(int type)
{
    static const char* const kTexts[kSymbolTypeCount] = {
        "Φ 100",          "Φ 100",          "Φ 200",          "□ 450",
        "□ 600",          QT_TRANSLATE_NOOP("SymbolTypes", "40W 1灯 (1.2M)"),  QT_TRANSLATE_NOOP("SymbolTypes", "110W 1灯 (2.4M)"), QT_TRANSLATE_NOOP("SymbolTypes", "40W 1灯 (1.2M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "110W 1灯 (2.4M)"), QT_TRANSLATE_NOOP("SymbolTypes", "40W 2灯 (1.2M)"),  QT_TRANSLATE_NOOP("SymbolTypes", "110W 2灯 (2.4M)"), QT_TRANSLATE_NOOP("SymbolTypes", "40W 2灯 (1.2M)"),
        QT_TRANSLATE_NOOP("SymbolTypes", "110W 2灯 (2.4M)"), "Tri",            "Sensor",         "Gateway",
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

} // namespace halvo
