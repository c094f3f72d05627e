#include "shell/halvo_editor_app.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <QTranslator>

namespace {

// HALVO_EXIT_AFTER_FIRST_PAINT=1: quit as soon as the main window has been
// painted once (start-up timing).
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

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // The editor speaks Japanese; Qt's own dialogs (file and folder choice)
    // follow when the translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    halvo::CHalvoEditorApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return app.ExitInstance(0);

    std::unique_ptr<ExitAfterFirstPaint> exitAfterPaint;
    if (qEnvironmentVariableIntValue("HALVO_EXIT_AFTER_FIRST_PAINT") == 1) {
        exitAfterPaint = std::make_unique<ExitAfterFirstPaint>(app.mainFrame());
        qapp.installEventFilter(exitAfterPaint.get());
    }
    const int result = QApplication::exec();
    if (exitAfterPaint)
        qapp.removeEventFilter(exitAfterPaint.get());
    return app.ExitInstance(result);
}
