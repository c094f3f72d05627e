// The yardstick of bench/startup_bench.sh: a bare Qt main window of the
// editor's size at its first start on the bench's 1920 x 1080 screen
// (1532 x 834), so that the X server draws as many pixels for its first
// frame; it quits right after its first paint, as the editor does with
// HALVO_EXIT_AFTER_FIRST_PAINT=1.
#include "app/first_paint_exit.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setCentralWidget(new QLabel(QStringLiteral("minimal")));
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.resize(1532, 834);
    halvo::ExitAfterFirstPaint exitAfterPaint(&window);
    app.installEventFilter(&exitAfterPaint);
    window.show();
    return QApplication::exec();
}
