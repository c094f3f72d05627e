// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/parallel.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace halvo {

namespace {

// Shared with the pool's runnables, which may start after the caller has
// returned (when every index was taken by others); they then touch nothing
// but this.
struct Job {
    std::function<void(int)> task;
    int count = 0;
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    QMutex mutex;
    QWaitCondition allDone;
    std::exception_ptr failure; // the first task's exception, under mutex

    void Work()
    {
        for (;;) {
            const int i = next.fetch_add(1);
            if (i >= count)
                return;
            try {
                task(i);
            } catch (...) {
                QMutexLocker lock(&mutex);
                if (!failure)
                    failure = std::current_exception();
            }
            if (finished.fetch_add(1) + 1 == count) {
                QMutexLocker lock(&mutex);
                allDone.wakeAll();
            }
        }
    }
};

} // namespace

void ParallelFor(int count, const std::function<void(int)>& task)
{
    if (count <= 0)
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    const bool inPool = pool->contains(QThread::currentThread());
    if (count == 1 && inPool) {
        task(0);
        return;
    }
    auto job = std::make_shared<Job>();
    job->task = task;
    job->count = count;
    const int threads = std::max(1, pool->maxThreadCount());
    int helpers = std::min(count, threads) - (inPool ? 1 : 0);
    bool callerWorks = inPool;
    if (!inPool && helpers > 0) {
        // The first helper must start now, or the caller does the work.
        if (pool->tryStart([job] { job->Work(); })) {
            --helpers;
        } else {
            callerWorks = true;
            helpers = 0;
        }
    }
    for (int i = 0; i < helpers; ++i)
        pool->start([job] { job->Work(); });
    if (callerWorks)
        job->Work();
    QMutexLocker lock(&job->mutex);
    while (job->finished.load() < count)
        job->allDone.wait(&job->mutex);
    if (job->failure)
        std::rethrow_exception(job->failure);
}

} // namespace halvo
