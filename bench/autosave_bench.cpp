// The autosave of a large layout (100 000 symbols, 10 000 areas): how long
// the GUI thread is held up, beside the same copy written on the GUI thread
// itself (x_sync_copy: each benchmark's time over that one's).
//   BM_SyncCopy          the rival: snapshot and write (flushed to the disk)
//                        of the recovery copy, all on the GUI thread
//   BM_AutosaveGuiBlock  what the autosave costs the GUI thread: the snapshot
//                        and the hand-over to its worker (the write is waited
//                        for outside the timing); max_ms is the longest one
//   BM_WorkerWrite       the worker's part: the copy and its entry written
#include "large_layout.h"
#include "model/autosave.h"
#include "model/layout_file.h"
#include "model/recovery_store.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

using namespace halvo;

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<bench::LargeLayout> big = bench::MakeLargeLayout();
    std::unique_ptr<CRecoveryStore> store;
    Fixture()
    {
        big->layout.filePath = dir.filePath(QStringLiteral("Warehouse_07.hed"));
        store = std::make_unique<CRecoveryStore>(dir.filePath(QStringLiteral("recovery")));
        store->Open();
        big->doc.MarkModified();
    }
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

void BM_SyncCopy(benchmark::State& state)
{
    Fixture& f = Shared();
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        RecoverySnapshot s;
        s.originalPath = f.big->layout.filePath;
        s.layoutName = f.big->layout.name;
        s.layout = WriteLayout(f.big->doc);
        if (!f.store->Write(s))
            state.SkipWithError("write failed");
        watch.Stop();
    }
    bench::RecordYardstick("sync_copy", watch.MeanNs(state));
}

void BM_AutosaveGuiBlock(benchmark::State& state)
{
    Fixture& f = Shared();
    CAutosave autosave(*f.store, {});
    autosave.Watch(&f.big->doc);
    bench::Stopwatch watch;
    double maxMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        watch.Start();
        if (!autosave.CopyNow(&f.big->doc))
            state.SkipWithError("nothing to copy");
        watch.Stop();
        maxMs = std::max(maxMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        autosave.WaitForWrites();
        state.ResumeTiming();
    }
    state.counters["max_ms"] = maxMs;
    bench::ReportRatio(state, "x_sync_copy", "sync_copy", watch.MeanNs(state));
}

void BM_WorkerWrite(benchmark::State& state)
{
    Fixture& f = Shared();
    RecoverySnapshot s;
    s.originalPath = f.big->layout.filePath;
    s.layoutName = f.big->layout.name;
    s.layout = WriteLayout(f.big->doc);
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        if (!f.store->Write(s))
            state.SkipWithError("write failed");
        watch.Stop();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.layout.size());
    bench::ReportRatio(state, "x_sync_copy", "sync_copy", watch.MeanNs(state));
}

} // namespace

BENCHMARK(BM_SyncCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveGuiBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerWrite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
