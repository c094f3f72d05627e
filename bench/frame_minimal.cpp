// The yardstick of bench/frame_bench.sh: a bare Qt main window whose central
// widget, of the size of the editor's view, answers every key and wheel step
// by repainting itself whole in another colour. The time from a key to that
// frame on the screen is the least any Qt window takes to show a repaint of
// the view's size: event delivery, one paint into the backing store, and its
// flush to the X server.
//
//   frame_minimal VIEW_WIDTH VIEW_HEIGHT
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>

namespace {

class Canvas : public QWidget {
public:
    Canvas(int width, int height)
    {
        setFixedSize(width, height);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { Step(); }
    void wheelEvent(QWheelEvent*) override { Step(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_step % 2 ? QColor(250, 250, 250) : QColor(255, 255, 255));
    }

private:
    void Step()
    {
        ++m_step;
        update();
    }
    int m_step = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int width = args.size() > 2 ? args[1].toInt() : 1600;
    const int height = args.size() > 2 ? args[2].toInt() : 800;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("frame_minimal"));
    auto* canvas = new Canvas(qMax(width, 16), qMax(height, 16));
    window.setCentralWidget(canvas);
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.move(0, 0);
    window.show();
    canvas->setFocus();
    return QApplication::exec();
}
