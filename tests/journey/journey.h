// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A user's journey through the real editor in a real X server.
//
// The editor is built as main() builds it and runs its own event loop on the
// main thread. The journey's script runs in a second thread and acts as the
// user: it sends mouse and key events to the editor's windows through the
// window-system interface (the path that events from the X server take), and
// looks at the widgets only through short calls that run on the GUI thread.
// A step that opens a menu or a modal dialog therefore blocks only the GUI
// thread's stack; the script goes on and answers the dialog as a user would.

#include "model/geometry.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>

namespace halvo {
class CHalvoEditorApp;
class CHalvoEditorView;
class CMainFrame;
} // namespace halvo

namespace halvo::journey {

// Queues f to the GUI thread.
void PostToGui(std::function<void()> f);
bool OnGuiThread();

// Thrown out of a script when a step cannot go on; the failure is recorded.
struct Abort {};

class Journey {
public:
    // name: the folder of the journey's screenshots. root: the folder that
    // holds the start directory and the editor's private folders; a new
    // temporary one by default. Two journeys given the same root are two
    // lives of one user's editor.
    explicit Journey(QString name, QString root = {});
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    // Starts the editor as its main() does, runs script in its own thread
    // while this thread runs the editor's event loop, and ends the program
    // as main() does once the script is done. Returns the exit code.
    int Run(const std::function<void(Journey&)>& script);

    // ---- places -----------------------------------------------------------
    QString startDir() const;
    QString layoutFolder() const;
    // A folder of the journey's own, outside the start directory.
    QString outsideDir() const;
    // The user's private folders: the instance lock and the settings file
    // (settings.ini) in runtimeDir, the recovery copies in recoveryDir.
    QString runtimeDir() const;
    QString recoveryDir() const;

    // ---- the GUI thread -----------------------------------------------------
    // Runs f on the GUI thread and returns its result. The editor must answer
    // within half a minute.
    template <class F>
    auto Gui(F f) -> std::invoke_result_t<F>;
    // Runs f on the GUI thread without waiting for it to return (it may open
    // a menu or a dialog), then waits until the editor is idle again.
    void Post(std::function<void()> f);
    // Waits until the GUI thread has handled everything posted so far.
    void Sync();

    CMainFrame* frame() const; // GUI objects: use inside Gui() only
    CHalvoEditorView* view() const;

    // ---- looking ------------------------------------------------------------
    // Waits for cond (evaluated on the GUI thread); on timeout the failure is
    // recorded with a screenshot and the script is aborted. The default is
    // generous: journeys run beside other tests on busy machines.
    void WaitFor(const std::function<bool()>& cond, const QString& what, int ms = 30000);
    // The shown widget whose accessible name is name, in any window of the
    // editor or within one widget; waits for it.
    QPointer<QWidget> Find(const QString& name, QPointer<QWidget> within = {});
    // The element of a command id on the ribbon.
    QPointer<QWidget> Ribbon(int id);
    // The modal dialog now shown; waits for it and gives it the keyboard.
    QPointer<QWidget> Modal(const QString& what);
    void WaitNoModal();
    // A screenshot of the whole screen, as build/journey-shots/<journey>/NN-step.png.
    void Shot(const QString& step);
    // With HALVO_JOURNEY_DOCS set: a picture of one window (the editor's by
    // default) for the guide, as <that folder>/file.
    void DocShot(const QString& file, QPointer<QWidget> window = {});

    // ---- acting -----------------------------------------------------------
    // Mouse on a widget, at a point of the widget (its centre by default).
    void Press(QPointer<QWidget> w, std::optional<QPoint> at = {}, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers m = {});
    void Release(QPointer<QWidget> w, std::optional<QPoint> at = {}, Qt::MouseButton b = Qt::LeftButton,
                 Qt::KeyboardModifiers m = {});
    void Click(QPointer<QWidget> w, std::optional<QPoint> at = {}, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers m = {});
    void Move(QPointer<QWidget> w, QPoint at, Qt::KeyboardModifiers m = {});
    // Press, move in steps and release, holding the modifiers throughout.
    void Drag(QPointer<QWidget> w, QPoint from, QPoint to, Qt::KeyboardModifiers m = {});
    void Wheel(QPointer<QWidget> w, QPoint at, int angle, Qt::KeyboardModifiers m = {});
    // Keys go to the window that has the keyboard focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers m = {});
    void Type(const QString& text);
    // Selects the whole text of the focused field and types text over it.
    void Retype(const QString& text);
    // Clicks the field found by its accessible name and types text over its text.
    void Retype(const QString& field, const QString& text, QPointer<QWidget> within = {});

    // The active layout's view: its client point of a layout point, its
    // viewport, and a click there.
    QPoint ClientOf(LayoutPoint p);
    QPointer<QWidget> Viewport();
    void ClickLayout(LayoutPoint p, Qt::MouseButton b = Qt::LeftButton);

    // Ends the editor as the window manager's close does; it may ask first.
    void CloseEditor();

    // Clicks the ribbon element of a command id.
    void ClickRibbon(int id);
    // Opens a drop-down by its accessible name and picks an entry by text.
    void Choose(const QString& dropDown, const QString& entry);
    // Picks an entry of a drop-down list by its text, through its popup.
    void ChooseInList(const QString& listName, const QString& entry);
    // Clicks the entry of a tree (found by its accessible name) with a text.
    void ClickTreeItem(const QString& treeName, const QString& entry);
    // Answers the open file or folder dialog with a path as a user types it.
    void AnswerFileDialog(const QString& path);
    // Exports the active layout to dir through "レイアウト" -> "出力" and waits
    // for dir/file to appear.
    void ExportTo(const QString& dir, const QString& file);

private:
    // The script on its thread and the editor's event loop until both end;
    // the loop's result.
    int RunScript(const std::function<void(Journey&)>& script);
    // The window manager's part: the clicked window, or the dialog that
    // blocks it, takes the keyboard focus.
    void GiveFocus(QPointer<QWidget> clicked);
    void Button(bool press, QPointer<QWidget> w, std::optional<QPoint> at, Qt::MouseButton b,
                Qt::KeyboardModifiers m);

    struct Session;
    QString m_name;
    QString m_previousDir;
    QTemporaryDir m_dir;
    QString m_root;
    int m_shot = 0;
    std::unique_ptr<Session> m_session;
    std::atomic<bool> m_scriptDone{false};
};

template <class F>
auto Journey::Gui(F f) -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    // Already on the GUI thread (a condition that asks again): run it here.
    if (OnGuiThread())
        return f();
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
    std::future<R> result = task->get_future();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    PostToGui([task, cancelled] {
        if (!*cancelled)
            (*task)();
    });
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        *cancelled = true;
        ADD_FAILURE() << "the editor did not answer within 30 s";
        throw Abort{};
    }
    return result.get();
}

} // namespace halvo::journey
