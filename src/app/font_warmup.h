#pragma once

#include <thread>

namespace halvo {

// Reads the font configuration on a thread of its own while the window
// system connection is made: the first text the editor measures otherwise
// waits for it. Start before the application object, Finish right after it.
class FontConfigLoad {
public:
    FontConfigLoad();
    ~FontConfigLoad();
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

    void Finish();

private:
    std::thread m_thread;
};

// Fills Qt's font database on a thread while the main frame is built.
// Needs the application object; joined when it goes.
class FontDatabaseLoad {
public:
    FontDatabaseLoad();
    ~FontDatabaseLoad();
    FontDatabaseLoad(const FontDatabaseLoad&) = delete;
    FontDatabaseLoad& operator=(const FontDatabaseLoad&) = delete;

private:
    std::thread m_thread;
};

}  // namespace halvo
