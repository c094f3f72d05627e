// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of editing drawn areas as plain functions: hit tests (edges,
// insides by the even-odd rule, arcs, self-crossing outlines), the rubber
// band, corner drags, adding and removing corners, snapping, and the
// clipboard form with its caps.

#include "model/document.h"
#include "tools/select/area_clipboard.h"
#include "tools/select/area_edit.h"
#include "tools/select/symbol_clipboard.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include "area_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvo {
namespace {

using test::Arc;
using test::Outline;
using test::Rect;
using test::Straight;

// A square of 100 whose right side is a half circle bulging to x = 150.
std::unique_ptr<CDrawLine> RoundedRoom()
{
    return Outline({Straight({0, 0}, {100, 0}), Arc({100, 0}, {150, 50}, {100, 100}), Straight({100, 100}, {0, 100}),
                    Straight({0, 100}, {0, 0})});
}

// A bow tie: the outline crosses itself at (50, 50).
std::unique_ptr<CDrawLine> BowTie()
{
    return Outline({Straight({0, 0}, {100, 100}), Straight({100, 100}, {100, 0}), Straight({100, 0}, {0, 100}),
                    Straight({0, 100}, {0, 0})});
}

TEST(AreaEdit, HitTestsEdgesAndInsidesAsDrawn)
{
    const auto rect = Rect({100, 50, 0, 0}); // dragged from bottom right
    const auto round = RoundedRoom();
    const auto tie = BowTie();
    struct Case {
        const char* what;
        const CDrawObj* area;
        QPointF at;
        AreaHitKind want;
    } cases[] = {
        {"rectangle inside", rect.get(), {50, 25}, AreaHitKind::Inside},
        {"rectangle edge, inside", rect.get(), {50, 2}, AreaHitKind::Edge},
        {"rectangle edge, outside", rect.get(), {50, -4}, AreaHitKind::Edge},
        {"beyond the tolerance", rect.get(), {50, -5}, AreaHitKind::None},
        {"far away", rect.get(), {150, 25}, AreaHitKind::None},
        {"inside the arc's bulge", round.get(), {140, 50}, AreaHitKind::Inside},
        {"on the arc", round.get(), {148, 50}, AreaHitKind::Edge},
        {"just outside the arc", round.get(), {153, 50}, AreaHitKind::Edge},
        {"outside the arc", round.get(), {156, 50}, AreaHitKind::None},
        {"outside the arc, in the box", round.get(), {145, 5}, AreaHitKind::None},
        {"the square's middle", round.get(), {50, 50}, AreaHitKind::Inside},
        {"bow tie: left wing", tie.get(), {20, 50}, AreaHitKind::Inside},
        {"bow tie: right wing", tie.get(), {80, 50}, AreaHitKind::Inside},
        {"bow tie: top, between the wings", tie.get(), {50, 20}, AreaHitKind::None},
        {"bow tie: bottom, between the wings", tie.get(), {50, 85}, AreaHitKind::None},
        {"bow tie: the crossing", tie.get(), {50, 50}, AreaHitKind::Edge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAreaAt(*c.area, c.at, 4.0), c.want) << c.what;
    // A few pixels on the screen, in layout units at the zoom.
    EXPECT_DOUBLE_EQ(AreaHitTolerance(100), 4.0);
    EXPECT_DOUBLE_EQ(AreaHitTolerance(200), 2.0);
    EXPECT_DOUBLE_EQ(AreaHitTolerance(50), 8.0);
}

TEST(AreaEdit, FindsTheAreaByEdgeFirstThenTheSmallestHoldingThePoint)
{
    CHalvoEditorDoc doc;
    doc.InsertObject(0, Rect({100, 100, 200, 200}, QStringLiteral("small")));
    doc.InsertObject(1, Rect({0, 0, 1000, 1000}, QStringLiteral("big"))); // drawn over the small one
    doc.InsertObject(2, Rect({300, 300, 400, 400}, QStringLiteral("pending")));
    auto skip = [&](const CDrawObj* o) { return o->name == QStringLiteral("pending"); };
    struct Case {
        QPointF at;
        std::optional<std::size_t> want;
    } cases[] = {
        {{150, 150}, 0}, // inside both: the smaller
        {{100, 150}, 0}, // the small one's edge
        {{0, 500}, 1},   // the big one's edge
        {{600, 600}, 1}, // inside the big one only
        {{350, 350}, 1}, // the pending one is skipped
        {{1100, 10}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindAreaAt(doc, c.at, 4.0, skip), c.want) << c.at.x() << "," << c.at.y();
}

TEST(AreaEdit, RubberBandTakesAreasWhollyInsideArcBulgesIncluded)
{
    CHalvoEditorDoc doc;
    doc.InsertObject(0, RoundedRoom()); // reaches x = 150
    doc.InsertObject(1, Rect({10, 200, 60, 260}));
    struct Case {
        QRectF band;
        std::vector<std::size_t> want;
    } cases[] = {
        {QRectF(QPointF(-1, -1), QPointF(151, 101)), {0}},
        {QRectF(QPointF(0, 0), QPointF(150, 100)), {0}},  // edges included
        {QRectF(QPointF(-1, -1), QPointF(140, 101)), {}}, // cuts the bulge
        {QRectF(QPointF(-10, -10), QPointF(300, 300)), {0, 1}},
        {QRectF(QPointF(20, 190), QPointF(300, 300)), {}}, // cuts the rectangle
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindAreasInside(doc, c.band), c.want) << c.band.right();
}

TEST(AreaEdit, RectangleCornersResizeAndShiftKeepsTheRatio)
{
    AreaGeometry g;
    g.position = {100, 50, 0, 0};
    struct Case {
        const char* what;
        std::size_t corner;
        QPoint to;
        bool ratio;
        LayoutRect want;
    } cases[] = {
        {"bottom right out", 2, {120, 80}, false, {0, 0, 120, 80}},
        {"top left in", 0, {10, 20}, false, {10, 20, 100, 50}},
        {"top right", 1, {130, -10}, false, {0, -10, 130, 50}},
        {"over the opposite corner", 0, {150, 70}, false, {100, 50, 150, 70}},
        {"ratio: width wins", 2, {300, 60}, true, {0, 0, 300, 150}},
        {"ratio: height wins", 2, {110, 100}, true, {0, 0, 200, 100}},
        {"ratio: bottom left", 3, {-100, 10}, true, {-100, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        const AreaGeometry r = RectCornerDragged(g, c.corner, c.to, c.ratio);
        EXPECT_EQ(r.position, c.want) << c.what;
        EXPECT_FALSE(r.outline);
    }
    EXPECT_EQ(HandlePoints(g), (std::vector<QPoint>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
}

TEST(AreaEdit, MovingACornerMovesBothPiecesAndKeepsTheArcsMiddle)
{
    const AreaGeometry g = GeometryOf(*RoundedRoom());
    EXPECT_EQ(HandlePoints(g), (std::vector<QPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    // The arc's upper end moves right by 20 and up by 10.
    const AreaGeometry m = VertexMoved(g, {100, 0}, {120, -10});
    EXPECT_EQ(m.items[0].end, (LayoutPoint{120, -10}));
    EXPECT_EQ(m.items[1].start, (LayoutPoint{120, -10}));
    EXPECT_EQ(m.items[1].end, (LayoutPoint{100, 100}));
    EXPECT_EQ(m.items[2].start, (LayoutPoint{100, 100})); // untouched
    // Still a half circle: the through point is the middle of the new arc,
    // equally far from both ends, half a chord off the chord's middle.
    const QPointF s(120, -10), e(100, 100), t(m.items[1].through.x, m.items[1].through.y);
    const double chord = std::hypot(e.x() - s.x(), e.y() - s.y());
    EXPECT_NEAR(std::hypot(t.x() - s.x(), t.y() - s.y()), std::hypot(t.x() - e.x(), t.y() - e.y()), 1.0);
    EXPECT_NEAR(std::hypot(t.x() - (s.x() + e.x()) / 2, t.y() - (s.y() + e.y()) / 2), chord / 2, 1.0);
    EXPECT_GT(t.x(), 150); // on the same side, outwards
    // The first corner carries the outline's position with it.
    const AreaGeometry first = VertexMoved(g, {0, 0}, {5, 5});
    EXPECT_EQ(first.position, (LayoutRect{5, 5, 5, 5}));
    EXPECT_EQ(first.items[3].end, (LayoutPoint{5, 5}));
    // The middle of a half circle from (100, 0) to (100, 100) through (150, 50).
    const QPointF mid = ArcMiddle({100, 0}, {150, 50}, {100, 100});
    EXPECT_NEAR(mid.x(), 150, 1e-6);
    EXPECT_NEAR(mid.y(), 50, 1e-6);
}

TEST(AreaEdit, AddingACornerSplitsThePiece)
{
    const AreaGeometry g = GeometryOf(*RoundedRoom());
    // On the top edge, 3 units off: the corner goes onto the edge.
    const std::optional<AreaGeometry> top = CornerAdded(g, {40, 3}, 4.0);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->items.size(), 5);
    EXPECT_EQ(top->items[0].start, (LayoutPoint{0, 0}));
    EXPECT_EQ(top->items[0].end, (LayoutPoint{40, 0}));
    EXPECT_EQ(top->items[1].start, (LayoutPoint{40, 0}));
    EXPECT_EQ(top->items[1].end, (LayoutPoint{100, 0}));
    EXPECT_EQ(CornerCount(*top), 5);
    // On the arc's middle: two quarter arcs whose through points lie at 45°
    // on the circle about (100, 50) of radius 50.
    const std::optional<AreaGeometry> arc = CornerAdded(g, {151, 50}, 4.0);
    ASSERT_TRUE(arc);
    ASSERT_EQ(arc->items.size(), 5);
    EXPECT_EQ(arc->items[1].end, (LayoutPoint{150, 50}));
    EXPECT_EQ(arc->items[1].through, (LayoutPoint{135, 15}));
    EXPECT_EQ(arc->items[2].start, (LayoutPoint{150, 50}));
    EXPECT_EQ(arc->items[2].through, (LayoutPoint{135, 85}));
    EXPECT_TRUE(arc->items[1].isArc && arc->items[2].isArc && arc->items[2].endFixed);
    // Too far from every edge, or on a corner already: nothing.
    EXPECT_FALSE(CornerAdded(g, {50, 50}, 4.0));
    EXPECT_FALSE(CornerAdded(g, {100, 1}, 4.0));
}

TEST(AreaEdit, RemovingACornerKeepsAtLeastThree)
{
    const AreaGeometry square = GeometryOf(*Outline({Straight({0, 0}, {100, 0}), Straight({100, 0}, {100, 100}),
                                                     Straight({100, 100}, {0, 100}), Straight({0, 100}, {0, 0})}));
    const std::optional<AreaGeometry> tri = CornerRemoved(square, {100, 100});
    ASSERT_TRUE(tri);
    ASSERT_EQ(tri->items.size(), 3);
    EXPECT_EQ(tri->items[1].start, (LayoutPoint{100, 0}));
    EXPECT_EQ(tri->items[1].end, (LayoutPoint{0, 100}));
    EXPECT_FALSE(tri->items[1].isArc);
    EXPECT_FALSE(CornerRemoved(*tri, {0, 0}));     // three corners stay
    EXPECT_FALSE(CornerRemoved(square, {50, 50})); // not a corner
    // The first corner: the closing piece and the first merge; the position
    // moves to the new first point.
    const std::optional<AreaGeometry> first = CornerRemoved(square, {0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->items.size(), 3);
    EXPECT_EQ(first->position, (LayoutRect{100, 0, 100, 0}));
    EXPECT_EQ(CornerCount(*first), 3);
    // The arc meeting the corner becomes part of a straight piece.
    const std::optional<AreaGeometry> round = CornerRemoved(GeometryOf(*RoundedRoom()), {100, 0});
    ASSERT_TRUE(round);
    EXPECT_EQ(round->items[0].end, (LayoutPoint{100, 100}));
    EXPECT_FALSE(round->items[0].isArc);
    // As the line tool closes an outline clicked at three points: a piece of
    // no length at the last click; three corners, none can go.
    const AreaGeometry drawn = GeometryOf(*Outline({Straight({0, 0}, {100, 0}), Straight({100, 0}, {100, 50}),
                                                    Straight({100, 50}, {100, 50}), Straight({100, 50}, {0, 0})}));
    EXPECT_EQ(CornerCount(drawn), 3);
    EXPECT_FALSE(CornerRemoved(drawn, {100, 50}));
}

TEST(AreaEdit, MovesSaturateAndSnapFollowsTheGrid)
{
    const AreaGeometry g = GeometryOf(*RoundedRoom());
    const AreaGeometry m = MovedBy(g, {10, -5});
    EXPECT_EQ(m.items[1].through, (LayoutPoint{160, 45}));
    EXPECT_EQ(m.position, (LayoutRect{10, -5, 10, -5}));
    const AreaGeometry far = MovedBy(g, {INT32_MAX, 0});
    EXPECT_EQ(far.items[1].through.x, INT32_MAX);
    CHalvoEditorDoc doc; // 40 units per metre, grid 1000 mm: 40 units
    EXPECT_EQ(SnapToGrid(doc, {57, 61}), QPoint(40, 80));
    EXPECT_EQ(SnapToGrid(doc, {60, -60}), QPoint(80, -40)); // halves round up
    doc.gridSizeX = 10;                                     // 0.4 units: too fine, the unit grid stays
    EXPECT_EQ(SnapToGrid(doc, {57, 61}), QPoint(57, 80));
}

TEST(AreaEdit, SymbolsInsideAreasByTheirPositions)
{
    CHalvoEditorDoc doc;
    doc.InsertObject(0, RoundedRoom());
    doc.InsertObject(1, BowTie());
    // Head first (records are y, x): inside the bulge, outside both, in the
    // square but in the bow tie's hole, in the square and the tie's wing.
    for (CItem_Symbol s : {CItem_Symbol{50, 20}, CItem_Symbol{20, 50}, CItem_Symbol{50, 160}, CItem_Symbol{50, 140}})
        doc.InsertSymbolAtHead(s);
    EXPECT_EQ(SymbolsInsideAreas(doc, {doc.objects[0].get()}), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(SymbolsInsideAreas(doc, {doc.objects[1].get()}), (std::vector<std::size_t>{3}));
    EXPECT_EQ(SymbolsInsideAreas(doc, {doc.objects[0].get(), doc.objects[1].get()}),
              (std::vector<std::size_t>{0, 2, 3}));
}

TEST(AreaClipboard, WhatCopyWritesPasteReads)
{
    const auto round = RoundedRoom();
    round->name = QStringLiteral("Room A");
    round->colour = 0x00123456;
    const auto rect = Rect({0, 0, -10, 20}, QStringLiteral("部屋"));
    const std::vector<CItem_Symbol> symbols = {{1, 2, 0xFF0000, 5, 90}, {-3, -4, 0x00FF00, 15, 0}};
    const QByteArray bytes = EncodeAreaGroup({round.get(), rect.get()}, symbols);
    const std::optional<AreaGroup> g = DecodeAreaGroup(bytes);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->areas.size(), 2);
    EXPECT_EQ(GeometryOf(*g->areas[0]), GeometryOf(*round));
    EXPECT_EQ(g->areas[0]->name, QStringLiteral("Room A"));
    EXPECT_EQ(g->areas[0]->colour, 0x00123456u);
    EXPECT_EQ(g->areas[0]->kind, DrawShape::line);
    EXPECT_EQ(GeometryOf(*g->areas[1]), GeometryOf(*rect));
    EXPECT_EQ(g->areas[1]->kind, DrawShape::rect);
    EXPECT_EQ(g->areas[1]->name, QStringLiteral("部屋"));
    EXPECT_EQ(g->symbols, symbols);
    // The mime data carries the symbols in their own forms as well.
    std::unique_ptr<QMimeData> mime(AreaGroupToMime({round.get()}, symbols));
    EXPECT_TRUE(AreaGroupFromMime(mime.get()));
    EXPECT_EQ(SymbolsFromMime(mime.get()), symbols);
}

// Builds a clipboard content field by field, for the refusals.
QByteArray Forged(uint32_t areas, uint32_t nameUnits, uint32_t pieces, int32_t coordinate, uint32_t symbols)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s.writeRawData("HVAR", 4);
    s << uint32_t(1) << areas;
    for (uint32_t a = 0; a < std::min<uint32_t>(areas, 2); ++a) {
        s << uint8_t(2) << uint32_t(0) << nameUnits;
        for (uint32_t i = 0; i < std::min<uint32_t>(nameUnits, 2000); ++i)
            s << uint16_t('a');
        s << coordinate << int32_t(0) << int32_t(0) << int32_t(0) << pieces;
        for (uint32_t i = 0; i < std::min<uint32_t>(pieces, 4); ++i)
            s << uint16_t(0) << uint16_t(0) << int32_t(0) << int32_t(0) << int32_t(1) << int32_t(1) << int32_t(0)
              << int32_t(0);
    }
    s << symbols;
    return out;
}

TEST(AreaClipboard, RefusesContentBeyondItsCaps)
{
    EXPECT_TRUE(DecodeAreaGroup(Forged(1, 3, 4, 0, 0)));
    struct Case {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"an area count the bytes cannot hold", Forged(1000, 3, 4, 0, 0)},
        {"more areas than the cap", Forged(kMaxClipboardAreas + 1, 3, 4, 0, 0)},
        {"a name longer than the cap", Forged(1, kMaxClipboardNameUnits + 1, 4, 0, 0)},
        {"a piece count the bytes cannot hold", Forged(1, 3, 100000, 0, 0)},
        {"a coordinate out of range", Forged(1, 3, 4, kMaxClipboardCoordinate + 1, 0)},
        {"a symbol count the bytes cannot hold", Forged(1, 3, 4, 0, 5)},
        {"cut short", Forged(1, 3, 4, 0, 0).chopped(3)},
        {"bytes after the end", Forged(1, 3, 4, 0, 0) + QByteArray(20, '\0')},
        {"nothing in it", Forged(0, 0, 0, 0, 0)},
        {"not our form", QByteArray("HVAX") + QByteArray(20, '\0')},
        {"too large", QByteArray("HVAR") + QByteArray(kMaxAreaClipboardBytes, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeAreaGroup(c.data)) << c.what;
}

TEST(AreaClipboard, PastedNamesAreFree)
{
    CHalvoEditorDoc doc;
    doc.InsertObject(0, Rect({0, 0, 1, 1}, QStringLiteral("Room A")));
    doc.InsertObject(1, Rect({0, 0, 1, 1}, QStringLiteral("Room B (2)")));
    doc.InsertObject(2, Rect({0, 0, 1, 1}, QStringLiteral("Room B")));
    struct Case {
        QString name;
        std::vector<QString> taken;
        QString want;
    } cases[] = {
        {QStringLiteral("Room A"), {}, QStringLiteral("Room A (2)")},
        {QStringLiteral("Room A"), {QStringLiteral("Room A (2)")}, QStringLiteral("Room A (3)")},
        {QStringLiteral("Room B"), {}, QStringLiteral("Room B (3)")},
        {QStringLiteral("Room B (2)"), {}, QStringLiteral("Room B (3)")},
        {QStringLiteral("room a"), {}, QStringLiteral("room a")}, // letter case counts
        {QStringLiteral("Room C"), {}, QStringLiteral("Room C")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeAreaName(doc, c.name, c.taken), c.want) << c.name.toStdString();
}

} // namespace
} // namespace halvo
