#pragma once

#include "shell_test_support.h"

#include "shell/child_frame.h"
#include "shell/halvo_editor_app.h"
#include "shell/main_frame.h"

#include <QSettings>
#include <QTimer>

#include <functional>
#include <memory>

namespace halvo::test {

// A shown main frame in a temporary start directory with its own settings
// file; message boxes, file dialogs and modal dialogs answered by script.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        settings = std::make_unique<QSettings>(start.path() + QStringLiteral("/settings.ini"),
                                               QSettings::IniFormat);
        frame = std::make_unique<CMainFrame>(&app, settings.get(), toolRegistry());
        frame->resize(1200, 800);
        frame->show();
        frame->InitBaseFolder();
    }

    void TearDown() override
    {
        if (!frame)
            return;
        for (CChildFrame* child : frame->childFrames())
            child->CloseWithoutAsking();
        frame.reset();
    }

    // The tool registry handed to the frame; null lets the frame make its own.
    virtual CToolRegistry* toolRegistry() { return nullptr; }

    StartDirectory start;
    DialogScript script;
    CHalvoEditorApp app;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<CMainFrame> frame;
};

// Runs script on the next modal dialog once it shows (events may be processed
// before it opens, so it is looked for every 5 ms, for up to 2 s).
inline void WhenModal(std::function<void(QWidget*)> script)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, script, tries = 0]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++tries < 400)
            return;
        timer->stop();
        timer->deleteLater();
        ASSERT_NE(modal, nullptr);
        script(modal);
    });
    timer->start();
}

} // namespace halvo::test
