// SPDX-License-Identifier: GPL-3.0-or-later
// The selection mode on the large layout (100 000 symbols of all sixteen
// types at many angles over 8000 x 6000 units): a click's hit-test, a rubber
// band that selects about 10 000 symbols, and the commit of a drag that
// moves those 10 000 (the undo step with the index brought up to date for
// the next hit-test), at zoom 100. Beside each, its honest rival: the same
// per-symbol test run over every symbol without the index, and for the move
// the bare loop that adds the offset to the 10 000 records in place.
// BM_Delete10Undo/N: Delete of 10 symbols spread over a list of N and its
// undo, the index kept for the next click; beside it the index built afresh
// after each step (BM_Delete10Undo_Rebuild) and the floor of the records'
// work alone, one pass over the list each way (BM_Delete10Undo_Records).
#include "gui_main.h"
#include "drawing/symbol_draw.h"
#include "large_layout.h"
#include "tools/undo/edit_session.h"
#include "tools/select/symbol_hit.h"
#include "tools/select/symbol_index.h"
#include "tools/select/symbol_selection.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <map>
#include <memory>
#include <random>

using namespace halvo;

namespace {

constexpr double kZoom = 100.0;
// A band over a tenth of the layout: about 10 000 symbols lie wholly inside.
const QRect kBand(QPoint(1000, 1000), QPoint(1000 + 2400, 1000 + 1800));

bench::LargeLayout& Layout()
{
    static std::unique_ptr<bench::LargeLayout> big = bench::MakeLargeLayout();
    return *big;
}

std::vector<QPoint> ClickPoints()
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(0, 7999), y(0, 5999);
    std::vector<QPoint> points(1024);
    for (QPoint& p : points)
        p = QPoint(x(rng), y(rng));
    return points;
}

void BM_ClickHitTest(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Layout().doc;
    CSymbolIndex index;
    index.Sync(doc);
    const std::vector<QPoint> points = ClickPoints();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto hit = FindTopSymbol(doc, index, kZoom, points[i++ % points.size()]);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}

// Rival: the topmost hit found by walking every symbol from the top down.
void BM_ClickHitTest_WalkAll(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Layout().doc;
    const int base = SymbolBase(doc.unitsPerMetre);
    const double tol = SymbolHitTolerance(kZoom);
    const std::vector<QPoint> points = ClickPoints();
    std::size_t i = 0;
    for (auto _ : state) {
        const QPointF p(points[i++ % points.size()]);
        std::optional<std::size_t> hit;
        for (std::size_t k = doc.symbols.size(); k-- > 0;) {
            if (SymbolHit(doc.symbols[k], base, kZoom, p, tol)) {
                hit = k;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
}

void BM_RubberBand10k(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Layout().doc;
    CSymbolIndex index;
    index.Sync(doc);
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::size_t> inside = FindSymbolsInside(doc, index, kZoom, kBand);
        found = inside.size();
        benchmark::DoNotOptimize(inside.data());
    }
    state.counters["selected"] = double(found);
}

// Rival: every symbol's drawn extent compared with the band.
void BM_RubberBand10k_WalkAll(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Layout().doc;
    const int base = SymbolBase(doc.unitsPerMetre);
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::size_t> inside;
        for (std::size_t k = 0; k < doc.symbols.size(); ++k) {
            const std::optional<QRectF> e = SymbolShapeExtent(doc.symbols[k], base, kZoom);
            if (e && e->left() >= kBand.left() && e->right() <= kBand.right() && e->top() >= kBand.top() &&
                e->bottom() <= kBand.bottom())
                inside.push_back(k);
        }
        found = inside.size();
        benchmark::DoNotOptimize(inside.data());
    }
    state.counters["selected"] = double(found);
}

// The commit of a drag of the band's 10 000 symbols by (37, -12): the one
// undo step, the document's change sent to the selection and its index, and
// the index ready for the next click.
void BM_MoveCommit10k(benchmark::State& state)
{
    CHalvoEditorDoc& doc = Layout().doc;
    CEditSession session(doc);
    CSymbolSelection chosen;
    QObject::connect(&doc, &CHalvoEditorDoc::changed, &session,
                     [&](const DocumentChange& c) { chosen.OnDocumentChanged(doc, c); });
    CSymbolIndex& index = session.symbolIndex();
    chosen.Set(FindSymbolsInside(doc, index, kZoom, kBand));
    int sign = 1;
    for (auto _ : state) {
        session.MoveSymbols(chosen.indices(), QPoint(37 * sign, -12 * sign));
        index.Sync(doc);
        benchmark::DoNotOptimize(FindTopSymbol(doc, index, kZoom, QPoint(2000, 2000)));
        sign = -sign;
        state.PauseTiming();
        session.undoStack().clear();
        state.ResumeTiming();
    }
    if (sign < 0) // an odd number of moves: put the layout back for the next benchmark
        session.MoveSymbols(chosen.indices(), QPoint(-37, 12));
    state.counters["moved"] = double(chosen.count());
    QObject::disconnect(&doc, nullptr, &session, nullptr);
}

// Rival: the offset added to the same 10 000 records in place, nothing else.
void BM_MoveCommit10k_BareLoop(benchmark::State& state)
{
    CHalvoEditorDoc& doc = Layout().doc;
    CSymbolIndex index;
    const std::vector<std::size_t> selected = FindSymbolsInside(doc, index, kZoom, kBand);
    int sign = 1;
    for (auto _ : state) {
        for (std::size_t i : selected) {
            doc.symbols[i].x += 37 * sign;
            doc.symbols[i].y -= 12 * sign;
        }
        benchmark::ClobberMemory();
        sign = -sign;
    }
    if (sign < 0) {
        for (std::size_t i : selected) {
            doc.symbols[i].x -= 37;
            doc.symbols[i].y += 12;
        }
    }
}

// The grid built afresh over all 100 000 symbols (after a deletion).
void BM_IndexBuild100k(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Layout().doc;
    for (auto _ : state) {
        CSymbolIndex index;
        index.Sync(doc);
        benchmark::DoNotOptimize(index.size());
    }
}


// N symbols spread over the large layout's 8000 x 6000 units.
CHalvoEditorDoc& Spread(std::size_t n)
{
    static std::map<std::size_t, std::unique_ptr<CHalvoEditorDoc>> docs;
    std::unique_ptr<CHalvoEditorDoc>& doc = docs[n];
    if (!doc) {
        doc = std::make_unique<CHalvoEditorDoc>();
        std::mt19937 rng(13);
        std::uniform_int_distribution<int> x(0, 7999), y(0, 5999), angle(0, 359);
        for (std::size_t i = 0; i < n; ++i)
            doc->InsertSymbolAtHead({y(rng), x(rng), 0x00FF8000u, int32_t(i % 16), angle(rng)});
    }
    return *doc;
}

std::vector<std::size_t> TenSpread(std::size_t n)
{
    std::vector<std::size_t> ten;
    for (std::size_t i = 0; i < 10; ++i)
        ten.push_back(i * (n / 10) + 7);
    return ten;
}

void DeleteAndUndo(benchmark::State& state, bool rebuild)
{
    CHalvoEditorDoc& doc = Spread(std::size_t(state.range(0)));
    CEditSession session(doc);
    CSymbolSelection chosen;
    QObject::connect(&doc, &CHalvoEditorDoc::changed, &session,
                     [&](const DocumentChange& c) { chosen.OnDocumentChanged(doc, c); });
    CSymbolIndex& index = session.symbolIndex();
    index.Sync(doc);
    const std::vector<std::size_t> ten = TenSpread(doc.symbols.size());
    for (auto _ : state) {
        chosen.Set(ten);
        session.DeleteSymbols(chosen.indices());
        if (rebuild)
            index.Invalidate();
        index.Sync(doc);
        benchmark::DoNotOptimize(FindTopSymbol(doc, index, kZoom, QPoint(2000, 2000)));
        session.Undo();
        if (rebuild)
            index.Invalidate();
        index.Sync(doc);
        benchmark::DoNotOptimize(FindTopSymbol(doc, index, kZoom, QPoint(2000, 2000)));
    }
    QObject::disconnect(&doc, nullptr, &session, nullptr);
}

void BM_Delete10Undo(benchmark::State& state) { DeleteAndUndo(state, false); }
void BM_Delete10Undo_Rebuild(benchmark::State& state) { DeleteAndUndo(state, true); }

// Floor: the ten records taken out of the list in one compacting pass and
// put back in one pass from the end, a block move per stretch.
void BM_Delete10Undo_Records(benchmark::State& state)
{
    std::vector<CItem_Symbol>& v = Spread(std::size_t(state.range(0))).symbols.storage();
    const std::vector<std::size_t> ten = TenSpread(v.size());
    std::vector<std::size_t> at; // storage positions, ascending
    for (auto it = ten.rbegin(); it != ten.rend(); ++it)
        at.push_back(v.size() - 1 - *it);
    std::vector<CItem_Symbol> taken(at.size());
    for (auto _ : state) {
        // Out: each stretch between two taken records moved down in one block.
        auto write = v.begin() + std::ptrdiff_t(at.front());
        for (std::size_t k = 0; k < at.size(); ++k) {
            taken[k] = v[at[k]];
            const std::size_t end = k + 1 < at.size() ? at[k + 1] : v.size();
            write = std::copy(v.begin() + std::ptrdiff_t(at[k] + 1), v.begin() + std::ptrdiff_t(end), write);
        }
        v.erase(write, v.end());
        benchmark::ClobberMemory();
        // Back: each stretch moved up in one block, from the end.
        std::size_t read = v.size();
        v.resize(v.size() + at.size());
        std::size_t to = v.size();
        for (std::size_t k = at.size(); k-- > 0;) {
            const std::size_t moved = to - (at[k] + 1);
            std::copy_backward(v.begin() + std::ptrdiff_t(read - moved), v.begin() + std::ptrdiff_t(read),
                               v.begin() + std::ptrdiff_t(to));
            read -= moved;
            to = at[k];
            v[to] = taken[k];
        }
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_ClickHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickHitTest_WalkAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBand10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBand10k_WalkAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveCommit10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveCommit10k_BareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexBuild100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete10Undo)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete10Undo_Rebuild)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete10Undo_Records)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return halvo::bench::RunGuiBenchmarks(argc, argv);
}
