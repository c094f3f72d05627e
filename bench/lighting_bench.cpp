// The lighting figures of a floor of 480 rooms with 30 fittings each
// (14 400 fittings, every fourth room with a curved wall), against the
// fixture schedule of the same floor, which the figures build on: the ratio
// is what the areas, the lumen method and the spacing check add. And the
// plan of a fill to the target in a 40 x 20 m L-shaped hall, against one
// fill at the spacing the plan finds (the plan tries many grids).
#include "ratio.h"
#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"
#include "model/document.h"
#include "room_grid.h"

#include <benchmark/benchmark.h>

#include <memory>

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

} // namespace

BENCHMARK_MAIN();
