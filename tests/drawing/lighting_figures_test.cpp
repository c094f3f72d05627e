// SPDX-License-Identifier: GPL-3.0-or-later
// The per-area lighting figures: exact areas of outlines with corners and
// arcs, the fittings the schedule puts in each, and blank figures for what
// cannot be known.
#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"
#include "model/document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <span>

using namespace halvo;

namespace {

// A closed outline of straight pieces; arcAt makes the piece from point
// arcAt to the next an arc through 'through'.
std::unique_ptr<CDrawLine> Outline(std::initializer_list<LayoutPoint> pts, int arcAt = -1, LayoutPoint through = {})
{
    const std::vector<LayoutPoint> p(pts);
    auto obj = std::make_unique<CDrawLine>(LayoutRect{p[0].x, p[0].y, p[0].x, p[0].y}, 0);
    obj->items.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const bool arc = int(i) == arcAt;
        CDrawLineItem& item = obj->AppendItem(p[i], arc ? 1 : 0);
        item.end = p[(i + 1) % p.size()];
        if (arc) {
            item.through = through;
            item.endFixed = 1;
        }
    }
    return obj;
}

FixtureData FlatFitting(double flux, double uf, double power)
{
    FixtureData f;
    f.kind = QStringLiteral("panel");
    f.fluxLm = flux;
    f.powerW = power;
    f.shr = 1.5;
    f.uf.ri = {0.5, 5};
    f.uf.sets = {UfSet{{0.7, 0.5, 0.2}, {uf, uf}}};
    return f;
}

RoomData Room(double lux)
{
    RoomData r;
    r.targetLux = lux;
    r.ceilingHeightM = 2.85; // Hm 2.0
    r.mf = 0.8;
    return r;
}

} // namespace

// At 40 units per metre: an L of 10 x 10 m less a 5 x 5 m corner is 75 m²
// with a 40 m outline; a 10 x 5 m rectangle closed by a half circle of
// radius 5 m is 50 + 12.5 pi m² with 20 + 5 pi m of outline.
TEST(AreaShapeMeasure, CornersAndArcsExactly)
{
    const auto l = Outline({{0, 0}, {400, 0}, {400, 200}, {200, 200}, {200, 400}, {0, 400}});
    const auto arc = Outline({{0, 0}, {400, 0}, {400, 200}, {0, 200}}, 2, {200, 400});
    const auto rect = std::make_unique<CDrawRect>(LayoutRect{0, 0, 800, 400}, DrawShape::rect);
    const double pi = std::numbers::pi;
    const struct {
        const char* what;
        const CDrawObj* obj;
        double area, perimeter; // square units, units
    } cases[] = {
        {"L", l.get(), 75 * 1600, 40 * 40},
        {"arc", arc.get(), (50 + 12.5 * pi) * 1600, (20 + 5 * pi) * 40},
        {"rectangle", rect.get(), 800 * 400, 2 * 1200},
    };
    for (const auto& c : cases) {
        const std::optional<CAreaShape> s = CAreaShape::Of(*c.obj);
        ASSERT_TRUE(s) << c.what;
        EXPECT_NEAR(s->Area(), c.area, 1e-6 * c.area) << c.what;
        EXPECT_NEAR(s->Perimeter(), c.perimeter, 1e-9 * c.perimeter) << c.what;
    }
    // The same outline drawn the other way round has the same area.
    const auto back = Outline({{0, 400}, {200, 400}, {200, 200}, {400, 200}, {400, 0}, {0, 0}});
    EXPECT_NEAR(CAreaShape::Of(*back)->Area(), 75 * 1600, 1e-6);
}

// The figures of the L-shaped and the arc room use those exact areas.
TEST(LightingFigures, PerAreaFiguresOfAnLAndAnArcRoom)
{
    CHalvoEditorDoc doc;
    CDrawObj* l = doc.AddObject(Outline({{0, 0}, {400, 0}, {400, 200}, {200, 200}, {200, 400}, {0, 400}}));
    doc.RenameObject(l, QStringLiteral("L"));
    CDrawObj* arc = doc.AddObject(Outline({{1000, 0}, {1400, 0}, {1400, 200}, {1000, 200}}, 2, {1200, 400}));
    doc.RenameObject(arc, QStringLiteral("Arc"));
    DesignData d;
    d.setFixture(3, FlatFitting(3000, 0.6, 25));
    d.setRoom(QStringLiteral("L"), Room(500));
    d.setRoom(QStringLiteral("Arc"), Room(300));
    doc.setDesignData(d);
    // Twelve fittings in the L on a 2.5 m grid, half a spacing from the
    // walls; four in the arc room, one in its half circle; a sensor that
    // gives no light.
    for (LayoutPoint p : std::initializer_list<LayoutPoint>{{50, 50}, {150, 50}, {250, 50}, {350, 50}, {50, 150}, {150, 150}, {250, 150}, {350, 150}, {50, 250}, {150, 250}, {50, 350}, {150, 350}})
        doc.InsertSymbolAtHead({p.y, p.x, 0, 3, 0});
    for (LayoutPoint p : std::initializer_list<LayoutPoint>{{1100, 100}, {1300, 100}, {1200, 300}, {1100, 150}})
        doc.InsertSymbolAtHead({p.y, p.x, 0, 3, 0});
    doc.InsertSymbolAtHead({100, 100, 0, 14, 0});

    const LightingFigures f = BuildLightingFigures(doc);
    ASSERT_EQ(f.areas.size(), 2u);
    const AreaLighting& a = f.areas[0]; // "Arc" sorts first
    const AreaLighting& b = f.areas[1];
    ASSERT_EQ(a.name, QStringLiteral("Arc"));
    const double arcArea = 50 + 12.5 * std::numbers::pi;
    EXPECT_NEAR(*a.areaM2, arcArea, 1e-6);
    EXPECT_EQ(a.placed, 4);
    // 4 x 3000 x 0.6 x 0.8 / 89.27 = 64.5 lx; 300 x 89.27 / 1440 = 18.6 -> 19.
    EXPECT_NEAR(*a.averageLux, 4 * 3000 * 0.6 * 0.8 / arcArea, 1e-6);
    EXPECT_EQ(a.needed, 19);
    EXPECT_TRUE(a.belowTarget);

    EXPECT_NEAR(*b.areaM2, 75, 1e-9);
    EXPECT_NEAR(*b.perimeterM, 40, 1e-9);
    EXPECT_NEAR(*b.roomIndex, 2 * 75 / (2.0 * 40), 1e-9);
    EXPECT_EQ(b.placed, 12) << "the sensor gives no light";
    EXPECT_NEAR(*b.averageLux, 12 * 3000 * 0.6 * 0.8 / 75, 1e-9); // 230.4 lx
    EXPECT_EQ(b.needed, 27);                                      // 500 x 75 / 1440 = 26.04
    EXPECT_NEAR(*b.watts, 300, 1e-9);
    EXPECT_NEAR(*b.wattsPerM2, 300.0 / 75, 1e-9);
    EXPECT_FALSE(b.breaksShr) << "2.5 m apart, SHR 1.5 x 2 m allows 3 m";
    EXPECT_EQ(b.marks(), QStringLiteral("照度不足"));

    EXPECT_EQ(f.placed, 16);
    EXPECT_EQ(f.needed, 19 + 27);
    EXPECT_NEAR(f.areaM2, 75 + arcArea, 1e-6);
    EXPECT_NEAR(*f.wattsPerM2, 400 / (75 + arcArea), 1e-9);

    // A what-if: more flux and another MF, without touching the data.
    CalcOverrides what;
    what.fluxLm = 6000;
    what.mf = 0.5;
    what.lux = 100;
    const LightingFigures g = BuildLightingFigures(doc, what);
    EXPECT_NEAR(*g.areas[1].averageLux, 12 * 6000 * 0.6 * 0.5 / 75, 1e-9);
    EXPECT_EQ(g.areas[1].needed, 5); // 100 x 75 / 1800 = 4.17
    EXPECT_EQ(doc.designData(), d);

    // Spacing beyond SHR x Hm is marked: the same fittings with SHR 1.0
    // (2 m allowed), and the L with a gap in its top row (7.5 m).
    FixtureData narrow = FlatFitting(3000, 0.6, 25);
    narrow.shr = 1.0;
    d.setFixture(3, narrow);
    doc.setDesignData(d);
    EXPECT_TRUE(BuildLightingFigures(doc).areas[1].breaksShr);
    d.setFixture(3, FlatFitting(3000, 0.6, 25));
    doc.setDesignData(d);
    EXPECT_FALSE(BuildLightingFigures(doc).areas[1].breaksShr);
    std::vector<std::size_t> gap;
    for (std::size_t i = 0; i < doc.symbols.size(); ++i) {
        if (doc.symbols[i].y == 50 && (doc.symbols[i].x == 150 || doc.symbols[i].x == 250))
            gap.push_back(i);
    }
    doc.TakeSymbols(gap);
    EXPECT_TRUE(BuildLightingFigures(doc).areas[1].breaksShr) << "7.5 m between the ends of the top row";
}

// What cannot be known stays blank and says why; nothing divides by zero.
TEST(LightingFigures, BadInputIsBlankWithANote)
{
    const struct {
        const char* what;
        int32_t unitsPerMetre;
        double flux, ceiling, mf, lux;
        bool area, needed, average;
        const char* note;
    } cases[] = {
        {"no scale", 0, 3000, 2.85, 0.8, 500, false, false, false, "縮尺"},
        {"negative scale", -40, 3000, 2.85, 0.8, 500, false, false, false, "縮尺"},
        {"no flux", 40, 0, 2.85, 0.8, 500, true, false, false, "光束"},
        {"negative flux", 40, -10, 2.85, 0.8, 500, true, false, false, "光束"},
        {"work plane above the fittings", 40, 3000, 0.5, 0.8, 500, true, false, false, "作業面"},
        {"MF over 1", 40, 3000, 2.85, 1.5, 500, true, false, false, "保守率"},
        {"MF 0", 40, 3000, 2.85, 0, 500, true, false, false, "保守率"},
        {"no target", 40, 3000, 2.85, 0.8, 0, true, false, true, "目標照度"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHalvoEditorDoc doc;
        doc.unitsPerMetre = c.unitsPerMetre;
        CDrawObj* room = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 400, 400}, DrawShape::rect));
        DesignData d;
        FixtureData f = FlatFitting(c.flux, 0.6, 25);
        d.setFixture(3, f);
        RoomData r = Room(c.lux);
        r.ceilingHeightM = c.ceiling;
        r.mf = c.mf;
        d.setRoom(room->name, r);
        doc.setDesignData(d);
        doc.InsertSymbolAtHead({200, 200, 0, 3, 0});
        const AreaLighting a = BuildLightingFigures(doc).areas.at(0);
        EXPECT_EQ(a.areaM2.has_value(), c.area);
        EXPECT_EQ(a.needed.has_value(), c.needed);
        EXPECT_EQ(a.averageLux.has_value(), c.average);
        EXPECT_TRUE(a.notes.join(u' ').contains(QString::fromUtf8(c.note))) << a.notes.join(u' ').toStdString();
        if (a.averageLux) {
            EXPECT_TRUE(std::isfinite(*a.averageLux));
        }
        const QJsonObject o = QJsonDocument::fromJson(LightingFiguresJson(BuildLightingFigures(doc))).object();
        EXPECT_EQ(o[u"areas"][0][u"needed"].isNull(), !c.needed);
    }
}

// Filling to the target: the 20 x 10 m hall of the second worked example
// needs 22 for 250 lx, but SHR 1.25 at Hm 2.0 m allows 2.5 m, so the grid
// is 8 x 4 = 32 at 2.5 m, half a spacing from the walls. In an L the points
// inside reach the need on a grid within the same spacing.
TEST(LightingFigures, TargetFillPlans)
{
    CHalvoEditorDoc doc;
    CDrawObj* hall = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 800, 400}, DrawShape::rect));
    CDrawObj* l = doc.AddObject(Outline({{0, 1000}, {400, 1000}, {400, 1200}, {200, 1200}, {200, 1400}, {0, 1400}}));
    DesignData d;
    FixtureData panel = FlatFitting(5440, 0.69, 40);
    panel.shr = 1.25;
    d.setFixture(4, panel);
    RoomData r = Room(250);
    r.mf = 0.63;
    d.setRoom(hall->name, r);
    RoomData office = Room(500);
    d.setRoom(l->name, office);
    doc.setDesignData(d);

    const TargetFillPlan plan = PlanTargetFill(doc, 0, 4);
    ASSERT_TRUE(plan.ok()) << plan.problem.toStdString();
    EXPECT_EQ(plan.needed, 22);
    EXPECT_DOUBLE_EQ(plan.maxSpacingM, 2.5);
    EXPECT_EQ(plan.points.size(), 32u);
    EXPECT_DOUBLE_EQ(plan.spacingX, 100);
    EXPECT_DOUBLE_EQ(plan.spacingY, 100);
    EXPECT_EQ(plan.points.front(), QPoint(50, 50));
    EXPECT_NEAR(*plan.averageLux, 32 * 5440 * 0.69 * 0.63 / 200, 1e-9);

    // The L: 500 lx over 75 m² with 5440 x 0.69 x 0.8 lm: 12.5 -> 13.
    const TargetFillPlan inL = PlanTargetFill(doc, 1, 4);
    ASSERT_TRUE(inL.ok()) << inL.problem.toStdString();
    EXPECT_EQ(inL.needed, 13);
    EXPECT_GE(int64_t(inL.points.size()), 13);
    EXPECT_LE(inL.spacingX, 2.5 * 40 + 1e-9);
    EXPECT_LE(inL.spacingY, 2.5 * 40 + 1e-9);
    const std::optional<CAreaShape> shape = CAreaShape::Of(*l);
    for (QPoint p : inL.points)
        EXPECT_TRUE(shape->Contains(p)) << p.x() << "," << p.y();
    doc.InsertSymbols([&] {
        std::vector<IndexedSymbol> placed;
        for (std::size_t i = 0; i < inL.points.size(); ++i)
            placed.push_back({i, {inL.points[i].y(), inL.points[i].x(), 0, 4, 0}});
        return placed;
    }());
    const AreaLighting figures = BuildLightingFigures(doc).areas.at(1);
    EXPECT_FALSE(figures.belowTarget);
    EXPECT_FALSE(figures.breaksShr);

    // No plan without what it needs.
    EXPECT_FALSE(PlanTargetFill(doc, 0, 14).ok()) << "a sensor";
    d.removeRoom(hall->name);
    doc.setDesignData(d);
    EXPECT_TRUE(PlanTargetFill(doc, 0, 4).problem.contains(QStringLiteral("目標照度")));
    doc.unitsPerMetre = 0;
    EXPECT_TRUE(PlanTargetFill(doc, 1, 4).problem.contains(QStringLiteral("縮尺")));
}

// The figures kept from change to change equal those worked out afresh
// after every kind of edit, and an edit within a few areas works out only
// those: a move within an area, across areas, a delete, a retype (the
// layout's commonest type too, which an area without fittings takes), a
// reshape, a rename, a room-data edit, fixture data, the scale, an area
// added and taken away, and the undo of each (the edit the other way); a
// fitting moved onto another's point, several edits before one update, and
// a change told without the records it replaced.
TEST(LightingFigures, KeptFiguresFollowEditsAsAFreshBuild)
{
    CHalvoEditorDoc doc;
    doc.unitsPerMetre = 40;
    CDrawObj* a = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 400, 400}, DrawShape::rect));
    doc.RenameObject(a, QStringLiteral("A"));
    CDrawObj* b = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{500, 0, 900, 400}, DrawShape::rect));
    doc.RenameObject(b, QStringLiteral("B"));
    CDrawObj* l = doc.AddObject(Outline({{0, 1000}, {400, 1000}, {400, 1200}, {200, 1200}, {200, 1400}, {0, 1400}}));
    doc.RenameObject(l, QStringLiteral("L"));
    CDrawObj* empty = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{2000, 0, 2400, 400}, DrawShape::rect));
    doc.RenameObject(empty, QStringLiteral("空室"));
    DesignData data;
    data.setFixture(3, FlatFitting(3000, 0.6, 25));
    data.setFixture(4, FlatFitting(2000, 0.5, 18));
    data.setRoom(QStringLiteral("A"), Room(500));
    data.setRoom(QStringLiteral("B"), Room(300));
    doc.setDesignData(data);
    std::vector<IndexedSymbol> placed;
    for (int i = 0; i < 24; ++i) {
        const int x = i < 8 ? 50 + i % 4 * 100 : i < 16 ? 550 + i % 4 * 100
                                                        : 50 + i % 2 * 100;
        const int y = i < 16 ? 50 + i / 4 % 2 * 100 : 1050 + (i - 16) / 2 * 100;
        placed.push_back({std::size_t(i), {y, x, 0, i % 5 == 0 ? 4 : 3, 0}});
    }
    placed.push_back({24, {50, 3000, 0, 3, 0}}); // in no area
    doc.InsertSymbols(placed);

    CFixtureCounts counts;
    counts.Rebuild(doc);
    CLightingFiguresCache kept;
    QObject::connect(&doc, &CHalvoEditorDoc::changed, [&](const DocumentChange& c) {
        if (!counts.Follow(doc, c))
            counts.Rebuild(doc);
        kept.Follow(c);
    });
    ASSERT_TRUE(kept.Update(doc, {}, counts.SymbolHomes()));
    ASSERT_EQ(kept.figures(), BuildLightingFigures(doc));
    ASSERT_EQ(kept.recomputed(), 4);

    auto change = [&](std::vector<std::size_t> indices, auto&& how) {
        std::vector<IndexedSymbol> before, after;
        for (std::size_t i : indices) {
            before.push_back({i, doc.symbols[i]});
            CItem_Symbol s = doc.symbols[i];
            how(s);
            after.push_back({i, s});
        }
        doc.WriteSymbols(after, before);
        return std::pair{before, after};
    };
    std::pair<std::vector<IndexedSymbol>, std::vector<IndexedSymbol>> last;
    std::vector<IndexedSymbol> taken;
    std::unique_ptr<CDrawObj> takenArea;
    DesignData edited = data;
    edited.setRoom(QStringLiteral("B"), Room(750));
    DesignData refitted = data;
    refitted.setFixture(3, FlatFitting(4000, 0.6, 30));
    struct Edit {
        const char* what;
        std::function<void()> run;
        int most; // areas worked out at most
    };
    const Edit edits[] = {
        {"move within A", [&] { last = change({1, 2}, [](CItem_Symbol& s) { s.y += 200; }); }, 1},
        {"undo", [&] { doc.WriteSymbols(last.first, last.second); }, 1},
        {"move from A to B", [&] { last = change({3}, [](CItem_Symbol& s) { s.x += 500; s.y = 350; }); }, 2},
        {"move out of every area", [&] { last = change({17}, [](CItem_Symbol& s) { s.x = 5000; }); }, 1},
        {"undo", [&] { doc.WriteSymbols(last.first, last.second); }, 1},
        {"delete in A and L",
         [&] {
             taken = {{4, doc.symbols[4]}, {18, doc.symbols[18]}};
             doc.TakeSymbols(std::vector<std::size_t>{4, 18});
         },
         2},
        {"undo", [&] { doc.InsertSymbols(taken); }, 2},
        {"retype in B", [&] { last = change({9}, [](CItem_Symbol& s) { s.type = 4; }); }, 1},
        {"retype most to 4: the empty room's type",
         [&] {
             std::vector<std::size_t> all;
             for (std::size_t i = 0; i < 20; ++i)
                 all.push_back(i);
             last = change(all, [](CItem_Symbol& s) { s.type = 4; });
         },
         4},
        {"undo", [&] { doc.WriteSymbols(last.first, last.second); }, 4},
        {"retype in A to a sensor", [&] { last = change({0}, [](CItem_Symbol& s) { s.type = 14; }); }, 1},
        {"undo", [&] { doc.WriteSymbols(last.first, last.second); }, 1},
        {"onto another fitting's point", [&] { last = change({1}, [&](CItem_Symbol& s) { s.x = doc.symbols[2].x; s.y = doc.symbols[2].y; }); }, 1},
        {"undo", [&] { doc.WriteSymbols(last.first, last.second); }, 1},
        {"several edits, one update: inserts, changes of new and old, the same again, removals of new and old",
         [&] {
             doc.InsertSymbols(std::vector<IndexedSymbol>{{0, {150, 150, 0, 3, 0}}, {5, {160, 600, 0, 3, 0}}, {9, {60, 60, 0, 4, 0}}});
             change({5, 12}, [](CItem_Symbol& s) { s.x += 20; });
             change({5}, [](CItem_Symbol& s) { s.x = 60; s.y = 1150; });
             doc.InsertSymbols(std::vector<IndexedSymbol>{{12, {250, 250, 0, 4, 0}}}); // where a changed one was
             taken = doc.TakeSymbols(std::vector<std::size_t>{0, 3});
         },
         3},
        {"a change without the records it replaced",
         [&] {
             std::vector<IndexedSymbol> moved{{2, doc.symbols[2]}};
             moved[0].symbol.y += 10;
             doc.WriteSymbols(moved);
         },
         1},
        {"reshape A", [&] { doc.SetAreaShape(a, LayoutRect{0, 0, 400, 300}, {}); }, 1},
        {"undo", [&] { doc.SetAreaShape(a, LayoutRect{0, 0, 400, 400}, {}); }, 1},
        {"rename B", [&] { doc.SetAreaLook(b, QStringLiteral("Bb"), b->colour); }, 1},
        {"undo", [&] { doc.SetAreaLook(b, QStringLiteral("B"), b->colour); }, 1},
        {"room data of B", [&] { doc.setDesignData(edited); }, 1},
        {"undo", [&] { doc.setDesignData(data); }, 1},
        {"fixture data", [&] { doc.setDesignData(refitted); }, 4},
        {"undo", [&] { doc.setDesignData(data); }, 4},
        {"scale", [&] { doc.unitsPerMetre = 50; }, 4},
        {"take L away", [&] { takenArea = doc.TakeObject(l); }, 0},
        {"undo", [&] { l = takenArea.get(); doc.InsertObject(2, std::move(takenArea)); }, 1},
    };
    for (const Edit& e : edits) {
        e.run();
        kept.Update(doc, {}, counts.SymbolHomes());
        EXPECT_EQ(kept.figures(), BuildLightingFigures(doc)) << e.what;
        EXPECT_LE(kept.recomputed(), e.most) << e.what;
        EXPECT_FALSE(kept.Update(doc, {}, counts.SymbolHomes())) << e.what;
        EXPECT_EQ(kept.recomputed(), 0) << e.what;
    }
    // An area being drawn is left out, and comes back when it is done.
    const CDrawObj* drawing[] = {b};
    kept.Update(doc, drawing, counts.SymbolHomes());
    EXPECT_EQ(kept.figures(), BuildLightingFigures(doc, {}, drawing));
    kept.Update(doc, {}, counts.SymbolHomes());
    EXPECT_EQ(kept.figures(), BuildLightingFigures(doc));
}

namespace {

// Every fitting against every other: the plain definitions of the two
// spacing figures, for the grid search to equal.
double WidestSpacingByPairs(std::span<const QPoint> points)
{
    const double tan15 = 0.2679491924311227;
    double widest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double across = INFINITY, along = INFINITY;
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (i == j)
                continue;
            const double dx = std::abs(double(points[j].x()) - points[i].x());
            const double dy = std::abs(double(points[j].y()) - points[i].y());
            if (dy <= dx * tan15)
                across = std::min(across, std::hypot(dx, dy));
            else if (dx <= dy * tan15)
                along = std::min(along, std::hypot(dx, dy));
        }
        if (std::isfinite(across))
            widest = std::max(widest, across);
        if (std::isfinite(along))
            widest = std::max(widest, along);
    }
    return widest;
}

double FarthestByPairs(const CAreaShape& shape, std::span<const QPoint> fittings)
{
    const double w = shape.right() - shape.left(), h = shape.bottom() - shape.top();
    double farthest = 0;
    for (int j = 0; j <= 48; ++j) {
        for (int i = 0; i <= 48; ++i) {
            const QPoint p(int(std::floor(shape.left() + w * i / 48 + 0.5)),
                           int(std::floor(shape.top() + h * j / 48 + 0.5)));
            if (!shape.Contains(p))
                continue;
            double nearest = INFINITY;
            for (const QPoint& f : fittings)
                nearest = std::min(nearest, std::hypot(double(f.x()) - p.x(), double(f.y()) - p.y()));
            farthest = std::max(farthest, nearest);
        }
    }
    return farthest;
}

CAreaShape RectShape(int left, int top, int right, int bottom)
{
    return *CAreaShape::Of(CDrawRect(LayoutRect{left, top, right, bottom}, DrawShape::rect));
}

// Fittings on a grid of spacing s, half a spacing from the walls of a
// room of columns x rows cells at (left, top).
std::vector<QPoint> GridFittings(int left, int top, int columns, int rows, int s)
{
    std::vector<QPoint> pts;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            pts.push_back(QPoint(left + s / 2 + c * s, top + s / 2 + r * s));
    return pts;
}

} // namespace

// On a grid of spacing s with the walls s/2 away the widest spacing is s
// and no point of the room is further than s/sqrt(2) from a fitting; the
// odd cases give what the fitting-by-fitting definitions give, to the bit,
// and the spacing rule's test answers as the widest spacing does.
TEST(LightingSpacing, GridSearchEqualsEveryPair)
{
    const double s2 = std::numbers::sqrt2;
    const struct {
        int left, top, columns, rows, s;
    } grids[] = {{0, 0, 8, 4, 100}, {-5000, 300, 40, 3, 36}, {7, 11, 1, 30, 250}, {0, 0, 60, 50, 10}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.columns);
        const std::vector<QPoint> pts = GridFittings(g.left, g.top, g.columns, g.rows, g.s);
        const CAreaShape room = RectShape(g.left, g.top, g.left + g.columns * g.s, g.top + g.rows * g.s);
        EXPECT_EQ(WidestSpacing(pts), double(g.s));
        EXPECT_NEAR(FarthestFromFittings(room, pts), g.s / s2, 1e-9 * g.s);
    }

    // Pairs on either side of the 15-degree edge of the cones (dy within a
    // millionth of dx tan 15), among other fittings so that the cells are
    // small.
    std::vector<QPoint> edge = {{0, 0}, {564719, 151316}, {3 * 564719, 0}};
    std::vector<QPoint> outside = {{0, 0}, {1542841, 413403}, {3 * 1542841, 0}};
    std::vector<QPoint> crowd = {{0, 0}, {151316, 40545}, {40545, 151316}, {-413403, -110771}};
    for (int i = 0; i < 200; ++i)
        crowd.push_back(QPoint(-600000 + i * 6007, 900000 + (i * 7919) % 50000));
    std::vector<QPoint> duplicates = {{5, 5}, {5, 5}, {5, 5}, {105, 5}, {5, 305}};
    std::vector<QPoint> diagonal, row;
    for (int i = 0; i < 50; ++i) {
        diagonal.push_back(QPoint(i * 37, i * 37));
        row.push_back(QPoint(i * i, 42));
    }
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    const struct {
        const char* what;
        std::vector<QPoint> pts;
        CAreaShape room;
    } cases[] = {
        {"none", {}, RectShape(0, 0, 100, 100)},
        {"one", {{30, 40}}, RectShape(0, 0, 100, 100)},
        {"two across", {{10, 10}, {90, 12}}, RectShape(0, 0, 100, 100)},
        {"two neither way", {{10, 10}, {60, 60}}, RectShape(0, 0, 100, 100)},
        {"duplicates", duplicates, RectShape(0, 0, 400, 400)},
        {"diagonal", diagonal, RectShape(0, 0, 2000, 2000)},
        {"one row, widening", row, RectShape(-10, 0, 2500, 100)},
        {"inside the cone's edge", edge, RectShape(0, -100, 1700000, 200000)},
        {"outside the cone's edge", outside, RectShape(0, -100, 4700000, 500000)},
        {"edges among a crowd", crowd, RectShape(-700000, -200000, 700000, 1000000)},
        {"outside the room", {{-500, -500}, {5000, 20}, {20, 5000}}, RectShape(0, 0, 1000, 1000)},
        {"huge spread", {{small, small}, {big, big}, {small, big}, {big, small}, {0, 0}, {small, 0}}, RectShape(-2000000000, -2000000000, 2000000000, 2000000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WidestSpacing(c.pts), WidestSpacingByPairs(c.pts));
        EXPECT_EQ(FarthestFromFittings(c.room, c.pts), FarthestByPairs(c.room, c.pts));
    }
    EXPECT_EQ(WidestSpacing(duplicates), 300) << "the duplicates are each other's neighbours at 0";
    EXPECT_EQ(WidestSpacing(diagonal), 0) << "45 degrees is neither way";
    EXPECT_EQ(WidestSpacing(edge), std::hypot(2.0 * 564719, 151316.0)) << "the first two are neighbours";
    EXPECT_EQ(WidestSpacing(outside), 3.0 * 1542841) << "the second is no neighbour of the first";

    // Random fittings in rectangles and an L, packed tight (many on one
    // point), spread out, in thin strips and over most of the plane.
    const auto l = Outline({{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}});
    const CAreaShape lShape = *CAreaShape::Of(*l);
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const int n = std::uniform_int_distribution<int>(0, 100)(rng);
        const int spreads[] = {3, 100, 5000, 1 << 20, 1 << 30};
        const int sx = spreads[rng() % 5], sy = rng() % 4 == 0 ? 1 : spreads[rng() % 5];
        std::uniform_int_distribution<int> x(-sx, sx), y(-sy, sy);
        std::vector<QPoint> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back(QPoint(x(rng), y(rng)));
        const double widest = WidestSpacingByPairs(pts);
        ASSERT_EQ(WidestSpacing(pts), widest);
        // The test of the spacing rule against limits about the widest.
        for (const double upm : {1.0, 40.0, 37.5}) {
            const double at = widest / upm;
            for (const double limit : {at, std::nextafter(at, 0.0), std::nextafter(at, INFINITY), at / 2, at * 2, 0.0})
                ASSERT_EQ(SpacingExceeds(pts, upm, limit), widest / upm > limit) << upm << " " << limit;
        }
        const CAreaShape room = seed % 3 == 0 ? lShape : RectShape(-sx, -sy, sx + 1, sy + 1);
        ASSERT_EQ(FarthestFromFittings(room, pts), FarthestByPairs(room, pts));
    }
}
