// Editing a large layout (100 000 symbols): a 100 x 100 grid placed with
// the symbol tool, a delete rectangle over it, and the undo of each, each
// one step of the edit session, driven through the tools' fake view. Beside
// them the floor of the same record work: appending 10 000 records to the
// record list and removing 10 000 of 110 000 with one pass of std::remove_if.
#include "large_layout.h"
#include "tools/fake_tool_view.h"

#include "shell/rules/command_ids.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace halvo;

namespace {

// The large layout's symbols in a view at 100 %, in the symbol mode.
struct EditScene {
    EditScene() : view(QSize(8000, 6000), QSize(1600, 1000))
    {
        view.doc.symbols = bench::MakeLargeLayout()->doc.symbols;
        view.Command(ID_MODE_SYMBOL);
    }
    // A grid of 100 x 100 over the client rectangle (10, 10) to (990, 990).
    void PlaceGrid()
    {
        view.Command(ID_PLACE_GRID);
        view.gridCounts.push_back(GridCount{100, 100});
        view.Click({10, 10});
        view.Move({990, 990});
        view.Click({990, 990});
    }
    // A delete rectangle just around the grid: its 10 000 symbols and the
    // large layout's symbols that lie wholly inside.
    void DeleteGrid()
    {
        view.Command(ID_PLACE_DELETE);
        view.Click({0, 0});
        view.Move({1000, 1000});
        view.Click({1000, 1000});
    }
    test::FakeToolView view;
};

void BM_PlaceGrid(benchmark::State& state)
{
    EditScene s;
    for (auto _ : state) {
        s.PlaceGrid();
        state.PauseTiming();
        s.view.session.Undo();
        state.ResumeTiming();
    }
    state.counters["symbols"] = double(s.view.doc.symbols.size());
}

void BM_DeleteRectangle(benchmark::State& state)
{
    EditScene s;
    s.PlaceGrid();
    std::size_t deleted = 0;
    for (auto _ : state) {
        const std::size_t before = s.view.doc.symbols.size();
        s.DeleteGrid();
        deleted = before - s.view.doc.symbols.size();
        state.PauseTiming();
        s.view.session.Undo();
        state.ResumeTiming();
    }
    state.counters["deleted"] = double(deleted);
}

// The undo of edit, which is made untimed before each; the grid is placed
// first when gridFirst.
void TimeUndo(benchmark::State& state, void (EditScene::*edit)(), bool gridFirst)
{
    EditScene s;
    if (gridFirst)
        s.PlaceGrid();
    for (auto _ : state) {
        state.PauseTiming();
        (s.*edit)();
        state.ResumeTiming();
        s.view.session.Undo();
    }
}

void BM_UndoGrid(benchmark::State& state) { TimeUndo(state, &EditScene::PlaceGrid, false); }
void BM_UndoDelete(benchmark::State& state) { TimeUndo(state, &EditScene::DeleteGrid, true); }

// ---- the floor -------------------------------------------------------------

void BM_FloorInsertRecords(benchmark::State& state)
{
    std::vector<CItem_Symbol> records(bench::kSymbols);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            records.push_back({i, i, 0, 0, 0});
        benchmark::DoNotOptimize(records.data());
        state.PauseTiming();
        records.resize(bench::kSymbols);
        state.ResumeTiming();
    }
}

void BM_FloorRemoveRecords(benchmark::State& state)
{
    std::vector<CItem_Symbol> records(bench::kSymbols + 10000);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].x = i % 11 == 0 ? -1 : int(i);
    const std::vector<CItem_Symbol> original = records;
    for (auto _ : state) {
        auto end = std::remove_if(records.begin(), records.end(), [](const CItem_Symbol& s) { return s.x < 0; });
        benchmark::DoNotOptimize(&*end);
        state.PauseTiming();
        records = original;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_PlaceGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteRectangle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorInsertRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorRemoveRecords)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
