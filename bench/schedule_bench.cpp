// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture schedule of 1 000 000 symbols over 500 areas: 480 rooms on a
// grid (every fourth an outline with a curved wall) and 20 zones that each
// take in several rooms, so that most symbols lie in two areas.
//   BM_ScheduleFloor  the direct floor for the same counts: a flat grid of
//                     the areas' boxes, each cell's areas best first, per
//                     symbol the crossing test of the candidates of its cell
//                     until one holds it, a flat area x type count array per
//                     chunk of 65 536 symbols, summed; nothing kept per
//                     symbol. /1 on one thread, /2 the chunks on Qt's pool
//                     (as the rebuild runs them): the yardstick
//   BM_CountsRebuild  CFixtureCounts::Rebuild (it also keeps each symbol's
//                     home for the edits that follow), x_floor its time over
//                     the pooled floor's
//   BM_Schedule       BuildFixtureSchedule: the rebuild and the schedule's
//                     rows from it, x_floor likewise
//   BM_ScheduleFollowNudge  the counts that follow an edit taking in a
//                     nudge of 10 symbols and giving the schedule again (what
//                     the editor's list does per key), x_rebuild its time
//                     over BM_Schedule's
//   BM_RivalPainterPath  for every symbol, every area whose box holds it
//                     asked through QPainterPath::contains (even-odd fill,
//                     the path the drawing fills), keeping the smallest box.
#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "drawing/parallel.h"
#include "model/document.h"
#include "ratio.h"
#include "room_grid.h"

#include <benchmark/benchmark.h>

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>

using namespace halvo;

namespace {

constexpr int kColumns = 24, kRows = 20, kZones = 20, kSymbols = 1000000;
constexpr int kCellW = 320, kCellH = 300;

std::unique_ptr<CDrawObj> Room(int x, int y, bool curved)
{
    return bench::GridRoom(x, y, kCellW - 20, kCellH - 20, curved);
}

struct Scene {
    Scene()
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                CDrawObj* room = doc.AddObject(Room(10 + c * kCellW, 10 + r * kCellH, (r * kColumns + c) % 4 == 3));
                room->name = QStringLiteral("Room_%1_%2").arg(r).arg(c);
            }
        for (int z = 0; z < kZones; ++z) {
            const int x = (z % 5) * 1500, y = (z / 5) * 1400;
            doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{x, y, x + 1700, y + 1600}, DrawShape::rect))->name =
                QStringLiteral("Zone_%1").arg(z);
        }
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> xs(0, kColumns * kCellW + 200), ys(0, kRows * kCellH + 200), types(0, 15);
        for (int i = 0; i < kSymbols; ++i)
            doc.InsertSymbolAtHead({ys(rng), xs(rng), 0x00FF0000, types(rng), 0});
    }
    CHalvoEditorDoc doc;
};

Scene& TheScene()
{
    static Scene s;
    return s;
}

// The direct floor: see the head of the file.
void BM_ScheduleFloor(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = TheScene().doc;
    struct Area {
        CAreaShape shape;
        double size;
        int index;
    };
    std::vector<Area> areas;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        if (auto shape = CAreaShape::Of(*doc.objects[i]); shape && !shape->fillsNothing())
            areas.push_back({*shape, shape->boxArea(), int(i)});
    }
    // Best first: the smallest box, then the one drawn last.
    std::sort(areas.begin(), areas.end(),
              [](const Area& a, const Area& b) { return a.size != b.size ? a.size < b.size : a.index > b.index; });
    double left = areas[0].shape.left(), top = areas[0].shape.top();
    double right = areas[0].shape.right(), bottom = areas[0].shape.bottom();
    for (const Area& a : areas) {
        left = std::min(left, a.shape.left());
        top = std::min(top, a.shape.top());
        right = std::max(right, a.shape.right());
        bottom = std::max(bottom, a.shape.bottom());
    }
    const int side = int(std::ceil(std::sqrt(double(areas.size())) * 2));
    const double cellW = (right - left + 1) / side, cellH = (bottom - top + 1) / side;
    auto column = [&](double x) { return std::clamp(int((x - left) / cellW), 0, side - 1); };
    auto row = [&](double y) { return std::clamp(int((y - top) / cellH), 0, side - 1); };
    // Each area's slot in the cells its box covers, cell by cell in one array.
    auto forEachCell = [&](const Area& a, auto&& f) {
        for (int r = row(a.shape.top()); r <= row(a.shape.bottom()); ++r)
            for (int c = column(a.shape.left()); c <= column(a.shape.right()); ++c)
                f(std::size_t(r * side + c));
    };
    std::vector<uint32_t> start(std::size_t(side * side) + 1, 0);
    for (const Area& a : areas)
        forEachCell(a, [&](std::size_t cell) { ++start[cell + 1]; });
    for (std::size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    std::vector<int> items(start.back());
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t a = 0; a < areas.size(); ++a)
        forEachCell(areas[a], [&](std::size_t cell) { items[fill[cell]++] = int(a); });
    const std::vector<CItem_Symbol>& stored = doc.symbols.storage();
    const std::size_t width = (areas.size() + 1) * 16;
    // The symbols in chunks of 65 536, each on its own counts, as the rebuild
    // works; with threads > 1 the chunks run on Qt's pool through ParallelFor.
    constexpr std::size_t kChunk = std::size_t(1) << 16;
    const std::size_t chunks = (stored.size() + kChunk - 1) / kChunk;
    std::vector<int64_t> partial(chunks * width), counts(width);
    const auto run = [&](std::size_t chunk) {
        int64_t* mine = partial.data() + chunk * width;
        std::fill(mine, mine + width, 0);
        const std::size_t end = std::min(stored.size(), (chunk + 1) * kChunk);
        for (std::size_t i = chunk * kChunk; i < end; ++i) {
            const QPoint p(stored[i].x, stored[i].y);
            int home = -1;
            if (p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom) {
                const std::size_t cell = std::size_t(row(p.y()) * side + column(p.x()));
                for (uint32_t k = start[cell]; k < start[cell + 1]; ++k) {
                    if (areas[std::size_t(items[k])].shape.Contains(p)) {
                        home = items[k];
                        break;
                    }
                }
            }
            ++mine[std::size_t(home + 1) * 16 + std::size_t(stored[i].type & 15)];
        }
    };
    const bool pool = state.range(0) > 1;
    halvo::bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        if (pool) {
            ParallelFor(int(chunks), [&](int c) { run(std::size_t(c)); });
        } else {
            for (std::size_t c = 0; c < chunks; ++c)
                run(c);
        }
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t c = 0; c < chunks; ++c)
            for (std::size_t k = 0; k < width; ++k)
                counts[k] += partial[c * width + k];
        benchmark::DoNotOptimize(counts.data());
        watch.Stop();
    }
    if (pool)
        halvo::bench::RecordYardstick("floor", watch.MeanNs(state));
    state.counters["outside"] = double(std::accumulate(counts.begin(), counts.begin() + 16, int64_t(0)));
}

void BM_CountsRebuild(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = TheScene().doc;
    CFixtureCounts counts;
    halvo::bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        counts.Rebuild(doc);
        watch.Stop();
    }
    halvo::bench::ReportRatio(state, "x_floor", "floor", watch.MeanNs(state));
}

void BM_Schedule(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = TheScene().doc;
    int64_t outside = 0;
    halvo::bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const FixtureSchedule s = BuildFixtureSchedule(doc);
        outside = s.areas.back().objectIndex < 0 ? s.areas.back().total : 0;
        benchmark::DoNotOptimize(s.areas.data());
        watch.Stop();
    }
    halvo::bench::RecordYardstick("rebuild", watch.MeanNs(state));
    halvo::bench::ReportRatio(state, "x_floor", "floor", watch.MeanNs(state));
    state.counters["areas"] = double(doc.objects.size());
    state.counters["symbols"] = double(doc.symbols.size());
    state.counters["outside"] = double(outside);
}

void BM_ScheduleFollowNudge(benchmark::State& state)
{
    CHalvoEditorDoc& doc = TheScene().doc;
    CFixtureCounts counts;
    counts.Rebuild(doc);
    int sign = 1;
    halvo::bench::Stopwatch watch;
    for (auto _ : state) {
        std::vector<IndexedSymbol> before, after;
        for (std::size_t i = 0; i < 10; ++i) {
            const std::size_t k = i * 9973;
            before.push_back({k, doc.symbols[k]});
            doc.symbols[k].x += 150 * sign;
            after.push_back({k, doc.symbols[k]});
        }
        sign = -sign;
        DocumentChange change{DocumentChange::SymbolsChanged, nullptr, 0, 10};
        change.symbols = after;
        change.before = before;
        watch.Start();
        if (!counts.Follow(doc, change))
            state.SkipWithError("the counts did not follow");
        const FixtureSchedule s = counts.Schedule(doc);
        benchmark::DoNotOptimize(s.areas.data());
        watch.Stop();
    }
    halvo::bench::ReportRatio(state, "x_rebuild", "rebuild", watch.MeanNs(state));
}

void BM_RivalPainterPath(benchmark::State& state)
{
    const CHalvoEditorDoc& doc = TheScene().doc;
    struct Area {
        QPainterPath path;
        QRectF box;
        double size;
    };
    std::vector<Area> areas;
    for (const auto& obj : doc.objects) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        if (obj->drawClass() == DrawClass::Rect) {
            const LayoutRect r = obj->position.normalized();
            path.addRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
        } else {
            // The outline as the drawing builds it at 100 %: the arc through
            // its circle, from the shape's own geometry.
            const auto& line = static_cast<const CDrawLine&>(*obj);
            path.moveTo(line.items[0].start.x, line.items[0].start.y);
            for (const CDrawLineItem& item : line.items) {
                if (item.isArc && item.endFixed) {
                    const double cx = item.start.x - 0.0, sy = item.start.y, ey = item.end.y;
                    // The sample arcs run from top to bottom bulging right.
                    const double h = (ey - sy) / 2, bulge = item.through.x - cx;
                    const double r = (h * h + bulge * bulge) / (2 * bulge);
                    const QPointF centre(item.through.x - r, sy + h);
                    const double a = std::atan2(h, r - bulge) * 180 / 3.14159265358979;
                    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), a, -2 * a);
                } else {
                    path.lineTo(item.end.x, item.end.y);
                }
            }
        }
        areas.push_back({path, path.boundingRect(), path.boundingRect().width() * path.boundingRect().height()});
    }
    for (auto _ : state) {
        std::vector<int> home(doc.symbols.size(), -1);
        std::size_t i = 0;
        for (const CItem_Symbol& s : doc.symbols) {
            const QPointF p(s.x, s.y);
            double best = 0;
            for (std::size_t a = 0; a < areas.size(); ++a) {
                if (!areas[a].box.contains(p) || (home[i] >= 0 && areas[a].size >= best))
                    continue;
                if (areas[a].path.contains(p)) {
                    home[i] = int(a);
                    best = areas[a].size;
                }
            }
            ++i;
        }
        benchmark::DoNotOptimize(home.data());
    }
}

} // namespace

// The area fill's preview of a room whose outline has as many pieces as a
// layout may hold (20 000, a jagged circle of radius 2000 units), on a grid
// of 40 units (about 10 000 points, 7 800 inside) kept 20 units from the
// wall: through the index of the edges by height, and, beside it, each point
// asked of the shape over every piece (what the preview did before).
const CAreaShape& JaggedRoom()
{
    static const CAreaShape shape = [] {
        std::vector<LayoutPoint> p;
        for (int i = 0; i < kMaxOutlinePieces; ++i) {
            const double a = i * 2 * 3.14159265358979 / kMaxOutlinePieces;
            const double r = 2000 + (i % 2 ? 15 : 0);
            p.push_back({int32_t(2100 + r * std::cos(a)), int32_t(2100 + r * std::sin(a))});
        }
        auto line = std::make_unique<CDrawLine>(LayoutRect{p[0].x, p[0].y, p[0].x, p[0].y}, 0);
        line->items[0].end = p[1];
        for (std::size_t i = 1; i < p.size(); ++i)
            line->AppendItem(p[i], 0).end = p[(i + 1) % p.size()];
        return *CAreaShape::Of(*line);
    }();
    return shape;
}

void BM_FillJaggedRoom(benchmark::State& state)
{
    const CAreaShape& room = JaggedRoom();
    std::size_t n = 0;
    for (auto _ : state) {
        const FillResult r = FillPoints(room, 40, 40, 20);
        n = r.points.size();
        benchmark::DoNotOptimize(r.points.data());
    }
    state.counters["points"] = double(n);
}

void BM_FillJaggedRoom_EveryEdge(benchmark::State& state)
{
    const CAreaShape& room = JaggedRoom();
    std::size_t n = 0;
    for (auto _ : state) {
        // The fill's grid: as many lines as fit between the walls, centred.
        auto axis = [](double low, double high) {
            const int64_t count = int64_t(std::floor((high - low - 40) / 40 + 1e-9)) + 1;
            return std::pair{low + (high - low - double(count - 1) * 40) / 2, count};
        };
        const auto [x0, columns] = axis(room.left(), room.right());
        const auto [y0, rows] = axis(room.top(), room.bottom());
        std::vector<QPoint> kept;
        for (int64_t j = 0; j < rows; ++j)
            for (int64_t i = 0; i < columns; ++i) {
                const QPoint p(int(std::floor(x0 + double(i) * 40 + 0.5)), int(std::floor(y0 + double(j) * 40 + 0.5)));
                if (room.Contains(p) && !(room.DistanceToBoundary(p) < 19.5))
                    kept.push_back(p);
            }
        n = kept.size();
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["points"] = double(n);
}

// Arg 1: one thread; 2: the chunks on the pool (the yardstick).
BENCHMARK(BM_ScheduleFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountsRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schedule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleFollowNudge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillJaggedRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillJaggedRoom_EveryEdge)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RivalPainterPath)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
