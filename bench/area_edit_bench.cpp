// SPDX-License-Identifier: GPL-3.0-or-later
// Editing areas in the selection mode on the large layout (10 000 areas,
// half outlines with an arc, half rectangles; 100 000 symbols over
// 8000 x 6000 units), plus one hall of 2400 x 1800 units that holds about
// 9000 symbols. Each benchmark is one user action as the tool does it:
//   - a click: the topmost area under the mouse (edge or inside) found and
//     made the selection; a rubber band over a tenth of the layout, its
//     areas wholly inside found and made the selection;
//   - the commit of a move: the symbols inside found, the one undo step
//     pushed and run, the symbol selection's index kept up to date;
//   - the commit of a corner drag of an outline (the arc's through point
//     put on its new middle): the undo step pushed and run.
// Beside each, its honest rival: the click's and the band's test of every
// area by its exact shape without the box test first, and for the commits the bare
// loops that write the same new coordinates in place.
#include "gui_main.h"
#include "large_layout.h"
#include "drawing/area_geometry.h"
#include "tools/select/area_edit.h"
#include "tools/select/area_select.h"
#include "tools/select/symbol_selection.h"
#include "tools/undo/edit_session.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <random>

using namespace halvo;

namespace {

constexpr double kTolerance = 4.0; // kAreaHitPixels at zoom 100

bench::LargeLayout& Layout()
{
    static std::unique_ptr<bench::LargeLayout> big = [] {
        auto b = bench::MakeLargeLayout();
        b->doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{3000, 2000, 5400, 3800}, DrawShape::rect));
        return b;
    }();
    return *big;
}

std::vector<QPointF> ClickPoints()
{
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> x(0, 7999), y(0, 5999);
    std::vector<QPointF> points(1024);
    for (QPointF& p : points)
        p = QPointF(x(rng), y(rng));
    return points;
}

void BM_AreaClick_ExactShapeOfEvery(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Layout().doc;
    const std::vector<QPointF> points = ClickPoints();
    std::size_t i = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const QPointF p = points[i++ % points.size()];
        std::optional<std::size_t> hit;
        for (std::size_t k = doc.objects.size(); k-- > 0 && !hit;) {
            const auto shape = CAreaShape::Of(*doc.objects[k]);
            if (shape && (shape->DistanceToBoundary(p) <= kTolerance || shape->Contains(p.toPoint())))
                hit = k;
        }
        benchmark::DoNotOptimize(hit);
        watch.Stop();
    }
    bench::RecordYardstick("exact_every", watch.MeanNs(state));
}

void BM_AreaClick(benchmark::State& state)
{
    CHalvoEditorDoc& doc = Layout().doc;
    const std::vector<QPointF> points = ClickPoints();
    std::size_t i = 0, hits = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const std::optional<std::size_t> hit = FindAreaAt(doc, points[i++ % points.size()], kTolerance);
        SelectAreas(doc, hit ? std::vector<CDrawObj*>{doc.objects[*hit].get()} : std::vector<CDrawObj*>{});
        hits += hit.has_value();
        watch.Stop();
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
    bench::ReportRatio(state, "vs_exact_every", "exact_every", watch.MeanNs(state));
    SelectAreas(doc, {});
}

// A rubber band over a tenth of the layout.
const QRectF kBand(QPointF(1000, 1000), QPointF(3400, 2800));

void BM_AreaBand_ExactShapeOfEvery(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = Layout().doc;
    bench::Stopwatch watch;
    std::size_t found = 0;
    for (auto _ : state) {
        watch.Start();
        std::vector<std::size_t> inside;
        for (std::size_t k = 0; k < doc.objects.size(); ++k) {
            const auto shape = CAreaShape::Of(*doc.objects[k]);
            if (shape && shape->left() >= kBand.left() && shape->right() <= kBand.right() &&
                shape->top() >= kBand.top() && shape->bottom() <= kBand.bottom())
                inside.push_back(k);
        }
        found = inside.size();
        benchmark::DoNotOptimize(inside.data());
        watch.Stop();
    }
    state.counters["selected"] = double(found);
    bench::RecordYardstick("band_exact_every", watch.MeanNs(state));
}

// The band's areas found and made the selection.
void BM_AreaBand(benchmark::State& state)
{
    CHalvoEditorDoc& doc = Layout().doc;
    bench::Stopwatch watch;
    std::size_t found = 0;
    for (auto _ : state) {
        watch.Start();
        std::vector<CDrawObj*> areas;
        for (std::size_t k : FindAreasInside(doc, kBand))
            areas.push_back(doc.objects[k].get());
        SelectAreas(doc, areas);
        found = areas.size();
        watch.Stop();
        state.PauseTiming();
        SelectAreas(doc, {});
        state.ResumeTiming();
    }
    state.counters["selected"] = double(found);
    bench::ReportRatio(state, "vs_exact_every", "band_exact_every", watch.MeanNs(state));
}

// The area moved: 0 a sample room of the layout, 1 the hall.
CDrawObj* MovedArea(int which)
{
    CHalvoEditorDoc& doc = Layout().doc;
    return which == 1 ? doc.objects.back().get() : doc.objects[4242].get();
}

void BM_AreaMoveCommit_InPlace(benchmark::State& state)
{
    CHalvoEditorDoc& doc = Layout().doc;
    CDrawObj* area = MovedArea(int(state.range(0)));
    int sign = 1;
    std::size_t moved = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const QPoint d(37 * sign, -12 * sign);
        // The symbols inside by the area's shape, then the coordinates.
        const std::vector<std::size_t> inside = SymbolsInsideAreas(doc, {area});
        SetGeometry(*area, MovedBy(GeometryOf(*area), d));
        for (std::size_t k : inside) {
            doc.symbols[k].x += d.x();
            doc.symbols[k].y += d.y();
        }
        moved = inside.size();
        watch.Stop();
        sign = -sign;
    }
    if (sign < 0)
        SetGeometry(*area, MovedBy(GeometryOf(*area), {-37, 12}));
    state.counters["symbols"] = double(moved);
    bench::RecordYardstick("move_in_place_" + std::to_string(state.range(0)), watch.MeanNs(state));
}

void BM_AreaMoveCommit(benchmark::State& state)
{
    CHalvoEditorDoc& doc = Layout().doc;
    CEditSession session(doc);
    CSymbolSelection chosen;
    QObject::connect(&doc, &CHalvoEditorDoc::changed, &session,
                     [&](const DocumentChange& c) { chosen.OnDocumentChanged(doc, c); });
    session.symbolIndex().Sync(doc);
    CDrawObj* area = MovedArea(int(state.range(0)));
    int sign = 1;
    std::size_t moved = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const QPoint d(37 * sign, -12 * sign);
        std::vector<IndexedSymbol> symbols;
        for (std::size_t k : SymbolsInsideAreas(doc, {area})) {
            CItem_Symbol s = doc.symbols[k];
            s.x += d.x();
            s.y += d.y();
            symbols.push_back({k, s});
        }
        moved = symbols.size();
        const AreaGeometry g = GeometryOf(*area);
        session.EditAreas({{area, g, MovedBy(g, d)}}, std::move(symbols), QStringLiteral("エリア移動"));
        session.symbolIndex().Sync(doc);
        watch.Stop();
        sign = -sign;
        session.undoStack().clear();
    }
    if (sign < 0)
        SetGeometry(*area, MovedBy(GeometryOf(*area), {-37, 12}));
    state.counters["symbols"] = double(moved);
    bench::ReportRatio(state, "vs_in_place", "move_in_place_" + std::to_string(state.range(0)), watch.MeanNs(state));
    QObject::disconnect(&doc, nullptr, &session, nullptr);
}

// An outline of the layout whose arc begins at its second corner.
CDrawObj* Outline()
{
    return Layout().doc.objects[4242].get();
}

void BM_CornerDragCommit_InPlace(benchmark::State& state)
{
    auto* line = static_cast<CDrawLine*>(Outline());
    const LayoutPoint corner = line->items[1].start;
    int sign = 1;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const LayoutPoint to{corner.x + (sign > 0 ? 25 : 0), corner.y + (sign > 0 ? -10 : 0)};
        line->items[0].end = to;
        line->items[1].start = to;
        benchmark::ClobberMemory();
        watch.Stop();
        sign = -sign;
    }
    line->items[0].end = corner;
    line->items[1].start = corner;
    bench::RecordYardstick("corner_in_place", watch.MeanNs(state));
}

void BM_CornerDragCommit(benchmark::State& state)
{
    CHalvoEditorDoc& doc = Layout().doc;
    CEditSession session(doc);
    CDrawObj* area = Outline();
    const AreaGeometry original = GeometryOf(*area);
    const QPoint corner(original.items[1].start.x, original.items[1].start.y);
    int sign = 1;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const AreaGeometry g = GeometryOf(*area);
        const QPoint from = sign > 0 ? corner : corner + QPoint(25, -10);
        const QPoint to = sign > 0 ? corner + QPoint(25, -10) : corner;
        session.EditAreas({{area, g, VertexMoved(g, from, to)}}, {}, QStringLiteral("エリア変形"));
        watch.Stop();
        sign = -sign;
        session.undoStack().clear();
    }
    SetGeometry(*area, original);
    bench::ReportRatio(state, "vs_in_place", "corner_in_place", watch.MeanNs(state));
}

} // namespace

BENCHMARK(BM_AreaClick_ExactShapeOfEvery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaBand_ExactShapeOfEvery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaMoveCommit_InPlace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaMoveCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CornerDragCommit_InPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CornerDragCommit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return halvo::bench::RunGuiBenchmarks(argc, argv);
}
