#include "tools/tool_view.h"

namespace halvo {

QString DeletedSymbolsText(std::size_t count)
{
    return QStringLiteral("%1 個のシンボルを削除しました").arg(count);
}

QString ClickInsideAreaText()
{
    return QStringLiteral("エリアの中をクリックしてください");
}

QString ScaleLineWithoutLengthText()
{
    return QStringLiteral("長さのない線です。Shift を押したままにすると、どの向きにも線を引けます");
}

} // namespace halvo
