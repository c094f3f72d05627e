// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace halvo {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work)
        : QObject(window), window_(window), work_(std::move(work))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            // After the paint has been flushed to the screen.
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

private:
    void Run()
    {
        if (!work_)
            return;
        qApp->removeEventFilter(this);
        auto work = std::move(work_);
        work_ = nullptr;
        work();
        deleteLater();
    }

    QPointer<QWidget> window_;
    std::function<void()> work_;
};

} // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> work)
{
    if (window && work)
        new FirstPaintWatch(window, std::move(work));
}

} // namespace halvo
