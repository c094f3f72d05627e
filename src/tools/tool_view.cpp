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

} // namespace halvo
