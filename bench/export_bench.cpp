// SPDX-License-Identifier: GPL-3.0-or-later
// Building the export file of a large layout in memory, beside a plain copy of
// the same bytes (x_memcpy: the export's time over the copy's).
#include "large_layout.h"
#include "model/export_file.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace halvo;

namespace {

const bench::LargeLayout& Large()
{
    static const std::unique_ptr<bench::LargeLayout> big = bench::MakeLargeLayout();
    return *big;
}

const QByteArray& ExportBytes()
{
    static const QByteArray bytes = [] {
        QByteArray b;
        BuildExportBytes(Large().doc, b);
        return b;
    }();
    return bytes;
}

void BM_Memcpy(benchmark::State& state) { bench::CopyBytes(state, ExportBytes()); }

void BM_Export(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Large().doc;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        QByteArray out;
        if (!BuildExportBytes(doc, out).ok())
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(out.data());
        watch.Stop();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * ExportBytes().size());
    bench::ReportRatio(state, "x_memcpy", "memcpy", watch.MeanNs(state));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Export)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
