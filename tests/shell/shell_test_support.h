// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"
#include "model/layout_file.h"
#include "shell/message_service.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace halvo::test {

// The one QApplication of the test program (offscreen platform).
inline QApplication* EnsureApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// Writes a layout file as the editor would save it; fill, when given, puts
// objects and symbols into the document first.
inline void WriteLayoutFile(const QString& path, const QString& name, LayoutRect extent,
                            const QString& imagePath = {},
                            const std::function<void(CHalvoEditorDoc&)>& fill = {})
{
    CHalvoEditorDoc doc;
    CItem_Layout layout(path);
    layout.name = name;
    layout.extent = extent;
    layout.imagePath = imagePath;
    doc.layout = &layout;
    if (fill)
        fill(doc);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(WriteLayout(doc));
    doc.layout = nullptr;
}

// Answers every message box and file dialog, and remembers what was asked.
class DialogScript {
public:
    DialogScript()
    {
        CMessageService::SetMessageHook([this](const MessageRecord& m) {
            messages.push_back(m);
            if (answers.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        CMessageService::SetDialogHook([this](QDialog& d) {
            dialogTitles.push_back(d.windowTitle());
            if (dialogs.empty())
                return int(QDialog::Rejected);
            const auto answer = dialogs.front();
            dialogs.erase(dialogs.begin());
            return answer(d);
        });
        CMessageService::SetFileHook([this](const FileDialogRequest& r) {
            requests.push_back(r);
            if (files.empty())
                return QString();
            const QString f = files.front();
            files.erase(files.begin());
            return f;
        });
    }
    ~DialogScript()
    {
        CMessageService::SetMessageHook(nullptr);
        CMessageService::SetFileHook(nullptr);
        CMessageService::SetDialogHook(nullptr);
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    std::vector<QMessageBox::StandardButton> answers;
    std::vector<QString> files;
    std::vector<MessageRecord> messages;
    std::vector<FileDialogRequest> requests;
    // Modal dialogs: each answer plays the user on one dialog and returns
    // its result; without one a dialog is cancelled.
    std::vector<std::function<int(QDialog&)>> dialogs;
    std::vector<QString> dialogTitles;
};

// A temporary start directory made current for the test's life.
class StartDirectory {
public:
    StartDirectory() : m_previous(QDir::currentPath())
    {
        EXPECT_TRUE(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
    }
    ~StartDirectory() { QDir::setCurrent(m_previous); }
    StartDirectory(const StartDirectory&) = delete;
    StartDirectory& operator=(const StartDirectory&) = delete;

    QString path() const { return QDir(m_dir.path()).canonicalPath(); }
    QString layoutFolder() const { return path() + QStringLiteral("/Layout"); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// Moves the pointer over w to pos with no button held, as QTest::mouseMove
// does, and waits until w has had the move (w tracks the mouse). QTest moves
// the pointer itself: on a real X server the move comes back from the server
// a while later, after any event sent straight to w (a click) meanwhile.
inline void MovePointer(QWidget* w, QPoint pos)
{
    struct Seen : QObject {
        std::optional<QPoint> last;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseMove)
                last = static_cast<QMouseEvent*>(e)->position().toPoint();
            return false;
        }
    } seen;
    w->installEventFilter(&seen);
    auto moveTo = [&](QPoint p) {
        seen.last.reset();
        QTest::mouseMove(w, p);
        return QTest::qWaitFor([&] { return seen.last == p; }, 10000);
    };
    // The pointer already there would not move at all: it comes from aside.
    bool moved = true;
    if (QCursor::pos() == w->mapToGlobal(pos))
        moved = moveTo(pos + QPoint(pos.x() > 0 ? -1 : 1, 0));
    moved = moved && moveTo(pos);
    w->removeEventFilter(&seen);
    EXPECT_TRUE(moved) << "the pointer's move to " << pos.x() << "," << pos.y() << " did not reach "
                       << w->metaObject()->className();
}

// Resizes the shown window w and waits until the window system agrees. On a
// real X server every resize comes back later as a configure event; one of an
// earlier size arriving after this resize would undo it for a while.
inline void ResizeWindow(QWidget* w, QSize size)
{
    w->resize(size);
    QGuiApplication::sync();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == size; }, 10000))
        << "the window is " << w->width() << " x " << w->height() << ", not " << size.width() << " x "
        << size.height();
}

} // namespace halvo::test
