// SPDX-License-Identifier: GPL-3.0-or-later
// The lighting figures of a floor of 480 rooms with 30 fittings each
// (14 400 fittings, every fourth room with a curved wall), against the
// fixture schedule of the same floor, which the figures build on: the ratio
// is what the areas, the lumen method and the spacing check add. And the
// plan of a fill to the target in a 40 x 20 m L-shaped hall, against one
// fill at the spacing the plan finds (the plan tries many grids).
//
// The figures of the editor's large layouts: 1 000 000 symbols over the 500
// areas of bench_layout's dense plan, and 100 000 over the 10 000 areas of
// large_layout.h, each against a direct floor that does the least the
// figures must (one pass over the symbols adding each area's count and flux,
// the areas of the symbols known); and the kept figures' update after a
// nudge of 10 symbols of the 1 000 000.
#include "large_layout.h"
#include "ratio.h"
#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"
#include "model/document.h"
#include "model/lighting_tables.h"
#include "model/symbol_types.h"
#include "room_grid.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>

using namespace halvo;

namespace {

constexpr int kColumns = 24, kRows = 20;
constexpr int kCellW = 320, kCellH = 300;

std::unique_ptr<CDrawObj> Room(int x, int y, bool curved)
{
    return bench::GridRoom(x, y, kCellW - 20, kCellH - 20, curved);
}

struct Floor {
    Floor()
    {
        DesignData data;
        RoomData room;
        room.targetLux = 500;
        room.ceilingHeightM = 2.7;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = 10 + c * kCellW, y = 10 + r * kCellH;
                CDrawObj* obj = doc.AddObject(Room(x, y, (r * kColumns + c) % 4 == 3));
                obj->name = QStringLiteral("Room_%1_%2").arg(r).arg(c);
                data.setRoom(obj->name, room);
                for (int i = 0; i < 6; ++i)
                    for (int j = 0; j < 5; ++j)
                        doc.InsertSymbolAtHead({y + 28 + j * 56, x + 25 + i * 40, 0x00FF0000, 3, 0});
            }
        doc.setDesignData(data);
    }
    CHalvoEditorDoc doc;
};

Floor& TheFloor()
{
    static Floor f;
    return f;
}

void BM_Schedule(benchmark::State& state)
{
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const FixtureSchedule s = BuildFixtureSchedule(TheFloor().doc);
        watch.Stop();
        benchmark::DoNotOptimize(s.areas.data());
    }
    bench::RecordYardstick("schedule", watch.MeanNs(state));
}
BENCHMARK(BM_Schedule)->Unit(benchmark::kMillisecond);

void BM_LightingFigures(benchmark::State& state)
{
    bench::Stopwatch watch;
    int marked = 0;
    for (auto _ : state) {
        watch.Start();
        const LightingFigures f = BuildLightingFigures(TheFloor().doc);
        watch.Stop();
        marked = f.marked;
        benchmark::DoNotOptimize(f.areas.data());
    }
    state.counters["areas"] = double(TheFloor().doc.objects.size());
    state.counters["fittings"] = double(TheFloor().doc.symbols.size());
    state.counters["marked"] = marked;
    bench::ReportRatio(state, "x_schedule", "schedule", watch.MeanNs(state));
}
BENCHMARK(BM_LightingFigures)->Unit(benchmark::kMillisecond);

struct Hall {
    Hall()
    {
        auto line = std::make_unique<CDrawLine>(LayoutRect{0, 0, 0, 0}, 0);
        const LayoutPoint pts[] = {{0, 0}, {1600, 0}, {1600, 400}, {800, 400}, {800, 800}, {0, 800}};
        line->items.clear();
        for (int i = 0; i < 6; ++i)
            line->AppendItem(pts[i], 0).end = pts[(i + 1) % 6];
        CDrawObj* obj = doc.AddObject(std::move(line));
        obj->name = QStringLiteral("Hall");
        DesignData data;
        RoomData room;
        room.targetLux = 500;
        room.ceilingHeightM = 3.0;
        data.setRoom(obj->name, room);
        doc.setDesignData(data);
    }
    CHalvoEditorDoc doc;
};

Hall& TheHall()
{
    static Hall h;
    return h;
}

void BM_OneFill(benchmark::State& state)
{
    const TargetFillPlan plan = PlanTargetFill(TheHall().doc, 0, 4);
    const CAreaShape shape = *CAreaShape::Of(*TheHall().doc.objects[0]);
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const FillResult r = FillPoints(shape, plan.spacingX, plan.spacingY, plan.wall);
        watch.Stop();
        benchmark::DoNotOptimize(r.points.data());
    }
    bench::RecordYardstick("fill", watch.MeanNs(state));
}
BENCHMARK(BM_OneFill)->Unit(benchmark::kMicrosecond);

void BM_PlanTargetFill(benchmark::State& state)
{
    bench::Stopwatch watch;
    std::size_t placed = 0;
    for (auto _ : state) {
        watch.Start();
        const TargetFillPlan plan = PlanTargetFill(TheHall().doc, 0, 4);
        watch.Stop();
        placed = plan.points.size();
        benchmark::DoNotOptimize(plan.points.data());
    }
    state.counters["placed"] = double(placed);
    bench::ReportRatio(state, "x_one_fill", "fill", watch.MeanNs(state));
}
BENCHMARK(BM_PlanTargetFill)->Unit(benchmark::kMicrosecond);

// bench_layout's dense plan: 25 x 20 rectangles over 1920 x 1080 and the
// symbols of all 16 types at random over it.
struct DenseFloor {
    explicit DenseFloor(int count)
    {
        constexpr int kWidth = 1920, kHeight = 1080, kDenseColumns = 25, kDenseRows = 20;
        for (int row = 0; row < kDenseRows; ++row) {
            for (int column = 0; column < kDenseColumns; ++column) {
                const int left = column * kWidth / kDenseColumns, top = row * kHeight / kDenseRows;
                const int right = (column + 1) * kWidth / kDenseColumns, bottom = (row + 1) * kHeight / kDenseRows;
                CDrawObj* area = doc.AddObject(
                    std::make_unique<CDrawRect>(LayoutRect{left, top, right, bottom}, DrawShape::rect));
                doc.RenameObject(area, QStringLiteral("A%1").arg(row * kDenseColumns + column + 1));
            }
        }
        std::mt19937 rng(30);
        std::uniform_int_distribution<int> x(8, kWidth - 9), y(8, kHeight - 9), type(0, 15), turn(0, 23);
        for (int i = 0; i < count; ++i)
            doc.InsertSymbolAtHead({y(rng), x(rng), 0x00FF8000u, type(rng), turn(rng) * 15});
        counts.Rebuild(doc);
        home = counts.SymbolHomes();
    }
    CHalvoEditorDoc doc;
    CFixtureCounts counts;
    std::vector<int> home;
};

struct Large {
    Large() : big(bench::MakeLargeLayout())
    {
        counts.Rebuild(big->doc);
        home = counts.SymbolHomes();
    }
    std::unique_ptr<bench::LargeLayout> big;
    CFixtureCounts counts;
    std::vector<int> home;
};

DenseFloor& TheDenseFloor()
{
    static DenseFloor f(1000000);
    return f;
}

Large& TheLarge()
{
    static Large l;
    return l;
}

// The floor: per area the fittings that give light and their flux, in one
// pass over the symbols with their areas known.
void Floor(benchmark::State& state, const CHalvoEditorDoc& doc, const std::vector<int>& home, const char* name)
{
    std::array<double, kSymbolTypeCount> flux{};
    for (int t = 0; t < kSymbolTypeCount; ++t) {
        const FixtureData f = EffectiveFixture(doc.designData(), t);
        flux[std::size_t(t)] = GivesLight(f) ? f.fluxLm : -1;
    }
    std::vector<int64_t> placed(doc.objects.size() + 1);
    std::vector<double> lumens(doc.objects.size() + 1);
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        std::fill(placed.begin(), placed.end(), 0);
        std::fill(lumens.begin(), lumens.end(), 0.0);
        std::size_t i = 0;
        for (const CItem_Symbol& s : doc.symbols) {
            const std::size_t area = std::size_t(home[i++] + 1);
            const double f = s.type >= 0 && s.type < kSymbolTypeCount ? flux[std::size_t(s.type)] : -1;
            if (f >= 0) {
                ++placed[area];
                lumens[area] += f;
            }
        }
        watch.Stop();
        benchmark::DoNotOptimize(placed.data());
        benchmark::DoNotOptimize(lumens.data());
    }
    bench::RecordYardstick(name, watch.MeanNs(state));
}

void Figures(benchmark::State& state, const CHalvoEditorDoc& doc, const std::vector<int>& home, const char* floor)
{
    bench::Stopwatch watch;
    int marked = 0;
    for (auto _ : state) {
        watch.Start();
        const LightingFigures f = BuildLightingFigures(doc, {}, {}, home);
        watch.Stop();
        marked = f.marked;
        benchmark::DoNotOptimize(f.areas.data());
    }
    state.counters["areas"] = double(doc.objects.size());
    state.counters["symbols"] = double(doc.symbols.size());
    state.counters["marked"] = marked;
    bench::ReportRatio(state, "x_floor", floor, watch.MeanNs(state));
}

// The kept figures' first update, as when a layout opens.
void FirstUpdate(benchmark::State& state, const CHalvoEditorDoc& doc, const std::vector<int>& home, const char* floor)
{
    bench::Stopwatch watch;
    for (auto _ : state) {
        CLightingFiguresCache cache;
        watch.Start();
        cache.Update(doc, {}, home);
        watch.Stop();
        benchmark::DoNotOptimize(cache.figures().areas.data());
    }
    bench::ReportRatio(state, "x_floor", floor, watch.MeanNs(state));
}

void BM_DenseFloor(benchmark::State& state)
{
    Floor(state, TheDenseFloor().doc, TheDenseFloor().home, "dense_floor");
}
BENCHMARK(BM_DenseFloor)->Unit(benchmark::kMillisecond);

void BM_DenseFigures(benchmark::State& state)
{
    Figures(state, TheDenseFloor().doc, TheDenseFloor().home, "dense_floor");
}
BENCHMARK(BM_DenseFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DenseFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, TheDenseFloor().doc, TheDenseFloor().home, "dense_floor");
}
BENCHMARK(BM_DenseFirstUpdate)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same at a tenth of the scale: the rooms (19 x 13.5 m) are wider than
// the spacing the rule allows, so that it looks at every fitting's
// neighbours.
void BM_DenseFiguresWideRooms(benchmark::State& state)
{
    CHalvoEditorDoc& doc = TheDenseFloor().doc;
    const int32_t upm = doc.unitsPerMetre;
    doc.unitsPerMetre = 4;
    Figures(state, doc, TheDenseFloor().home, "dense_floor");
    doc.unitsPerMetre = upm;
}
BENCHMARK(BM_DenseFiguresWideRooms)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_LargeFloor(benchmark::State& state)
{
    Floor(state, TheLarge().big->doc, TheLarge().home, "large_floor");
}
BENCHMARK(BM_LargeFloor)->Unit(benchmark::kMillisecond);

void BM_LargeFigures(benchmark::State& state)
{
    Figures(state, TheLarge().big->doc, TheLarge().home, "large_floor");
}
BENCHMARK(BM_LargeFigures)->Unit(benchmark::kMillisecond);

void BM_LargeFirstUpdate(benchmark::State& state)
{
    FirstUpdate(state, TheLarge().big->doc, TheLarge().home, "large_floor");
}
BENCHMARK(BM_LargeFirstUpdate)->Unit(benchmark::kMillisecond);

// A nudge of 10 symbols of the dense 1 000 000 (one unit right, then back),
// followed by the counts and the kept figures as the schedule pane follows
// them: the counts' part (their follow and the homes of all symbols) and
// the figures' part (their follow and update) timed apart.
void BM_DenseNudgeUpdate(benchmark::State& state)
{
    DenseFloor& f = TheDenseFloor();
    CHalvoEditorDoc& doc = f.doc;
    CFixtureCounts counts;
    counts.Rebuild(doc);
    CLightingFiguresCache cache;
    cache.Update(doc, {}, counts.SymbolHomes());
    bench::Stopwatch countsWatch, figuresWatch;
    std::vector<IndexedSymbol> before, after;
    int step = 1;
    for (auto _ : state) {
        before.clear();
        after.clear();
        for (std::size_t i = 0; i < 10; ++i) {
            const std::size_t at = 1000 + i * 99991;
            before.push_back({at, doc.symbols[at]});
            CItem_Symbol s = doc.symbols[at];
            s.x += step;
            after.push_back({at, s});
        }
        step = -step;
        std::vector<int> home;
        const QMetaObject::Connection c = QObject::connect(&doc, &CHalvoEditorDoc::changed, [&](const DocumentChange& change) {
            countsWatch.Start();
            if (!counts.Follow(doc, change))
                counts.Rebuild(doc);
            countsWatch.Stop();
            figuresWatch.Start();
            cache.Follow(change);
            figuresWatch.Stop();
        });
        doc.WriteSymbols(after, before);
        QObject::disconnect(c);
        countsWatch.Start();
        home = counts.SymbolHomes();
        countsWatch.Stop();
        figuresWatch.Start();
        const bool changed = cache.Update(doc, {}, home);
        figuresWatch.Stop();
        benchmark::DoNotOptimize(changed);
    }
    state.counters["counts_ms"] = countsWatch.MeanNs(state) / 1e6;
    state.counters["figures_ms"] = figuresWatch.MeanNs(state) / 1e6;
    state.counters["recomputed"] = cache.recomputed();
}
BENCHMARK(BM_DenseNudgeUpdate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
