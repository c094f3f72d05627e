// SPDX-License-Identifier: GPL-3.0-or-later
// Direct illuminance. The Warehouse sample (3 846 symbols, 3 700 of them
// lit fittings over six areas) at the measurement grid of every area, and
// an edit of one fitting in a room of 100 fittings, brought up to date as
// the editor does it (its room's grid, raster and picture). Each beside the
// plain loop that gives the same numbers: every point summed over every
// fitting that lights its area, on one thread, without index or cut-off.
#include "photometry_files.h"
#include "ratio.h"

#include "drawing/illuminance.h"
#include "drawing/illuminance_plan.h"
#include "model/document.h"
#include "model/layout_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace halvo;
using namespace halvo::bench;

namespace {

std::shared_ptr<const PhotometricData> Fitting(double flux, std::function<double(double)> shape, std::vector<double> c)
{
    test::IesParams s;
    s.lumensPerLamp = flux;
    s.horizontal = std::move(c);
    s.intensity = test::ShapedLambertian(flux / std::numbers::pi, std::move(shape));
    PhotometryLoad r = ParseIes(test::IesFile(s));
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", r.error.toUtf8().constData());
        std::abort();
    }
    return std::make_shared<const PhotometricData>(std::move(*r.data));
}

IlluminanceSettings Settings(double mountingM)
{
    IlluminanceSettings s;
    const auto round = Fitting(3000, [](double) { return 0.0; }, {0});
    const auto tube = Fitting(
        6000, [](double c) { return 0.4 * std::cos(2 * c * test::kDeg); }, test::Steps(0, 90, 15));
    for (int t : {0, 1, 2, 3, 4})
        s.photometry[std::size_t(t)] = round;
    for (int t = 5; t <= 12; ++t)
        s.photometry[std::size_t(t)] = tube;
    s.defaultMountingHeightM = mountingM;
    s.workPlaneM = 0.8;
    return s;
}

struct Warehouse {
    Warehouse() : opened(OpenLayoutFile(QStringLiteral(HALVO_EXAMPLES "/Warehouse_01.hed"))), settings(Settings(8))
    {
        if (!opened.result.ok())
            std::abort();
    }
    OpenedLayout opened;
    IlluminanceSettings settings;
};

Warehouse& TheWarehouse()
{
    static Warehouse w;
    return w;
}

// The plain loop over the points of every area and the fittings that light it.
double PlainLoop(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                 const std::vector<AreaLightSet>& sets, const std::vector<std::vector<QPointF>>& points)
{
    const double m = 1.0 / doc.unitsPerMetre;
    double total = 0;
    for (std::size_t a = 0; a < sets.size(); ++a) {
        const std::vector<LightSource> sources =
            SourcesOf(doc, settings, sets[a].symbols, doc.objects[std::size_t(sets[a].objectIndex)]->name);
        for (const QPointF& p : points[a]) {
            for (const LightSource& s : sources)
                total += DirectIlluminance(s, p.x() * m, p.y() * m);
        }
    }
    return total;
}

std::vector<std::vector<QPointF>> GridPoints(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                                             const std::vector<AreaLightSet>& sets, bool raster)
{
    std::vector<std::vector<QPointF>> out;
    for (const AreaLightSet& s : sets) {
        const AreaIlluminance a = ComputeOneArea(doc, settings, s, raster);
        std::vector<QPointF> points;
        for (const LuxPoint& p : a.points)
            points.push_back(p.position);
        for (int iy = 0; raster && iy < a.raster.ny; ++iy)
            for (int ix = 0; ix < a.raster.nx; ++ix)
                points.emplace_back(a.raster.left + (ix + 0.5) * a.raster.cell, a.raster.top + (iy + 0.5) * a.raster.cell);
        out.push_back(std::move(points));
    }
    return out;
}

void BM_WarehousePlainLoop(benchmark::State& state)
{
    Warehouse& w = TheWarehouse();
    const CHalvoEditorDoc& doc = *w.opened.document;
    const auto sets = AreaLightSets(doc, w.settings);
    const auto points = GridPoints(doc, w.settings, sets, false);
    Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        benchmark::DoNotOptimize(PlainLoop(doc, w.settings, sets, points));
        watch.Stop();
    }
    RecordYardstick("warehouse", watch.MeanNs(state));
}

void BM_WarehouseEnGrid(benchmark::State& state)
{
    Warehouse& w = TheWarehouse();
    const CHalvoEditorDoc& doc = *w.opened.document;
    Stopwatch watch;
    std::size_t points = 0;
    for (auto _ : state) {
        watch.Start();
        const auto areas = ComputeAreaIlluminance(doc, w.settings, false);
        watch.Stop();
        points = 0;
        for (const AreaIlluminance& a : areas)
            points += a.points.size();
    }
    state.counters["points"] = double(points);
    state.counters["ms"] = watch.MeanNs(state) / 1e6;
    ReportRatio(state, "vs_plain_loop", "warehouse", watch.MeanNs(state));
}

// The same with every area's raster for the picture as well (no target).
void BM_WarehousePicture(benchmark::State& state)
{
    Warehouse& w = TheWarehouse();
    std::size_t cells = 0;
    for (auto _ : state) {
        const auto areas = ComputeAreaIlluminance(*w.opened.document, w.settings, true);
        cells = 0;
        for (const AreaIlluminance& a : areas)
            cells += a.raster.lux.size();
    }
    state.counters["cells"] = double(cells);
}

// A 20 m × 15 m room of 10 × 10 fittings among eight more such rooms, at
// 20 units per metre.
struct Rooms {
    Rooms() : settings(Settings(2.8))
    {
        doc.unitsPerMetre = 20;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int x = c * 420, y = r * 320;
                doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{x, y, x + 400, y + 300}, DrawShape::rect))->name =
                    QStringLiteral("Room_%1_%2").arg(r).arg(c);
                for (int i = 0; i < 10; ++i)
                    for (int j = 0; j < 10; ++j)
                        doc.InsertSymbolAtHead({y + 15 + j * 30, x + 20 + i * 40, 0xFFFFFF, 2, 0});
            }
        plan.SetSettings(settings);
        plan.Update(doc);
    }
    CHalvoEditorDoc doc;
    IlluminanceSettings settings;
    IlluminancePlan plan;
};

Rooms& TheRooms()
{
    static Rooms r;
    return r;
}

void BM_MovePlainLoop(benchmark::State& state)
{
    Rooms& r = TheRooms();
    const auto all = AreaLightSets(r.doc, r.settings);
    const std::vector<AreaLightSet> one(all.begin(), all.begin() + 1);
    const auto points = GridPoints(r.doc, r.settings, one, true);
    Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        benchmark::DoNotOptimize(PlainLoop(r.doc, r.settings, one, points));
        watch.Stop();
    }
    state.counters["points"] = double(points[0].size());
    RecordYardstick("move", watch.MeanNs(state));
}

void BM_MoveOneFitting(benchmark::State& state)
{
    Rooms& r = TheRooms();
    // The last fitting inserted lies in the last room made; move the one
    // that the first room holds, at the tail of the list.
    CItem_Symbol& s = r.doc.symbols[r.doc.symbols.size() - 1];
    Stopwatch watch;
    int recomputed = 0;
    int step = 1;
    for (auto _ : state) {
        s.x += step;
        step = -step;
        watch.Start();
        recomputed = r.plan.Update(r.doc);
        watch.Stop();
    }
    state.counters["areas_recomputed"] = recomputed;
    state.counters["ms"] = watch.MeanNs(state) / 1e6;
    ReportRatio(state, "vs_plain_loop", "move", watch.MeanNs(state));
}

} // namespace

BENCHMARK(BM_WarehousePlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WarehouseEnGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WarehousePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovePlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoveOneFitting)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
