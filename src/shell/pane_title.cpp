#include "shell/pane_title.h"

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QFont>
#include <QStringList>

namespace halvo {

void UseMixedScriptTitleFont(QDockWidget* pane)
{
    QFont title = pane->font();
    title.setFamilies(QStringList{QStringLiteral("Noto Sans CJK JP")});
    pane->setFont(title);
}

void KeepPaneContentFont(QDockWidget* pane)
{
    QWidget* content = pane->widget();
    if (!content)
        return;
    const QFont font = QApplication::font();
    content->setFont(font);
    for (QHeaderView* header : content->findChildren<QHeaderView*>())
        header->setFont(font);
}

} // namespace halvo
