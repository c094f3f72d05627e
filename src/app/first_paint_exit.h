// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Start-up timing: quits the program once its main window has been painted
// for the first time, printing the wall clock at that moment. The editor uses
// it with HALVO_EXIT_AFTER_FIRST_PAINT=1, the start-up bench's bare window
// always.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace halvo {

class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget* window) : m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_done = true;
            // After this paint batch has been flushed to the screen.
            QTimer::singleShot(0, qApp, [] {
                // The wall clock when the first paint has been flushed, for the
                // start-up bench to subtract its launch time from.
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("first-paint-ns %lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_done = false;
};

} // namespace halvo
