// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids_fixtures.h"

#include "drawing/area_geometry.h"
#include "drawing/object_draw.h"
#include "model/spacing_placement.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace halvo {
namespace {

using namespace test;

CAreaShape ShapeOf(const CDrawObj& obj)
{
    const auto shape = CAreaShape::Of(obj);
    EXPECT_TRUE(shape.has_value());
    return shape.value_or(CAreaShape());
}

// ---- placement along a line by spacing -----------------------------------

TEST(LineSpacing, TenMetresAtOnePointTwoGivesNineFromTheStart)
{
    // 40 units per metre: 10 m is 400 units, 1.2 m is 48.
    const std::vector<QPoint> p = LineSpacingPlacement({100, 50}, {500, 50}, 1200, 40);
    ASSERT_EQ(p.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(p[std::size_t(i)], QPoint(100 + 48 * i, 50)) << i; // 0, 1.2, ..., 9.6 m
    EXPECT_EQ(LineSpacingCount({100, 50}, {500, 50}, 1200, 40), 9);
}

TEST(LineSpacing, CountsAndEnds)
{
    struct Case {
        QPoint from, to;
        int mm;
        int upm;
        int64_t count;
        QPoint last;
    };
    const Case cases[] = {
        {{0, 0}, {480, 0}, 1200, 40, 11, {480, 0}},    // a whole number of spacings reaches the end
        {{0, 0}, {30, 0}, 1200, 40, 1, {0, 0}},        // shorter than one spacing: the start only
        {{0, 400}, {0, 0}, 1000, 40, 11, {0, 0}},      // upwards
        {{0, 0}, {300, 400}, 2500, 40, 6, {300, 400}}, // 500 units on the slant at 100
        {{10, 10}, {-290, -390}, 2500, 40, 6, {-290, -390}},
        {{0, 0}, {444, 0}, 1200, 37, 11, {444, 0}}, // 44.4 units a spacing, 10 of them
    };
    for (const Case& c : cases) {
        const auto p = LineSpacingPlacement(c.from, c.to, c.mm, c.upm);
        ASSERT_EQ(int64_t(p.size()), c.count) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(p.front(), c.from);
        EXPECT_EQ(p.back(), c.last);
    }
}

TEST(LineSpacing, RefusesMoreThanOnePlacementTakes)
{
    // 1 unit per metre makes 100 mm a tenth of a unit.
    EXPECT_GT(LineSpacingCount({0, 0}, {2000000, 0}, 100, 1), kMaxPlacedAtOnce);
    EXPECT_TRUE(LineSpacingPlacement({0, 0}, {2000000, 0}, 100, 1).empty());
}

// ---- containment ----------------------------------------------------------

TEST(AreaShape, RectangleIncludesItsEdgesWhicheverWayItWasDragged)
{
    const CAreaShape s = ShapeOf(*Rect(300, 200, 100, 50));
    for (QPoint in : {QPoint(100, 50), QPoint(300, 200), QPoint(200, 50), QPoint(150, 120)})
        EXPECT_TRUE(s.Contains(in)) << in.x() << "," << in.y();
    for (QPoint out : {QPoint(99, 50), QPoint(301, 120), QPoint(200, 201), QPoint(200, 49)})
        EXPECT_FALSE(s.Contains(out)) << out.x() << "," << out.y();
    EXPECT_EQ(s.boxArea(), 200.0 * 150.0);
}

TEST(AreaShape, OutlinesByTheEvenOddRuleWithEdgesIncluded)
{
    struct Case {
        const char* what;
        std::unique_ptr<CDrawLine> outline;
        std::vector<QPoint> in, out;
    };
    std::vector<Case> cases;
    cases.push_back({"L", LShape(), {{0, 0}, {399, 1}, {200, 200}, {300, 200}, {200, 300}, {100, 399}}, {{201, 201}, {300, 300}, {401, 100}, {-1, 0}}});
    cases.push_back({"half disc", HalfDisc(), {{100, 100}, {100, 0}, {100, 99}, {30, 50}, {0, 0}, {200, 0}}, {{100, 101}, {100, -1}, {10, 50}, {190, 50}}});
    // A five-pointed star drawn in one stroke: the even-odd rule leaves its
    // centre unfilled, as the drawing does.
    cases.push_back({"star", Polygon({{100, 0}, {159, 181}, {5, 69}, {195, 69}, {41, 181}}), {{100, 20}, {20, 72}, {100, 69}}, {{100, 100}, {100, 90}, {0, 0}}});
    // Pieces that do not meet are joined by a straight line, and the open
    // end is closed by another: a square from two separate sides.
    cases.push_back({"joined", Outline({{{0, 0}, {100, 0}}, {{100, 100}, {0, 100}}}), {{50, 50}, {100, 50}, {0, 50}}, {{101, 50}, {50, 101}}});
    // An arc whose end is not fixed is the straight line.
    auto unfixed = HalfDisc();
    unfixed->items[1].endFixed = 0;
    // The two pieces then lie on one line and fill nothing.
    cases.push_back({"unfixed arc", std::move(unfixed), {}, {{100, 0}, {100, 1}, {100, 50}}});
    for (const Case& c : cases) {
        const CAreaShape s = ShapeOf(*c.outline);
        for (QPoint p : c.in)
            EXPECT_TRUE(s.Contains(p)) << c.what << " " << p.x() << "," << p.y();
        for (QPoint p : c.out)
            EXPECT_FALSE(s.Contains(p)) << c.what << " " << p.x() << "," << p.y();
    }
}

TEST(AreaShape, AgreesWithTheFilledPixelsOfTheDrawing)
{
    // Away from the boundary (where anti-aliasing blends), a pixel is filled
    // exactly where the area contains its centre.
    std::vector<std::unique_ptr<CDrawObj>> areas;
    areas.push_back(LShape());
    areas.push_back(HalfDisc());
    areas.push_back(Polygon({{100, 0}, {159, 181}, {5, 69}, {195, 69}, {41, 181}}));
    areas.push_back(Outline({{{20, 20}, {180, 20}}, {{180, 20}, {180, 180}, true, {120, 100}}, {{180, 180}, {20, 180}, true, {100, 260}}}));
    areas.push_back(Polygon({{0, 0}, {200, 200}, {200, 0}, {0, 200}})); // a bow tie
    for (const auto& area : areas) {
        const CAreaShape s = ShapeOf(*area);
        QImage image(420, 420, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            DrawObject(painter, *area, 100);
        }
        int compared = 0;
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3) {
                if (s.DistanceToBoundary(QPointF(x, y)) < 2)
                    continue;
                ++compared;
                ASSERT_EQ(qAlpha(image.pixel(x, y)) != 0, s.Contains({x, y})) << x << "," << y;
            }
        }
        EXPECT_GT(compared, 1000);
    }
}

TEST(AreaShape, DistanceToStraightAndCurvedWalls)
{
    const CAreaShape disc = ShapeOf(*HalfDisc());
    EXPECT_DOUBLE_EQ(disc.DistanceToBoundary({100, 50}), 50.0);
    EXPECT_NEAR(disc.DistanceToBoundary({100, 90}), 10.0, 1e-9);
    EXPECT_NEAR(disc.DistanceToBoundary({100, 0}), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(disc.left(), 0);
    EXPECT_DOUBLE_EQ(disc.right(), 200);
    EXPECT_NEAR(disc.bottom(), 100, 1e-9);
    const CAreaShape l = ShapeOf(*LShape());
    EXPECT_DOUBLE_EQ(l.DistanceToBoundary({300, 150}), 50.0);
    EXPECT_DOUBLE_EQ(l.DistanceToBoundary({250, 250}), 50.0);                   // outside, below the inner wall
    EXPECT_DOUBLE_EQ(l.DistanceToBoundary({150, 150}), std::hypot(50.0, 50.0)); // off the inner corner
}

TEST(AreaShape, AreasThatFillNothingContainNothing)
{
    EXPECT_FALSE(ShapeOf(*Rect(10, 10, 10, 90)).Contains({10, 50}));
    EXPECT_FALSE(ShapeOf(*Polygon({{0, 0}, {100, 0}})).Contains({50, 0}));
    EXPECT_FALSE(ShapeOf(*Outline({})).Contains({0, 0}));
    EXPECT_FALSE(CAreaShape::Of(CDrawSymbol(LayoutRect{}, DrawShape::symbol)).has_value());
}

// ---- filling an area --------------------------------------------------------

// The fill's index of the edges answers as the shape itself does, point
// by point, for every kind of outline; a jagged outline of thousands of
// pieces too.
TEST(AreaShape, TheIndexAnswersAsTheShape)
{
    std::vector<QPoint> saw;
    for (int i = 0; i < 4000; ++i) {
        const double a = i * 2 * 3.14159265358979 / 4000;
        const double r = 300 + (i % 2 ? 40 : 0) + 25 * std::sin(a * 13);
        saw.push_back({int(400 + r * std::cos(a)), int(400 + r * std::sin(a))});
    }
    std::vector<std::pair<const char*, std::unique_ptr<CDrawObj>>> shapes;
    shapes.emplace_back("L", LShape());
    shapes.emplace_back("half disc", HalfDisc());
    shapes.emplace_back("star", Polygon({{100, 0}, {159, 181}, {5, 69}, {195, 69}, {41, 181}}));
    shapes.emplace_back("rectangle", Rect(10, 20, 210, 120));
    shapes.emplace_back("jagged", Polygon(saw));
    for (const auto& [what, obj] : shapes) {
        const CAreaShape shape = ShapeOf(*obj);
        const CAreaShapeIndex index(shape);
        const int step = std::max(1, int(std::max(shape.right() - shape.left(), shape.bottom() - shape.top()) / 60));
        for (int y = int(shape.top()) - 3; y <= int(shape.bottom()) + 3; y += step) {
            for (int x = int(shape.left()) - 3; x <= int(shape.right()) + 3; x += step) {
                const QPoint p(x, y);
                ASSERT_EQ(index.Contains(p), shape.Contains(p)) << what << " " << x << "," << y;
                for (double d : {0.5, 7.0, 40.0})
                    ASSERT_EQ(index.NearerThan(p, d), shape.DistanceToBoundary(p) < d) << what << " " << x << "," << y;
            }
        }
    }
}

TEST(FillPoints, RectangleGridCentredWithEqualMargins)
{
    // 12 m x 9 m at 40 units per metre; 2.4 m x 1.8 m, 1.2 m from the walls.
    const CAreaShape room = ShapeOf(*Rect(0, 0, 480, 360));
    const FillResult r = FillPoints(room, 96, 72, 48);
    ASSERT_FALSE(r.tooMany);
    ASSERT_EQ(r.points.size(), 5u * 4u);
    // Five columns at 48 .. 432 (margins 48 and 48), four rows at 72 .. 288
    // (margins 72 and 72: the rows are centred), rows from the top.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.points[std::size_t(j * 5 + i)], QPoint(48 + 96 * i, 72 + 72 * j));
}

TEST(FillPoints, LShapeKeepsOnlyPointsFarEnoughFromEveryWall)
{
    const FillResult r = FillPoints(ShapeOf(*LShape()), 100, 100, 50);
    std::vector<QPoint> expected;
    for (int y : {50, 150, 250, 350})
        for (int x : {50, 150, 250, 350})
            if (x < 200 || y < 200)
                expected.push_back({x, y});
    EXPECT_EQ(r.points, expected);
}

TEST(FillPoints, OutlineWithAnArc)
{
    // Points on the wall stay with no wall distance: 5 along the straight
    // side, 3 across the middle, 1 at the bottom of the arc.
    const CAreaShape disc = ShapeOf(*HalfDisc());
    const FillResult none = FillPoints(disc, 50, 50, 0);
    EXPECT_EQ(none.points, (std::vector<QPoint>{{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}, {50, 50}, {100, 50}, {150, 50}, {100, 100}}));
    // 20 from the walls: a grid of 4 x 2 centred in the 200 x 100 box
    // (margins 25), of which the two lower corners lie outside the curve.
    const FillResult kept = FillPoints(disc, 50, 50, 20);
    EXPECT_EQ(kept.points, (std::vector<QPoint>{{25, 25}, {75, 25}, {125, 25}, {175, 25}, {75, 75}, {125, 75}}));
}

TEST(FillPoints, RoundingToWholeUnitsKeepsAWallDistanceOfAFraction)
{
    // 37 units per metre: 1.2 m is 44.4 units, 0.6 m 22.2; the first column
    // lies at 22.2 and is placed at 22, still kept.
    const CAreaShape room = ShapeOf(*Rect(0, 0, 444, 100));
    const FillResult r = FillPoints(room, 44.4, 200, 22.2);
    ASSERT_EQ(r.points.size(), 10u);
    EXPECT_EQ(r.points.front(), QPoint(22, 50));
    EXPECT_EQ(r.points.back(), QPoint(422, 50));
}

TEST(FillPoints, TooManyPointsAreRefused)
{
    const CAreaShape big = ShapeOf(*Rect(0, 0, 100000, 100000));
    EXPECT_TRUE(FillPoints(big, 1, 1, 0).tooMany);
    EXPECT_TRUE(FillPoints(big, 500, 500, 0).tooMany); // 201 x 201 > 10 000 kept
    EXPECT_EQ(FillPoints(big, 2000, 2000, 0).points.size(), 51u * 51u);
}

} // namespace
} // namespace halvo
