// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell_test_support.h"

#include "shell/child_frame.h"
#include "shell/halvo_editor_app.h"
#include "shell/main_frame.h"

#include <QSettings>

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

    // Plays the user on the next modal dialog run through
    // CMessageService::RunModal: fill sets its fields and presses a button.
    void AnswerNextDialog(std::function<void(QDialog*)> fill)
    {
        script.dialogs.push_back([fill](QDialog& d) {
            fill(&d);
            return d.result();
        });
    }

    StartDirectory start;
    DialogScript script;
    CHalvoEditorApp app;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace halvo::test
