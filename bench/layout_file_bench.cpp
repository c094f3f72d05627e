// Loading and saving (in memory) a large layout, beside a plain copy of the
// same bytes.
#include "large_layout.h"
#include "model/layout_file.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace halvo;

namespace {

const QByteArray& LargeLayoutBytes()
{
    static const QByteArray bytes = WriteLayout(bench::MakeLargeLayout()->doc);
    return bytes;
}

void BM_Load(benchmark::State& state)
{
    const QByteArray& bytes = LargeLayoutBytes();
    for (auto _ : state) {
        auto doc = std::make_unique<CHalvoEditorDoc>();
        if (!ReadLayout(bytes, *doc).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_Save(benchmark::State& state)
{
    const QByteArray& bytes = LargeLayoutBytes();
    CItem_Layout layout(QStringLiteral("big.hed"));
    CHalvoEditorDoc doc;
    ReadLayout(bytes, doc);
    layout.name = doc.storedName;
    layout.imagePath = doc.storedImagePath;
    layout.extent = doc.storedExtent;
    doc.layout = &layout;
    for (auto _ : state) {
        QByteArray out = WriteLayout(doc);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_Memcpy(benchmark::State& state) { bench::CopyBytes(state, LargeLayoutBytes()); }

} // namespace

BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
