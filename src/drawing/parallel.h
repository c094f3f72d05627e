// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace halvo {

// Runs task(0) ... task(count - 1) on threads of Qt's global pool, each
// index once and in no set order, and returns when all have finished. The
// calling thread takes part when it is itself a thread of the pool, or when
// no thread of the pool is free; otherwise it only waits, so that QPainter
// work in the tasks always runs on pool threads (see view_paint.cpp). An
// exception of a task (memory that runs out) does not end the program on a
// pool thread: the other indexes still run, and the first exception is
// thrown again to the caller.
void ParallelFor(int count, const std::function<void(int)>& task);

} // namespace halvo
