// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The large layout of the benchmarks: 10 000 areas (half outlines with four
// pieces, one of them an arc, half rectangles) and 100 000 symbols.
#include "model/document.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace halvo::bench {

constexpr int kSymbols = 100000;
constexpr int kAreas = 10000;

// A closed area outline of four pieces from (x, y), the second an arc that
// bulges to the right.
inline std::unique_ptr<CDrawLine> MakeSampleOutline(int x, int y)
{
    auto line = std::make_unique<CDrawLine>(LayoutRect{x, y, x, y}, 0);
    line->items[0].end = {x + 100, y};
    CDrawLineItem& arc = line->AppendItem({x + 100, y}, 1);
    arc.end = {x + 100, y + 100};
    arc.through = {x + 130, y + 50};
    arc.endFixed = 1;
    line->AppendItem({x + 100, y + 100}, 0).end = {x, y + 100};
    line->AppendItem({x, y + 100}, 0).end = {x, y};
    return line;
}

struct LargeLayout {
    CItem_Layout layout{QStringLiteral("big.hed")};
    CHalvoEditorDoc doc;
};

inline std::unique_ptr<LargeLayout> MakeLargeLayout()
{
    auto big = std::make_unique<LargeLayout>();
    CItem_Layout& layout = big->layout;
    layout.name = QStringLiteral("Warehouse_07");
    layout.imagePath = QStringLiteral("/home/user/Layout/Warehouse_07.heg");
    layout.extent = {0, 0, 8000, 6000};
    CHalvoEditorDoc& doc = big->doc;
    doc.layout = &layout;
    layout.document = &doc;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(0, 7999);
    for (int i = 0; i < kAreas; ++i) {
        const int x = pos(rng), y = pos(rng) % 6000;
        if (i % 2) {
            doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{x, y, x + 120, y + 80}, DrawShape::rect));
            continue;
        }
        doc.AddObject(MakeSampleOutline(x, y));
    }
    for (int i = 0; i < kSymbols; ++i)
        doc.InsertSymbolAtHead({pos(rng) % 6000, pos(rng), 0x00FF8000u, i % 16, (i * 15) % 360});
    return big;
}

// The yardstick of the benchmarks: a plain copy of bytes into memory that is
// already there, recorded as "memcpy" for the ratios of the others.
inline void CopyBytes(benchmark::State& state, const QByteArray& bytes)
{
    std::vector<char> target(size_t(bytes.size()));
    Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        std::memcpy(target.data(), bytes.constData(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        watch.Stop();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    RecordYardstick("memcpy", watch.MeanNs(state));
}

} // namespace halvo::bench
