// SPDX-License-Identifier: GPL-3.0-or-later
// Memory that runs out in one task of a parallel paint reaches the caller
// (halvo then ends with a message) instead of ending the program on a pool
// thread; the other tasks still run.
#include "drawing/parallel.h"

#include <QThreadPool>

#include <atomic>
#include <new>

#include <gtest/gtest.h>

TEST(ParallelFor, ATaskThatThrowsReachesTheCallerAfterTheOthers)
{
    for (const bool fromPool : {false, true}) {
        std::atomic<int> ran{0};
        bool caught = false;
        auto run = [&] {
            try {
                halvo::ParallelFor(64, [&](int i) {
                    if (i % 16 == 3)
                        throw std::bad_alloc();
                    ++ran;
                });
            } catch (const std::bad_alloc&) {
                caught = true;
            }
        };
        if (fromPool) {
            QThreadPool::globalInstance()->start(run);
            QThreadPool::globalInstance()->waitForDone();
        } else {
            run();
        }
        EXPECT_TRUE(caught) << fromPool;
        EXPECT_EQ(ran.load(), 60) << fromPool;
    }
}
