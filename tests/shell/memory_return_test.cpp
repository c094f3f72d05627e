// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/document.h"
#include "shell/memory_return.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <vector>

namespace halvo {
namespace {

class MemoryReturn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureApp(); }
    void SetUp() override
    {
        CMemoryReturn::SetAction([this] { ++given; });
    }
    void TearDown() override { CMemoryReturn::SetAction(nullptr); }

    static void RunFor(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    int given = 0;
};

TEST_F(MemoryReturn, OnlyLargeSymbolChangesCount)
{
    std::vector<IndexedSymbol> many(CMemoryReturn::kLargeSymbolCount);
    struct Case {
        const char* what;
        DocumentChange change;
        bool large;
    };
    const Case cases[] = {
        {"ten moved", {DocumentChange::SymbolsChanged, nullptr, -1, 10}, false},
        {"all moved", {DocumentChange::SymbolsChanged, nullptr, -1, CMemoryReturn::kLargeSymbolCount}, true},
        {"all moved, records named", {DocumentChange::SymbolsChanged, nullptr, -1, 0, many}, true},
        {"a fill undone", {DocumentChange::SymbolsRemoved, nullptr, -1, 20000}, true},
        {"a paste", {DocumentChange::SymbolsInserted, nullptr, -1, 12}, false},
        {"an area", {DocumentChange::ObjectInserted, nullptr, 3, 0}, false},
        {"the grid", {DocumentChange::GridChanged}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMemoryReturn::IsLarge(c.change), c.large) << c.what;
}

// A stream of large edits gives memory back once, after the last of them,
// when the editor has been idle for the wait; not while they come.
TEST_F(MemoryReturn, OnceTheEditsStopForAMoment)
{
    for (int i = 0; i < 5; ++i) {
        CMemoryReturn::Later();
        RunFor(CMemoryReturn::kIdleMs / 4);
    }
    EXPECT_EQ(given, 0);
    RunFor(CMemoryReturn::kIdleMs * 2);
    EXPECT_EQ(given, 1);
    RunFor(CMemoryReturn::kIdleMs * 2);
    EXPECT_EQ(given, 1);
}

} // namespace
} // namespace halvo
