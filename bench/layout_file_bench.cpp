// Loading and saving (in memory) a large layout, beside a plain copy of the
// same bytes.
#include "model/document.h"
#include "model/layout_file.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

using namespace halvo;

namespace {

constexpr int kSymbols = 100000;
constexpr int kAreas = 10000;

const QByteArray& LargeLayoutBytes()
{
    static const QByteArray bytes = [] {
        CItem_Layout layout(QStringLiteral("big.hed"));
        layout.name = QStringLiteral("Warehouse_07");
        layout.imagePath = QStringLiteral("/home/user/Layout/Warehouse_07.heg");
        layout.extent = {0, 0, 8000, 6000};
        CHalvoEditorDoc doc;
        doc.layout = &layout;
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> pos(0, 7999);
        for (int i = 0; i < kAreas; ++i) {
            const int x = pos(rng), y = pos(rng) % 6000;
            if (i % 2) {
                doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{x, y, x + 120, y + 80}, DrawShape::rect));
                continue;
            }
            auto line = std::make_unique<CDrawLine>(LayoutRect{x, y, x, y}, 0);
            line->items[0].end = {x + 100, y};
            CDrawLineItem& arc = line->AppendItem({x + 100, y}, 1);
            arc.end = {x + 100, y + 100};
            arc.through = {x + 130, y + 50};
            arc.endFixed = 1;
            line->AppendItem({x + 100, y + 100}, 0).end = {x, y + 100};
            line->AppendItem({x, y + 100}, 0).end = {x, y};
            doc.AddObject(std::move(line));
        }
        for (int i = 0; i < kSymbols; ++i)
            doc.InsertSymbolAtHead({pos(rng) % 6000, pos(rng), 0x00FF8000u, i % 16, (i * 15) % 360});
        return WriteLayout(doc);
    }();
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

void BM_Memcpy(benchmark::State& state)
{
    const QByteArray& bytes = LargeLayoutBytes();
    std::vector<char> target(size_t(bytes.size()));
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.constData(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
