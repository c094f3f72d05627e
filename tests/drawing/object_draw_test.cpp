// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/object_draw.h"
#include "model/draw_obj.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

using namespace halvo;

namespace {

QImage Blank(int w = 200, int h = 200)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QImage Render(const CDrawObj& obj, double zoom, QSize size = {200, 200}, QPoint offset = {0, 0})
{
    QImage img = Blank(size.width(), size.height());
    QPainter p(&img);
    p.translate(offset);
    DrawObject(p, obj, zoom);
    return img;
}

// Per-channel closeness of two ARGB values.
bool Near(QRgb a, QRgb b, int tol = 3)
{
    return std::abs(qAlpha(a) - qAlpha(b)) <= tol && std::abs(qRed(a) - qRed(b)) <= tol &&
           std::abs(qGreen(a) - qGreen(b)) <= tol && std::abs(qBlue(a) - qBlue(b)) <= tol;
}

::testing::AssertionResult PixelIs(const QImage& img, int x, int y, QRgb want, int tol = 3)
{
    const QRgb got = img.pixel(x, y);
    if (Near(got, want, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", want "
                                         << want;
}

// The box of all pixels that were painted at all.
QRect PaintedBox(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

std::unique_ptr<CDrawRect> Rect(LayoutRect r, bool selected = false)
{
    auto obj = std::make_unique<CDrawRect>(r, DrawShape::rect);
    obj->selected = selected;
    return obj;
}

// An outline of straight pieces through the points, not closed.
std::unique_ptr<CDrawLine> Polyline(std::initializer_list<LayoutPoint> pts)
{
    auto obj = std::make_unique<CDrawLine>(LayoutRect{pts.begin()->x, pts.begin()->y, pts.begin()->x, pts.begin()->y}, 0);
    obj->items.clear();
    for (auto it = pts.begin(); it + 1 != pts.end(); ++it) {
        CDrawLineItem& item = obj->AppendItem(*it, 0);
        item.end = *(it + 1);
    }
    return obj;
}

std::unique_ptr<CDrawLine> ArcLine(LayoutPoint s, LayoutPoint t, LayoutPoint e, int endFixed = 1)
{
    auto obj = std::make_unique<CDrawLine>(LayoutRect{s.x, s.y, s.x, s.y}, 1);
    CDrawLineItem& item = obj->items.front();
    item.end = e;
    item.through = t;
    item.endFixed = endFixed;
    return obj;
}

// The summed coverage of the red outline along row y between x0 and x1, read
// from the green channel: an opaque cyan-complement outline over a
// cyan-tinted white removes the green.
double OutlineCoverage(const QImage& img, int y, int x0, int x1)
{
    double sum = 0;
    for (int x = x0; x < x1; ++x)
        sum += (255 - qGreen(img.pixel(x, y))) / 255.0;
    return sum;
}

} // namespace

TEST(AreaStyle, ColoursOfDefaultCyan)
{
    CDrawRect obj({0, 0, 10, 10}, DrawShape::rect);
    EXPECT_EQ(AreaFillColour(obj).rgba(), 0x2900FFFFu);
    EXPECT_EQ(AreaOutlineColour(obj).rgba(), 0xFFFF0000u);
    obj.selected = 1;
    EXPECT_EQ(AreaFillColour(obj).rgba(), 0x7000FFFFu);
    EXPECT_EQ(AreaOutlineColour(obj).rgba(), 0xFFFF0000u);
    obj.colour = 0x00123456;
    EXPECT_EQ(AreaOutlineColour(obj).rgba(), 0xFFEDCBA9u);
}

TEST(AreaStyle, OutlineWidthByZoom)
{
    CDrawRect obj({0, 0, 10, 10}, DrawShape::rect);
    EXPECT_EQ(AreaOutlineWidth(obj, 400), 0);
    obj.selected = 1;
    const struct {
        double zoom;
        int width;
    } cases[] = {{10, 3}, {100, 3}, {116, 3}, {117, 4}, {200, 6}, {400, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(AreaOutlineWidth(obj, c.zoom), c.width) << c.zoom;
        EXPECT_EQ(GuideLineWidth(c.zoom), c.width) << c.zoom;
    }
}

TEST(RectDraw, FilledTranslucentAndOutlinedOpaque)
{
    const QImage img = Render(*Rect({20, 20, 120, 120}), 100);
    EXPECT_TRUE(PixelIs(img, 70, 70, 0x2900FFFF));
    EXPECT_TRUE(PixelIs(img, 10, 70, 0));
    // The thinnest outline: anti-aliased across the edge, pure opaque red in colour.
    int darkest = 255;
    for (int x = 17; x < 24; ++x) {
        const QRgb px = img.pixel(x, 70);
        if (qAlpha(px) > 0x80) {
            EXPECT_TRUE(Near(qRgb(qRed(px), qGreen(px), qBlue(px)), qRgb(255, 0, 0), 40)) << x;
        }
        darkest = std::min(darkest, 255 - qAlpha(px));
    }
    EXPECT_LT(darkest, 0x80);
    EXPECT_LE(OutlineCoverage(img, 70, 30, 110), 0.01);
}

TEST(RectDraw, SelectedOutlineWidthOnPixels)
{
    for (double zoom : {100.0, 116.0, 117.0, 200.0, 400.0}) {
        QImage img(560, 560, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            DrawObject(p, *Rect({20, 20, 120, 120}, true), zoom);
        }
        const int left = int(std::floor(20 * zoom / 100 + 0.5));
        const int mid = int(std::floor(70 * zoom / 100 + 0.5));
        const double width = OutlineCoverage(img, mid, left - 10, left + 10);
        EXPECT_NEAR(width, std::max(3.0, std::floor(zoom * 3 / 100 + 0.5)), 0.15) << zoom;
        // The selected fill: alpha 0x70 cyan over white.
        const QRgb inside = img.pixel(mid, mid);
        EXPECT_NEAR(qRed(inside), 255 - 0x70, 2) << zoom;
        EXPECT_EQ(qGreen(inside), 255) << zoom;
    }
}

TEST(RectDraw, DragDirectionDoesNotMatter)
{
    const QImage forward = Render(*Rect({30, 40, 150, 120}, true), 117);
    EXPECT_EQ(Render(*Rect({150, 120, 30, 40}, true), 117), forward);
    EXPECT_EQ(Render(*Rect({30, 120, 150, 40}, true), 117), forward);
}

TEST(ArcGeometry, CentreAndSweep)
{
    // Every point lies exactly on its circle, so the centre is exact.
    const struct {
        QPoint s, t, e;
        QPointF centre;
        double radius, start, sweep;
    } cases[] = {
        // Through the bottom: angles fall from S, counter-clockwise on the screen.
        {{0, 0}, {10, 10}, {20, 0}, {10, 0}, 10, 180, -180},
        // Through the top: clockwise on the screen.
        {{0, 0}, {10, -10}, {20, 0}, {10, 0}, 10, 180, 180},
        // A quarter from the right to the bottom, through a point between.
        {{10, 0}, {6, 8}, {0, 10}, {0, 0}, 10, 0, 90},
        // The long way round: three quarters, the through-point past the end.
        {{10, 0}, {-6, -8}, {0, 10}, {0, 0}, 10, 0, -270},
        // Off the origin: from below the centre clockwise over the left and the top.
        {{105, 110}, {113, 94}, {115, 100}, {105, 100}, 10, 90, 270},
    };
    for (const auto& c : cases) {
        const auto arc = ArcThrough(c.s, c.t, c.e);
        ASSERT_TRUE(arc) << c.t.x() << "," << c.t.y();
        EXPECT_NEAR(arc->centre.x(), c.centre.x(), 1e-9);
        EXPECT_NEAR(arc->centre.y(), c.centre.y(), 1e-9);
        EXPECT_NEAR(arc->radius, c.radius, 1e-9);
        EXPECT_NEAR(arc->startAngle, c.start, 1e-6);
        EXPECT_NEAR(arc->sweep, c.sweep, 1e-6);
    }
}

TEST(ArcGeometry, CollinearOrCoincidentHasNoCircle)
{
    const struct {
        QPoint s, t, e;
    } cases[] = {
        {{0, 0}, {5, 5}, {10, 10}}, // through-point on the chord
        {{0, 0}, {20, 0}, {10, 0}}, // on the line, beyond the end
        {{0, 0}, {0, 0}, {10, 3}},  // through-point on the start
        {{0, 0}, {10, 3}, {10, 3}}, // through-point on the end
        {{4, 4}, {10, 3}, {4, 4}},  // closed on itself
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CircleCentre(c.s, c.t, c.e));
        EXPECT_FALSE(ArcThrough(c.s, c.t, c.e));
    }
}

TEST(LineDraw, ArcBulgesTowardsThroughPoint)
{
    // Chord at y = 100; the open figure is filled as if closed along the chord.
    const QImage down = Render(*ArcLine({40, 100}, {100, 160}, {160, 100}), 100);
    EXPECT_TRUE(PixelIs(down, 100, 140, 0x2900FFFF));
    EXPECT_TRUE(PixelIs(down, 100, 60, 0));
    const QImage up = Render(*ArcLine({40, 100}, {100, 40}, {160, 100}), 100);
    EXPECT_TRUE(PixelIs(up, 100, 60, 0x2900FFFF));
    EXPECT_TRUE(PixelIs(up, 100, 140, 0));
    // Past the ends of the chord only the long way round reaches.
    const QImage major = Render(*ArcLine({100, 40}, {30, 100}, {160, 100}), 100);
    EXPECT_TRUE(PixelIs(major, 100, 150, 0x2900FFFF));
}

TEST(LineDraw, StraightWhenEndNotFixedOrCollinear)
{
    const QImage straight = Render(*Polyline({{40, 100}, {160, 100}}), 100);
    EXPECT_EQ(Render(*ArcLine({40, 100}, {100, 160}, {160, 100}, 0), 100), straight);
    EXPECT_EQ(Render(*ArcLine({40, 100}, {100, 100}, {160, 100}), 100), straight);
}

TEST(LineDraw, OpenFigureFilledClosedButOutlinedOpen)
{
    const auto obj = Polyline({{20, 20}, {180, 20}, {180, 180}});
    const QImage img = Render(*obj, 100);
    EXPECT_TRUE(PixelIs(img, 140, 60, 0x2900FFFF));
    EXPECT_TRUE(PixelIs(img, 60, 140, 0));
    // The drawn edges are red; the closing diagonal is only the fill's border.
    EXPECT_GT(qRed(img.pixel(100, 20)), 200);
    EXPECT_GT(qAlpha(img.pixel(100, 20)), 100);
    EXPECT_LT(qAlpha(img.pixel(100, 100)), 0x40);
}

TEST(LineDraw, SeparatedPiecesAreJoinedByALine)
{
    auto obj = Polyline({{20, 20}, {180, 20}});
    CDrawLineItem& second = obj->AppendItem({180, 180}, 0);
    second.end = {20, 180};
    const QImage img = Render(*obj, 100);
    // The join (180, 20) -> (180, 180) is part of the outline.
    EXPECT_GT(qRed(img.pixel(180, 100)), 200);
    EXPECT_GT(qAlpha(img.pixel(180, 100)), 100);
    EXPECT_TRUE(PixelIs(img, 100, 100, 0x2900FFFF));
}

TEST(LineDraw, ZoomScalesCoordinates)
{
    const QImage img = Render(*Polyline({{10, 10}, {90, 10}, {90, 90}, {10, 90}}), 200);
    EXPECT_TRUE(PixelIs(img, 150, 150, 0x2900FFFF));
    EXPECT_TRUE(PixelIs(img, 190, 100, 0));
}

TEST(ObjectDraw, NothingForBaseObjectOrEmptyLine)
{
    CDrawObj base({10, 10, 100, 100}, DrawShape::rect);
    CDrawLine empty;
    empty.kind = DrawShape::line;
    empty.position = {10, 10, 10, 10};
    for (const CDrawObj* obj : {static_cast<const CDrawObj*>(&base), static_cast<const CDrawObj*>(&empty)}) {
        EXPECT_EQ(Render(*obj, 100), Blank());
        EXPECT_TRUE(ObjectBounds(*obj, 100).isNull());
    }
}

TEST(GuideDraw, TranslucentLineWithoutFill)
{
    CDrawSymbol guide({20, 20, 20, 20}, DrawShape::symbol);
    guide.lineStart = {20, 50};
    guide.lineEnd = {180, 50};
    const QImage img = Render(guide, 100);
    EXPECT_TRUE(PixelIs(img, 100, 50, 0x50385D8A));
    EXPECT_TRUE(PixelIs(img, 100, 53, 0));
    EXPECT_TRUE(PixelIs(img, 100, 100, 0));
}

TEST(ScaleDraw, TicksDimensionLineAndArrowheads)
{
    CDrawScale scale({300, 100, 100, 100}, DrawShape::scale);
    const QImage img = Render(scale, 100, {400, 450});
    const QRgb red = 0xC0C00000;
    // Ticks from 50 above to 300 below the line.
    EXPECT_TRUE(PixelIs(img, 100, 60, red));
    EXPECT_TRUE(PixelIs(img, 300, 390, red));
    EXPECT_TRUE(PixelIs(img, 300, 45, 0));
    EXPECT_TRUE(PixelIs(img, 100, 405, 0));
    // The line itself, 5 pixels wide.
    EXPECT_TRUE(PixelIs(img, 200, 102, red));
    EXPECT_TRUE(PixelIs(img, 200, 104, 0));
    // Arrowheads: tips on the ticks at 100 and 300, wings 10 pixels either
    // side 30 pixels back from the tips, the notch 20 pixels back, where the
    // line, shortened to 120..280, begins.
    struct Probe {
        int x, y;
        bool painted;
    };
    for (const Probe p : {Probe{112, 102, true}, Probe{124, 106, true}, Probe{128, 104, false},
                          Probe{132, 100, true}, Probe{125, 112, false}, Probe{106, 104, false}}) {
        EXPECT_TRUE(PixelIs(img, p.x, p.y, p.painted ? red : 0)) << p.x << "," << p.y;
        EXPECT_TRUE(PixelIs(img, 400 - p.x, 200 - p.y, p.painted ? red : 0)) << 400 - p.x << "," << 200 - p.y;
    }
}

TEST(ScaleDraw, ArrowHeadShape)
{
    const QPolygonF head = ArrowHead({110, 400}, {290, 400}, 10);
    ASSERT_EQ(head.size(), 4);
    EXPECT_EQ(head[0], QPointF(270, 410));
    EXPECT_EQ(head[1], QPointF(300, 400));
    EXPECT_EQ(head[2], QPointF(270, 390));
    EXPECT_EQ(head[3], QPointF(280, 400));
    const QRectF box = head.boundingRect();
    EXPECT_EQ(box.width(), 30);
    EXPECT_EQ(box.height(), 20);
}

TEST(ScaleDraw, ShortLineShowsOnlyTicks)
{
    const QRgb red = 0xC0C00000;
    // 20 pixels at zoom 200: ticks only.
    const QImage shortLine = Render(CDrawScale({50, 50, 60, 50}, DrawShape::scale), 200, {200, 450});
    EXPECT_TRUE(PixelIs(shortLine, 110, 100, 0));
    EXPECT_TRUE(PixelIs(shortLine, 100, 200, red));
    // 21 pixels: the arrowheads appear.
    const QImage longer = Render(CDrawScale({100, 100, 121, 100}, DrawShape::scale), 100, {200, 450});
    EXPECT_TRUE(PixelIs(longer, 110, 100, red, 40));
}

TEST(ObjectDraw, BoundsCoverEverythingPainted)
{
    auto selected = Rect({40, 40, 90, 70}, true);
    auto arc = ArcLine({40, 100}, {100, 40}, {160, 100});
    arc->selected = 1;
    auto major = ArcLine({100, 40}, {30, 100}, {160, 100});
    CDrawSymbol guide({0, 0, 0, 0}, DrawShape::symbol);
    guide.lineStart = {30, 20};
    guide.lineEnd = {150, 130};
    CDrawScale scale({140, 60, 40, 60}, DrawShape::scale);
    const struct {
        const CDrawObj* obj;
        double zoom;
    } cases[] = {{selected.get(), 400}, {arc.get(), 250}, {major.get(), 100}, {&guide, 333}, {&scale, 100}, {&scale, 150}};
    const QPoint offset(300, 300);
    for (const auto& c : cases) {
        const QImage img = Render(*c.obj, c.zoom, {1400, 1400}, offset);
        const QRect painted = PaintedBox(img).translated(-offset);
        const QRect bounds = ObjectBounds(*c.obj, c.zoom);
        ASSERT_FALSE(painted.isEmpty());
        EXPECT_TRUE(bounds.contains(painted)) << c.zoom << " painted " << painted.x() << "," << painted.y() << " "
                                              << painted.width() << "x" << painted.height();
        // Conservative, yet not far off.
        EXPECT_LE(bounds.width(), painted.width() + 8);
        EXPECT_LE(bounds.height(), painted.height() + 8);
    }
}

TEST(ObjectDraw, LeavesPainterStateAsFound)
{
    QImage img = Blank();
    QPainter p(&img);
    p.setPen(QPen(Qt::green, 7));
    p.setBrush(Qt::yellow);
    p.translate(5, 6);
    auto arc = ArcLine({40, 100}, {100, 40}, {160, 100});
    DrawObject(p, *arc, 100);
    DrawObject(p, CDrawScale({140, 60, 40, 60}, DrawShape::scale), 100);
    EXPECT_EQ(p.pen(), QPen(Qt::green, 7));
    EXPECT_EQ(p.brush(), QBrush(Qt::yellow));
    EXPECT_EQ(p.transform(), QTransform::fromTranslate(5, 6));
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
}
