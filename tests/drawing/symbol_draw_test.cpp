// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/symbol_draw.h"
#include "model/document.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

using namespace halvo;

namespace {

CItem_Symbol Symbol(int32_t type, int32_t x = 100, int32_t y = 100, int32_t angle = 0, uint32_t colour = 0x00FF0000)
{
    CItem_Symbol s;
    s.x = x;
    s.y = y;
    s.type = type;
    s.angle = angle;
    s.colour = colour;
    return s;
}

// Paints the symbols (head first) onto white.
QImage Render(std::initializer_list<CItem_Symbol> symbols, double zoom = 100, int unitsPerMetre = 40,
              QSize size = {200, 200}, const QRect& visible = QRect())
{
    CHalvoEditorDoc doc;
    doc.unitsPerMetre = unitsPerMetre;
    for (auto it = std::rbegin(symbols); it != std::rend(symbols); ++it)
        doc.InsertSymbolAtHead(*it);
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DrawSymbols(p, doc, zoom, visible);
    return img;
}

QRect PaintedBox(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != 0xFFFFFFFF)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(SymbolStyle, PenWidthAndBase)
{
    const struct {
        double zoom;
        int pen;
    } pens[] = {{10, 1}, {100, 1}, {149, 1}, {150, 2}, {250, 3}, {400, 4}};
    for (const auto& c : pens)
        EXPECT_EQ(SymbolPenWidth(c.zoom), c.pen) << c.zoom;
    EXPECT_EQ(SymbolBase(3), 6);
    EXPECT_EQ(SymbolBase(6), 6);
    EXPECT_EQ(SymbolBase(40), 40);
}

TEST(SymbolGeometry, BoxesAndTriangle)
{
    const struct {
        int32_t type;
        int base;
        double zoom;
        SymbolBox box;
    } cases[] = {
        {0, 40, 100, {98, 98, 102, 102}},
        {1, 40, 100, {98, 98, 102, 102}},
        {5, 40, 100, {76, 96, 124, 104}},
        {7, 40, 100, {96, 76, 104, 124}},
        {15, 40, 100, {90, 92, 110, 108}},
        {14, 40, 100, {92, 92, 108, 108}},
        {12, 40, 100, {92, 52, 108, 148}},
        {0, 6, 100, {100, 100, 101, 101}},
        {5, 40, 250, {190, 240, 310, 260}},
        {3, 40, 10, {9, 9, 11, 11}},
    };
    for (const auto& c : cases) {
        const auto box = SymbolBoxOf(Symbol(c.type), c.base, c.zoom);
        ASSERT_TRUE(box) << c.type;
        EXPECT_EQ(*box, c.box) << "type " << c.type << " base " << c.base << " zoom " << c.zoom;
    }
    EXPECT_FALSE(SymbolBoxOf(Symbol(13), 40, 100));
    EXPECT_FALSE(SymbolBoxOf(Symbol(16), 40, 100));
    EXPECT_FALSE(SymbolBoxOf(Symbol(-1), 40, 100));

    const auto tri = SymbolTriangleOf(Symbol(13), 40, 100);
    ASSERT_TRUE(tri);
    EXPECT_EQ((*tri)[0], QPoint(92, 108));
    EXPECT_EQ((*tri)[1], QPoint(108, 108));
    EXPECT_EQ((*tri)[2], QPoint(100, 92));
    EXPECT_FALSE(SymbolTriangleOf(Symbol(0), 40, 100));
    // Pivots truncate: an odd-sized box turns about its upper-left middle.
    EXPECT_EQ(SymbolPivot({10, 20, 15, 27}), QPoint(12, 23));
}

TEST(SymbolDraw, TranslucentFillAndOpaqueOutline)
{
    const QImage img = Render({Symbol(4, 100, 100, 0, 0x000000FF)}); // blue, box 88..112
    const QRgb inside = img.pixel(100, 100);
    EXPECT_NEAR(qRed(inside), 255 - 0x30, 2);
    EXPECT_NEAR(qBlue(inside), 255, 1);
    EXPECT_EQ(img.pixel(88, 100), 0xFF0000FF);
    EXPECT_EQ(img.pixel(112, 100), 0xFF0000FF);
    EXPECT_EQ(img.pixel(100, 88), 0xFF0000FF);
    EXPECT_EQ(img.pixel(86, 100), 0xFFFFFFFF);
    EXPECT_EQ(img.pixel(114, 100), 0xFFFFFFFF);
}

TEST(SymbolDraw, OutlineWidensWithZoom)
{
    // Type 4 at zoom 400: the box 352..448; count opaque blue pixels on a row.
    for (const auto& [zoom, width] : {std::pair{149.0, 1}, {150.0, 2}, {400.0, 4}}) {
        const QImage img = Render({Symbol(4, 100, 100, 0, 0x000000FF)}, zoom, 40, {500, 500});
        const int mid = int(std::floor(100 * zoom / 100 + 0.5));
        int opaque = 0;
        for (int x = 0; x < mid; ++x)
            opaque += img.pixel(x, mid) == 0xFF0000FF;
        EXPECT_NEAR(opaque, width, 1) << zoom;
        EXPECT_GE(opaque, 1) << zoom;
    }
}

TEST(SymbolDraw, EquivalentShapesPaintAlike)
{
    // A horizontal tube turned by 90 degrees is the vertical one.
    EXPECT_EQ(Render({Symbol(5, 100, 100, 90)}), Render({Symbol(7, 100, 100, 0)}));
    EXPECT_EQ(Render({Symbol(9, 100, 100, -90)}), Render({Symbol(11, 100, 100, 0)}));
    // Types 0 and 1 are the same downlight.
    EXPECT_EQ(Render({Symbol(0)}), Render({Symbol(1)}));
    // Pictures ignore the angle.
    for (int32_t type : {14, 15})
        EXPECT_EQ(Render({Symbol(type, 100, 100, 37)}), Render({Symbol(type)})) << type;
    // Unknown types draw nothing.
    const QImage blank = Render({});
    EXPECT_EQ(Render({Symbol(16), Symbol(-3), Symbol(99)}), blank);
}

TEST(SymbolDraw, PositiveAngleTurnsClockwise)
{
    // A 48 x 8 tube at 45 degrees: down-right and up-left of the centre are covered.
    const QImage img = Render({Symbol(5, 100, 100, 45)});
    EXPECT_NE(img.pixel(114, 114), 0xFFFFFFFF);
    EXPECT_NE(img.pixel(86, 86), 0xFFFFFFFF);
    EXPECT_EQ(img.pixel(114, 86), 0xFFFFFFFF);
    EXPECT_EQ(img.pixel(120, 100), 0xFFFFFFFF);
    // A rotation does not leak into the next symbol.
    EXPECT_EQ(Render({Symbol(5, 100, 100, 45), Symbol(3, 30, 30)}).copy(0, 0, 60, 60),
              Render({Symbol(3, 30, 30)}).copy(0, 0, 60, 60));
}

TEST(SymbolDraw, TriangleApexUpAndPicturesFillTheirBox)
{
    const QImage tri = Render({Symbol(13)});
    EXPECT_NE(tri.pixel(100, 95), 0xFFFFFFFF);                           // below the apex
    EXPECT_EQ(tri.pixel(93, 94), 0xFFFFFFFF);                            // beside the apex
    EXPECT_NE(tri.pixel(93, 107), 0xFFFFFFFF);                           // a base corner
    EXPECT_EQ(PaintedBox(tri), QRect(QPoint(92, 92), QPoint(108, 108))); // on the pixels of its points

    // The Gateway stretched into (90, 92)-(110, 108): nothing outside the box.
    const QRect gateway = PaintedBox(Render({Symbol(15)}));
    EXPECT_TRUE(QRect(90, 92, 20, 16).contains(gateway));
    EXPECT_GE(gateway.width(), 18);
    // The Sensor is opaque: every pixel of its box is painted.
    const QRect sensor = PaintedBox(Render({Symbol(14)}));
    EXPECT_EQ(sensor, QRect(92, 92, 16, 16));
}

TEST(SymbolDraw, LaterSymbolsCoverEarlierOnes)
{
    // Head first: the green sensor picture lies over the red square.
    const QImage img = Render({Symbol(4, 100, 100), Symbol(14, 100, 100)});
    EXPECT_EQ(img.pixel(100, 100), Render({Symbol(14, 100, 100)}).pixel(100, 100));
    const QImage swapped = Render({Symbol(14, 100, 100), Symbol(4, 100, 100)});
    EXPECT_NE(swapped.pixel(100, 100), img.pixel(100, 100));
}

TEST(SymbolDraw, BoundsCoverPaintAndCullingSkipsOnlyInvisible)
{
    const CItem_Symbol cases[] = {Symbol(0, 100, 100, 0), Symbol(6, 100, 100, 30), Symbol(13, 100, 100, 200),
                                  Symbol(12, 100, 100, 0), Symbol(15, 100, 100, 0), Symbol(10, 100, 100, 77)};
    for (double zoom : {100.0, 250.0}) {
        for (const CItem_Symbol& s : cases) {
            const QImage img = Render({s}, zoom, 40, {500, 500});
            const QRect painted = PaintedBox(img);
            const QRect bounds = SymbolBounds(s, 40, zoom);
            ASSERT_FALSE(painted.isEmpty()) << s.type;
            EXPECT_TRUE(bounds.contains(painted)) << "type " << s.type << " zoom " << zoom;
            // A visible rectangle that only touches the bounds still draws the
            // symbol (a wide outline that the clip could cut is stroked, which
            // differs from the whole symbol's outline in anti-aliasing only);
            // one beside them does not.
            const QRect touching(bounds.right(), bounds.top(), 5, 5);
            const QRect drawn = PaintedBox(Render({s}, zoom, 40, {500, 500}, touching));
            EXPECT_TRUE(std::abs(drawn.left() - painted.left()) <= 1 && std::abs(drawn.right() - painted.right()) <= 1 &&
                        std::abs(drawn.top() - painted.top()) <= 1 && std::abs(drawn.bottom() - painted.bottom()) <= 1)
                << s.type;
            const QRect beside(bounds.right() + 1, bounds.top(), 5, 5);
            EXPECT_EQ(Render({s}, zoom, 40, {500, 500}, beside), Render({}, zoom, 40, {500, 500})) << s.type;
        }
    }
    EXPECT_TRUE(SymbolBounds(Symbol(16), 40, 100).isNull());
}

// A symbol far larger than any screen, which only a damaged or hostile file
// makes (a scale of a million units per metre), is left out: filling it would
// take seconds at every paint. One just inside the bound is drawn.
TEST(SymbolDraw, SymbolsBeyondAnyScreenAreLeftOut)
{
    const struct {
        int unitsPerMetre;
        bool drawn;
    } cases[] = {{40, true}, {500'000, true}, {1'000'000, false}};
    for (const auto& c : cases) {
        const QImage image = Render({Symbol(1)}, 100, c.unitsPerMetre);
        EXPECT_EQ(image.pixel(100, 100) != 0xFFFFFFFF, c.drawn) << c.unitsPerMetre;
    }
}
