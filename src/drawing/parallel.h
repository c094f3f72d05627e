#pragma once

#include <functional>

namespace halvo {

// Runs task(0) ... task(count - 1) on threads of Qt's global pool, each
// index once and in no set order, and returns when all have finished. The
// calling thread takes part when it is itself a thread of the pool, or when
// no thread of the pool is free; otherwise it only waits, so that QPainter
// work in the tasks always runs on pool threads (see view_paint.cpp). An
// exception of a task (memory that ran out) is thrown again here once every
// task has finished.
void ParallelFor(int count, const std::function<void(int)>& task);

} // namespace halvo
