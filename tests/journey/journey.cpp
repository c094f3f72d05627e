// SPDX-License-Identifier: GPL-3.0-or-later
#include "journey/journey.h"

#include "app/editor_start.h"
#include "shell/child_frame.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/ribbon_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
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

// The X server runs no window manager: the journey gives the keyboard
// focus as a click-to-focus manager does, to the window that is clicked and
// to a dialog that opens or that a closing message box hands back to. The
// window that may have it: a modal dialog blocks the others.
QWidget* WindowToFocus(QWidget* clicked)
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* top = clicked ? clicked->window() : nullptr;
    if (modal && (!top || !(top == modal || modal->isAncestorOf(top))))
        top = modal;
    if (!top || top->windowType() == Qt::Popup || !top->isVisible())
        return nullptr;
    return top;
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

// Named as a user reads the control: its accessible name (the property,
// which a drop-down list on this platform does not report as its name), or
// the name without its mnemonic.
bool IsNamed(QWidget* w, const QString& name)
{
    const QString n = AccessibleName(w);
    return w->accessibleName() == name || n == name || WithoutMnemonic(n) == name;
}

// Resolved once, by the first journey before it moves into its start folder,
// so that a relative folder stays where the program was started.
QString ShotsRoot()
{
    static const QString root = [] {
        const QString set = qEnvironmentVariable("HALVO_JOURNEY_SHOTS");
        return QDir::current().absoluteFilePath(set.isEmpty() ? QStringLiteral("journey-shots") : set);
    }();
    return root;
}

} // namespace

struct Journey::Session {
    // The editor of the running journey, while its event loop runs.
    std::atomic<CHalvoEditorApp*> app = nullptr;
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

Journey::Journey(QString name, QString root)
    : m_name(std::move(name)), m_previousDir(QDir::currentPath()),
      m_dir(root.isEmpty() ? WorkTemplate() : root + QStringLiteral("/unused-XXXXXX")),
      m_root(root.isEmpty() ? m_dir.path() : std::move(root)), m_session(std::make_unique<Session>())
{
    EXPECT_TRUE(m_dir.isValid());
    for (const char* sub : {"start", "outside", "runtime"})
        QDir(m_root).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(runtimeDir(),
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
    return QDir(m_root + QStringLiteral("/start")).canonicalPath();
}

QString Journey::layoutFolder() const
{
    return startDir() + QStringLiteral("/Layout");
}

QString Journey::outsideDir() const
{
    return QDir(m_root + QStringLiteral("/outside")).canonicalPath();
}

QString Journey::runtimeDir() const
{
    return m_root + QStringLiteral("/runtime");
}

QString Journey::recoveryDir() const
{
    return runtimeDir() + QStringLiteral("/recovery");
}

CMainFrame* Journey::frame() const
{
    CHalvoEditorApp* app = m_session->app;
    return app ? app->mainFrame() : nullptr;
}

CHalvoEditorView* Journey::view() const
{
    CMainFrame* f = frame();
    return f ? f->activeView() : nullptr;
}

int Journey::Run(const std::function<void(Journey&)>& script)
{
    // The editor starts as main() starts it; the script runs on a thread of
    // its own while the event loop runs.
    const QString runtime = runtimeDir();
    bool started = false;
    const int code = RunEditor(CHalvoEditorApp::Options{runtime, runtime + QStringLiteral("/settings.ini"), recoveryDir()},
                               [this, &script, &started](CHalvoEditorApp& app) {
                                   started = true;
                                   m_session->app = &app;
                                   const int result = RunScript(script);
                                   m_session->app = nullptr;
                                   return result;
                               });
    if (!started)
        ADD_FAILURE() << "the editor did not start";
    return code;
}

int Journey::RunScript(const std::function<void(Journey&)>& script)
{
    m_scriptDone = false;
    std::thread user([this, &script] {
        try {
            WaitFor([this] {
                return frame() && frame()->windowHandle() && frame()->windowHandle()->isExposed();
            },
                    QStringLiteral("the editor's window"));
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
    return result;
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

QPointer<QWidget> Journey::Find(const QString& name, QPointer<QWidget> within)
{
    // A label may name a group and the field inside it: the field, which
    // takes the focus, is what a user means.
    QPointer<QWidget> found;
    WaitFor([&] {
        found = nullptr;
        const QWidgetList tops = within ? QWidgetList{within.data()} : QApplication::topLevelWidgets();
        for (QWidget* top : tops) {
            if (!top->isVisible())
                continue;
            QList<QWidget*> all = top->findChildren<QWidget*>();
            all.prepend(top);
            for (QWidget* w : all) {
                if (!w->isVisible() || !IsNamed(w, name))
                    continue;
                if (w->focusPolicy() & Qt::ClickFocus)
                    return found = w, true;
                if (!found)
                    found = w;
            }
        }
        return !found.isNull();
    },
            QStringLiteral("a control named \"%1\"").arg(name));
    return found;
}

QPointer<QWidget> Journey::Ribbon(int id)
{
    QPointer<QWidget> found;
    WaitFor([&] {
        found = frame()->ribbon()->element(id);
        return found && found->isVisible();
    },
            QStringLiteral("the ribbon element %1").arg(id));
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
    },
            what);
    GiveFocus(found);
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

void Journey::GiveFocus(QPointer<QWidget> clicked)
{
    // With no window active (the one that had the focus has closed), the
    // manager hands the focus back to the editor's window.
    QPointer<QWidget> top = Gui([this, clicked] {
        return QPointer<QWidget>(WindowToFocus(clicked ? clicked.data() : frame()));
    });
    if (!top || Gui([top] { return top->isActiveWindow(); }))
        return;
    Post([top] {
        if (top)
            top->activateWindow();
    });
    WaitFor([top] { return !top || top->isActiveWindow(); }, QStringLiteral("a window to take the focus"));
}

void Journey::Press(QPointer<QWidget> w, std::optional<QPoint> at, Qt::MouseButton b,
                    Qt::KeyboardModifiers m)
{
    GiveFocus(w);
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
    // A check box or radio button reacts on its box and label only, which
    // may be narrower than the widget: a user clicks the box.
    if (!at) {
        at = Gui([w] {
            if (qobject_cast<QCheckBox*>(w.data()) || qobject_cast<QRadioButton*>(w.data()))
                return QPoint(std::min(8, w->width() / 2), w->height() / 2);
            return w->rect().center();
        });
    }
    Move(w, *at);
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
    // The hand moves over the screen: a widget that moves with the drag (a
    // window dragged by its title) must not carry the path along with it.
    const QPoint start = Gui([w, from] { return w->mapToGlobal(from); });
    const QPoint end = start + (to - from);
    auto at = [w](QPoint global, QTest::MouseAction action, Qt::MouseButton b,
                  Qt::KeyboardModifiers m) {
        return [w, global, action, b, m] {
            if (!w)
                return;
            QWindow* window = w->window()->windowHandle();
            QTest::mouseEvent(action, window, b, m, window->mapFromGlobal(global));
        };
    };
    Move(w, from, m);
    GiveFocus(w);
    Post(at(start, QTest::MousePress, Qt::LeftButton, m));
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i)
        Post(at(start + (end - start) * i / kSteps, QTest::MouseMove, Qt::NoButton, m));
    Post(at(end, QTest::MouseRelease, Qt::LeftButton, m));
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
    GiveFocus(Gui([] { return QPointer<QWidget>(QApplication::activeWindow()); }));
    Post([key, m] {
        if (QWindow* w = KeyWindow())
            QTest::keyClick(w, key, m);
    });
}

void Journey::Type(const QString& text)
{
    // One key at a time, as fast as a user types: the field may open its
    // completer between two keys. Text beyond ASCII comes as the input
    // method commits it: a whole word to the focused field.
    GiveFocus(Gui([] { return QPointer<QWidget>(QApplication::activeWindow()); }));
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].unicode() < 0x80) {
            const char c = char(text[i++].unicode());
            Post([c] {
                if (QWindow* w = KeyWindow())
                    QTest::keyClick(w, c);
            });
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].unicode() >= 0x80)
            ++end;
        Post([word = text.mid(i, end - i)] {
            if (QWidget* focus = QApplication::focusWidget()) {
                QInputMethodEvent commit;
                commit.setCommitString(word);
                QCoreApplication::sendEvent(focus, &commit);
            }
        });
        i = end;
    }
}

void Journey::Retype(const QString& text)
{
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

void Journey::Retype(const QString& field, const QString& text, QPointer<QWidget> within)
{
    Click(Find(field, std::move(within)));
    Retype(text);
}

QPoint Journey::ClientOf(LayoutPoint p)
{
    return Gui([this, p] {
        const CViewGeometry& g = view()->viewGeometry();
        return g.LogicalToClient(g.LayoutToLogical(p));
    });
}

QPointer<QWidget> Journey::Viewport()
{
    QPointer<QWidget> w;
    WaitFor([&] {
        w = view() ? view()->viewport() : nullptr;
        return !w.isNull();
    },
            QStringLiteral("a layout's view"));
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
    },
            QStringLiteral("the entry \"%1\" of \"%2\"").arg(entry, dropDown));
    Shot(QStringLiteral("menu"));
    Click(QPointer<QWidget>(menu.data()), where.center());
}

void Journey::ChooseInList(const QString& listName, const QString& entry)
{
    QPointer<QComboBox> list = qobject_cast<QComboBox*>(Find(listName).data());
    if (!list) {
        ADD_FAILURE() << "\"" << listName.toStdString() << "\" is no drop-down list";
        throw Abort{};
    }
    // One quick click opens the list: the release comes right after the
    // press, as from a user's hand. A release that came long after the
    // press (a busy machine between two steps) would take the entry under
    // the pointer and close the list again, as when the button is held.
    Move(QPointer<QWidget>(list.data()), Gui([list] { return list->rect().center(); }));
    GiveFocus(QPointer<QWidget>(list.data()));
    Post([list] {
        if (!list)
            return;
        const WindowPoint p = Locate(list, {});
        QTest::mouseEvent(QTest::MouseClick, p.window, Qt::LeftButton, {}, p.pos);
    });
    QPointer<QWidget> viewport;
    QRect where;
    WaitFor([&] {
        QAbstractItemView* view = list->view();
        if (!view->isVisible() || !view->window()->windowHandle() ||
            !view->window()->windowHandle()->isExposed())
            return false;
        // Entries may carry leading blanks; a user reads the words.
        int row = -1;
        for (int i = 0; i < list->count() && row < 0; ++i) {
            if (list->itemText(i).trimmed() == entry.trimmed())
                row = i;
        }
        if (row < 0)
            return false;
        view->scrollTo(list->model()->index(row, list->modelColumn()));
        where = view->visualRect(list->model()->index(row, list->modelColumn()));
        viewport = view->viewport();
        return where.isValid() && viewport->rect().contains(where.center());
    },
            QStringLiteral("the entry \"%1\" of \"%2\"").arg(entry, listName));
    Shot(QStringLiteral("list"));
    Click(viewport, where.center());
    WaitFor([&] { return list->currentText().trimmed() == entry.trimmed() && !list->view()->window()->isVisible(); },
            QStringLiteral("\"%1\" chosen").arg(entry));
}

void Journey::ClickTreeItem(const QString& treeName, const QString& entry)
{
    QPointer<QTreeWidget> tree = qobject_cast<QTreeWidget*>(Find(treeName).data());
    if (!tree) {
        ADD_FAILURE() << "\"" << treeName.toStdString() << "\" is no tree";
        throw Abort{};
    }
    QRect where;
    WaitFor([&] {
        const QList<QTreeWidgetItem*> items = tree->findItems(entry, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty())
            return false;
        tree->scrollToItem(items.first());
        where = tree->visualItemRect(items.first());
        return where.isValid();
    },
            QStringLiteral("the entry \"%1\" in \"%2\"").arg(entry, treeName));
    Click(Gui([tree] { return QPointer<QWidget>(tree->viewport()); }), where.center());
}

void Journey::AnswerFileDialog(const QString& path)
{
    // The file dialog may open over another dialog.
    WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
            QStringLiteral("a file dialog"));
    QPointer<QWidget> modal = Modal(QStringLiteral("a file dialog"));
    QPointer<QLineEdit> field = Gui([modal]() -> QPointer<QLineEdit> {
        auto* dialog = qobject_cast<QFileDialog*>(modal.data());
        return dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    });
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

void Journey::ExportTo(const QString& dir, const QString& file)
{
    Choose(QStringLiteral("レイアウト"), QStringLiteral("出力"));
    AnswerFileDialog(dir);
    const QString path = dir + QLatin1Char('/') + file;
    WaitFor([&] { return QFileInfo::exists(path); }, QStringLiteral("the export of ") + file);
}

} // namespace halvo::journey
