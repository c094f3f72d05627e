#include "journey/journey.h"

#include "app/editor_start.h"
#include "shell/child_frame.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/ribbon_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTranslator>
#include <QWheelEvent>
#include <QWindow>

#include <thread>

namespace halvo::journey {

void PostToGui(std::function<void()> f)
{
    QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection);
}

bool OnGuiThread()
{
    return QThread::currentThread() == qApp->thread();
}

namespace {

// Where a widget point lies in its top-level window.
struct WindowPoint {
    QWindow* window = nullptr;
    QPoint pos;
};

WindowPoint Locate(QWidget* w, std::optional<QPoint> at)
{
    QWidget* top = w->window();
    const QPoint local = at ? *at : w->rect().center();
    return {top->windowHandle(), w->mapTo(top, local)};
}

QString AccessibleName(QWidget* w)
{
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        return iface->text(QAccessible::Name);
    return {};
}

// A label as a user reads it: "はい(&Y)" and "はい(Y)" are "はい".
QString WithoutMnemonic(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&?[A-Za-z0-9]\\)$")));
    return text.remove(QLatin1Char('&'));
}

// The window that receives the keyboard: that of the focused widget. A popup
// that is open over it (a completer's list, a menu) takes the keys from
// there, as it does for keys from the X server.
QWindow* KeyWindow()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window()->windowHandle();
    if (QWidget* active = QApplication::activeWindow())
        return active->windowHandle();
    return QGuiApplication::focusWindow();
}

QString ShotsRoot()
{
    const QString root = qEnvironmentVariable("HALVO_JOURNEY_SHOTS");
    return root.isEmpty() ? QDir::current().filePath(QStringLiteral("journey-shots")) : root;
}

} // namespace

struct Journey::Session {
    QTranslator qtTexts;
    std::unique_ptr<CHalvoEditorApp> app;
};

namespace {

// The journeys' folders live in the build folder: a crowded /tmp would make
// the file dialogs' completers slow.
QString WorkTemplate()
{
    const QString root = qEnvironmentVariable("HALVO_JOURNEY_WORK");
    if (root.isEmpty())
        return QDir::temp().filePath(QStringLiteral("halvo-journey-XXXXXX"));
    QDir().mkpath(root);
    return root + QStringLiteral("/XXXXXX");
}

} // namespace

Journey::Journey(QString name)
    : m_name(std::move(name)), m_previousDir(QDir::currentPath()), m_dir(WorkTemplate()),
      m_session(std::make_unique<Session>())
{
    EXPECT_TRUE(m_dir.isValid());
    for (const char* sub : {"start", "outside", "runtime"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir shots(ShotsRoot() + QLatin1Char('/') + m_name);
    shots.removeRecursively();
    shots.mkpath(QStringLiteral("."));
    // The editor keeps the directory it starts in as its base folder.
    QDir::setCurrent(startDir());
}

Journey::~Journey()
{
    QDir::setCurrent(m_previousDir);
}

QString Journey::startDir() const
{
    return QDir(m_dir.filePath(QStringLiteral("start"))).canonicalPath();
}

QString Journey::layoutFolder() const
{
    return startDir() + QStringLiteral("/Layout");
}

QString Journey::outsideDir() const
{
    return QDir(m_dir.filePath(QStringLiteral("outside"))).canonicalPath();
}

CMainFrame* Journey::frame() const
{
    return m_session->app ? m_session->app->mainFrame() : nullptr;
}

CHalvoEditorView* Journey::view() const
{
    CMainFrame* f = frame();
    return f ? f->activeView() : nullptr;
}

int Journey::Run(const std::function<void(Journey&)>& script)
{
    // As main() starts the program.
    InstallQtTranslations(m_session->qtTexts);
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    m_session->app = std::make_unique<CHalvoEditorApp>(
        CHalvoEditorApp::Options{runtime, runtime + QStringLiteral("/settings.ini")});
    if (!m_session->app->InitInstance(QApplication::arguments())) {
        ADD_FAILURE() << "the editor did not start";
        return m_session->app->ExitInstance(0);
    }

    m_scriptDone = false;
    std::thread user([this, &script] {
        try {
            WaitFor([this] {
                return frame() && frame()->windowHandle() && frame()->windowHandle()->isExposed();
            }, QStringLiteral("the editor's window"));
            Shot(QStringLiteral("started"));
            script(*this);
        } catch (const Abort&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the journey stopped: " << e.what();
        }
        // Whatever the script left open goes, as a user would dismiss it.
        try {
            for (int i = 0; i < 20; ++i) {
                const bool closed = Gui([] {
                    if (QWidget* popup = QApplication::activePopupWidget()) {
                        popup->close();
                        return true;
                    }
                    if (QWidget* modal = QApplication::activeModalWidget()) {
                        if (auto* dialog = qobject_cast<QDialog*>(modal))
                            dialog->reject();
                        else
                            modal->close();
                        return true;
                    }
                    return false;
                });
                if (!closed)
                    break;
            }
        } catch (const Abort&) {
        }
        m_scriptDone = true;
        PostToGui([] { QCoreApplication::exit(0); });
    });

    int result = 0;
    // Closing the main window ends the loop early; the script may still run.
    while (!m_scriptDone)
        result = QApplication::exec();
    user.join();
    QCoreApplication::processEvents();
    const int code = m_session->app->ExitInstance(result);
    QCoreApplication::removeTranslator(&m_session->qtTexts);
    m_session->app.reset();
    return code;
}

void Journey::Post(std::function<void()> f)
{
    PostToGui(std::move(f));
    Sync();
}

void Journey::Sync()
{
    Gui([] { QCoreApplication::processEvents(); });
}

void Journey::WaitFor(const std::function<bool()>& cond, const QString& what, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!Gui(cond)) {
        if (std::chrono::steady_clock::now() > end) {
            ADD_FAILURE() << "waited in vain for " << what.toStdString();
            Shot(QStringLiteral("timeout"));
            throw Abort{};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QPointer<QWidget> Journey::Find(const QString& name)
{
    QPointer<QWidget> found;
    WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            QList<QWidget*> all = top->findChildren<QWidget*>();
            all.prepend(top);
            for (QWidget* w : all) {
                const QString n = AccessibleName(w);
                if (w->isVisible() && (n == name || WithoutMnemonic(n) == name)) {
                    found = w;
                    return true;
                }
            }
        }
        return false;
    }, QStringLiteral("a control named \"%1\"").arg(name));
    return found;
}

QPointer<QWidget> Journey::Ribbon(int id)
{
    QPointer<QWidget> found;
    WaitFor([&] {
        found = frame()->ribbon()->element(id);
        return found && found->isVisible();
    }, QStringLiteral("the ribbon element %1").arg(id));
    return found;
}

QPointer<QWidget> Journey::Modal(const QString& what)
{
    QPointer<QWidget> found;
    WaitFor([&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed())
            return false;
        found = m;
        return true;
    }, what);
    return found;
}

void Journey::WaitNoModal()
{
    WaitFor([] { return QApplication::activeModalWidget() == nullptr; },
            QStringLiteral("the dialog to close"));
}

void Journey::Shot(const QString& step)
{
    Sync();
    const QString path = QStringLiteral("%1/%2/%3-%4.png")
                             .arg(ShotsRoot(), m_name)
                             .arg(++m_shot, 2, 10, QLatin1Char('0'))
                             .arg(step);
    Gui([path] {
        QCoreApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    });
}

void Journey::DocShot(const QString& file, QPointer<QWidget> window)
{
    const QString folder = qEnvironmentVariable("HALVO_JOURNEY_DOCS");
    if (folder.isEmpty())
        return;
    Sync();
    Gui([this, window, path = folder + QLatin1Char('/') + file] {
        QCoreApplication::processEvents();
        QWidget* w = window ? window.data() : static_cast<QWidget*>(frame());
        const QRect r = w->frameGeometry();
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    });
}

void Journey::Press(QPointer<QWidget> w, std::optional<QPoint> at, Qt::MouseButton b,
                    Qt::KeyboardModifiers m)
{
    Button(true, w, at, b, m);
}

void Journey::Release(QPointer<QWidget> w, std::optional<QPoint> at, Qt::MouseButton b,
                      Qt::KeyboardModifiers m)
{
    Button(false, w, at, b, m);
}

void Journey::Button(bool press, QPointer<QWidget> w, std::optional<QPoint> at,
                     Qt::MouseButton b, Qt::KeyboardModifiers m)
{
    Post([press, w, at, b, m] {
        if (!w)
            return;
        const WindowPoint p = Locate(w, at);
        QTest::mouseEvent(press ? QTest::MousePress : QTest::MouseRelease, p.window, b, m, p.pos);
    });
}

void Journey::Click(QPointer<QWidget> w, std::optional<QPoint> at, Qt::MouseButton b,
                    Qt::KeyboardModifiers m)
{
    if (!Gui([w] { return !w.isNull() && w->isVisible(); })) {
        ADD_FAILURE() << "clicked a control that is not shown";
        throw Abort{};
    }
    Move(w, at ? *at : Gui([w] { return w->rect().center(); }));
    Press(w, at, b, m);
    Release(w, at, b, m);
}

void Journey::Move(QPointer<QWidget> w, QPoint at, Qt::KeyboardModifiers m)
{
    Post([w, at, m] {
        if (!w)
            return;
        const WindowPoint p = Locate(w, at);
        QTest::mouseEvent(QTest::MouseMove, p.window, Qt::NoButton, m, p.pos);
    });
}

void Journey::Drag(QPointer<QWidget> w, QPoint from, QPoint to, Qt::KeyboardModifiers m)
{
    Move(w, from, m);
    Press(w, from, Qt::LeftButton, m);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i)
        Move(w, from + (to - from) * i / kSteps, m);
    Release(w, to, Qt::LeftButton, m);
}

void Journey::Wheel(QPointer<QWidget> w, QPoint at, int angle, Qt::KeyboardModifiers m)
{
    // The window receives the turn and hands it to the widget under the
    // pointer, as it does for a turn from the X server.
    Post([w, at, angle, m] {
        if (!w)
            return;
        const WindowPoint p = Locate(w, at);
        QWheelEvent event(p.pos, p.window->mapToGlobal(p.pos), QPoint(), QPoint(0, angle),
                          Qt::NoButton, m, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(p.window, &event);
    });
}

void Journey::Key(Qt::Key key, Qt::KeyboardModifiers m)
{
    Post([key, m] {
        if (QWindow* w = KeyWindow())
            QTest::keyClick(w, key, m);
    });
}

void Journey::Type(const QString& text)
{
    // One key at a time, as fast as a user types: the field may open its
    // completer between two keys.
    for (QChar c : text) {
        Post([c] {
            QWindow* w = KeyWindow();
            if (!w)
                return;
            if (c.unicode() < 0x80) {
                QTest::keyClick(w, char(c.unicode()));
            } else if (QWidget* focus = QApplication::focusWidget()) {
                // Text from an input method arrives at the focused field.
                QTest::keyClicks(focus, QString(c));
            }
        });
    }
}

void Journey::Retype(const QString& text)
{
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

QPoint Journey::ClientOf(LayoutPoint p)
{
    return Gui([this, p] {
        const CViewGeometry& g = view()->geometry();
        return g.LogicalToClient(g.LayoutToLogical(p));
    });
}

QPointer<QWidget> Journey::Viewport()
{
    QPointer<QWidget> w;
    WaitFor([&] {
        w = view() ? view()->viewport() : nullptr;
        return !w.isNull();
    }, QStringLiteral("a layout's view"));
    return w;
}

void Journey::ClickLayout(LayoutPoint p, Qt::MouseButton b)
{
    Click(Viewport(), ClientOf(p), b);
}

void Journey::CloseEditor()
{
    Post([this] {
        if (QWindow* w = frame() ? frame()->windowHandle() : nullptr)
            w->close();
    });
}

void Journey::ClickRibbon(int id)
{
    Click(Ribbon(id));
}

void Journey::Choose(const QString& dropDown, const QString& entry)
{
    Click(Find(dropDown));
    QPointer<QMenu> menu;
    QRect where;
    WaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return false;
        for (QAction* a : menu->actions()) {
            if (WithoutMnemonic(a->text()) == entry && a->isEnabled()) {
                where = menu->actionGeometry(a);
                return true;
            }
        }
        return false;
    }, QStringLiteral("the entry \"%1\" of \"%2\"").arg(entry, dropDown));
    Shot(QStringLiteral("menu"));
    Click(QPointer<QWidget>(menu.data()), where.center());
}

void Journey::AnswerFileDialog(const QString& path)
{
    QPointer<QWidget> modal = Modal(QStringLiteral("a file dialog"));
    QPointer<QLineEdit> field = Gui([modal]() -> QPointer<QLineEdit> {
        auto* dialog = qobject_cast<QFileDialog*>(modal.data());
        return dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    });
    if (!field) {
        ADD_FAILURE() << "the dialog is no file dialog";
        throw Abort{};
    }
    Click(QPointer<QWidget>(field.data()));
    Retype(path);
    // The completer's list may be open over the field; it goes first.
    if (Gui([] { return QApplication::activePopupWidget() != nullptr; }))
        Key(Qt::Key_Escape);
    Shot(QStringLiteral("file-dialog"));
    Key(Qt::Key_Return);
    WaitFor([modal] { return !modal || !modal->isVisible(); },
            QStringLiteral("the file dialog to close"));
}

} // namespace halvo::journey
