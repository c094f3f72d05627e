// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pane_title.h"

#include <QDockWidget>
#include <QFont>
#include <QStringList>

namespace halvo {

void UseMixedScriptTitleFont(QDockWidget* pane)
{
    QFont title = pane->font();
    title.setFamilies(QStringList{QStringLiteral("Noto Sans CJK JP")});
    pane->setFont(title);
}

} // namespace halvo
