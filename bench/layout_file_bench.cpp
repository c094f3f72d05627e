// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving a large layout (100 000 symbols, 10 000 areas), beside
// a plain copy of the file's bytes in memory (x_memcpy: each benchmark's
// time over the copy's).
//   BM_Open   what the open command does: the file read from disk (the
//             page cache, after the first run) and parsed into a document
//   BM_Parse  the parse alone, from bytes in memory
//   BM_Save   the layout file built in memory
#include "large_layout.h"
#include "model/layout_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <vector>

using namespace halvo;

namespace {

const QByteArray& LargeLayoutBytes()
{
    static const QByteArray bytes = WriteLayout(bench::MakeLargeLayout()->doc);
    return bytes;
}

QString LargeLayoutFile()
{
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("halvo_layout_file_bench.hed"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(LargeLayoutBytes()) != LargeLayoutBytes().size())
            return QString();
        return file;
    }();
    return path;
}

void BM_Memcpy(benchmark::State& state) { bench::CopyBytes(state, LargeLayoutBytes()); }

void BM_Open(benchmark::State& state)
{
    const QString path = LargeLayoutFile();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the layout file");
        return;
    }
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        OpenedLayout opened = OpenLayoutFile(path);
        if (!opened.result.ok())
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(opened.document.get());
        watch.Stop();
        state.PauseTiming();
        opened = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * LargeLayoutBytes().size());
    bench::ReportRatio(state, "x_memcpy", "memcpy", watch.MeanNs(state));
}

void BM_Parse(benchmark::State& state)
{
    const QByteArray& bytes = LargeLayoutBytes();
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        auto doc = std::make_unique<CHalvoEditorDoc>();
        if (!ReadLayout(bytes, *doc).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.get());
        watch.Stop();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    bench::ReportRatio(state, "x_memcpy", "memcpy", watch.MeanNs(state));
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
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        QByteArray out = WriteLayout(doc);
        benchmark::DoNotOptimize(out.data());
        watch.Stop();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    bench::ReportRatio(state, "x_memcpy", "memcpy", watch.MeanNs(state));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
