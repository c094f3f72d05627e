// The yardstick of bench/startup_bench.sh: a bare Qt main window of the
// editor's size that quits right after its first paint, as the editor does
// with HALVO_EXIT_AFTER_FIRST_PAINT=1.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_done = true;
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setCentralWidget(new QLabel(QStringLiteral("minimal")));
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.resize(1280, 800);
    ExitAfterFirstPaint exitAfterPaint(&window);
    app.installEventFilter(&exitAfterPaint);
    window.show();
    return QApplication::exec();
}
