// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace halvo {

struct DocumentChange;

// A large edit (a move of every symbol, an undo of a fill) frees tens of
// megabytes of working memory: the records it replaced, the schedule's
// arrays of the last build, the paint's scratch. The C library keeps what
// was freed for later instead of giving it back, so the editor's resident
// size stays at its largest edit's. Once the editor has been idle for a
// moment after such an edit, what is free is given back to the system.
//
// GUI thread only.
class CMemoryReturn {
public:
    // How long the editor waits after the last large change.
    static constexpr int kIdleMs = 600;
    // Changes of at least this many symbols count as large.
    static constexpr int kLargeSymbolCount = 8192;

    static bool IsLarge(const DocumentChange& change);
    // Restarts the wait for the idle moment.
    static void Later();
    // What giving memory back does (tests watch it); the default returns the
    // free memory of every heap to the system where the C library can.
    static void SetAction(std::function<void()> action);
};

} // namespace halvo
