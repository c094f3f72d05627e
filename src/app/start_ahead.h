// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <thread>

namespace halvo {

// A piece of the start that the editor would otherwise wait for, begun on a
// thread of its own. Joined by Finish or when it goes.
class StartAhead {
public:
    explicit StartAhead(std::function<void()> work);
    ~StartAhead();
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;

    void Finish();

private:
    std::thread m_thread;
};

// fontconfig's configuration, read while the window system connection is
// made: the first text the editor measures waits for it. Needs no
// application object.
void LoadFontConfig();

// Qt's font database, filled while the main frame is built. Needs the
// application object.
void LoadFontDatabase();

// The session bus, which the accessibility bridge connects to, and waits
// for, when the first control gets its text. Needs the application object.
void ConnectSessionBus();

} // namespace halvo
