// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/popup_hover.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace halvo {

namespace {

class PopupWatch : public QObject {
public:
    PopupWatch(QWidget* popup, QWidget* owner) : QObject(popup), owner_(owner)
    {
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // After the popup has gone, when the pointer's place is settled.
        if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, owner_, [owner = owner_] { EndStaleHover(owner); });
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

} // namespace

void EndStaleHover(QWidget* widget)
{
    if (!widget || !widget->testAttribute(Qt::WA_UnderMouse))
        return;
    if (widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(QCursor::pos())))
        return;
    widget->setAttribute(Qt::WA_UnderMouse, false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
    widget->update();
}

void EndHoverWhenPopupCloses(QWidget* popup, QWidget* owner)
{
    if (popup && owner)
        new PopupWatch(popup, owner);
}

} // namespace halvo
