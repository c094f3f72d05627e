// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_view.h"

#include <QCoreApplication>

namespace halvo {

QString DeletedSymbolsText(std::size_t count)
{
    return QCoreApplication::translate("ToolView", "%1 個のシンボルを削除しました").arg(count);
}

QString ClickInsideAreaText()
{
    return QCoreApplication::translate("ToolView", "エリアの中をクリックしてください");
}

QString ScaleLineWithoutLengthText()
{
    return QCoreApplication::translate("ToolView", "長さのない線です。Shift を押したままにすると、どの向きにも線を引けます");
}

} // namespace halvo
