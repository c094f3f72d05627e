// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/view_geometry.h"
#include "model/document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace halvo;

namespace {

// A document with a layout of the given size, attached to a geometry with a
// client area, zoom applied at 100 % from the top-left (as opening does).
struct ViewFixture {
    CHalvoEditorDoc doc;
    CItem_Layout layout{QStringLiteral("test.hed")};
    CViewGeometry view;
    std::vector<int> reports;

    ViewFixture(int width, int height, QSize client)
    {
        layout.extent = {0, 0, width, height};
        doc.layout = &layout;
        view.SetDocument(&doc);
        view.zoomReported = [this](int z) { reports.push_back(z); };
        view.SetClientSize(client);
        view.SetZoom(100);
        view.ApplyZoom({0, 0});
        reports.clear();
    }
};

std::vector<double> StepAll(CViewGeometry& view, bool in)
{
    std::vector<double> seen;
    while (in ? view.ZoomIn() : view.ZoomOut())
        seen.push_back(view.zoom());
    return seen;
}

} // namespace

TEST(ViewGeometry, ConvertsBetweenSpacesWithHalfUpRounding)
{
    CViewGeometry view;
    EXPECT_EQ(view.zoom(), 100.0);
    EXPECT_EQ(view.origin(), QPoint(0, 0));
    view.SetZoom(110);
    EXPECT_EQ(view.ToLogical(5), 6);
    EXPECT_EQ(view.ToLayout(6), 5);
    EXPECT_EQ(view.ToLogical(-5), -5); // floor(-5.5 + 0.5)
    EXPECT_EQ(view.LayoutToLogical(LayoutRect{5, 10, 15, 20}), (LayoutRect{6, 11, 17, 22}));

    view.SetOrigin(30, -40);
    EXPECT_EQ(view.ClientToLogical({36, 0}), QPoint(6, 40));
    EXPECT_EQ(view.ClientToLayout({36, 0}), (LayoutPoint{5, 36}));
    EXPECT_EQ(view.LogicalToClient({6, 40}), QPoint(36, 0));
}

TEST(ViewGeometry, ZoomStepsAndLimits)
{
    ViewFixture f(1000, 800, {500, 400});
    f.view.SetZoom(10);
    const std::vector<double> up = StepAll(f.view, true);
    std::vector<double> expectedUp = {20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    for (double z = 140; z <= 380; z += 30)
        expectedUp.push_back(z);
    expectedUp.push_back(400);
    EXPECT_EQ(up, expectedUp);

    const std::vector<double> down = StepAll(f.view, false);
    std::vector<double> expectedDown;
    for (double z = 370; z >= 100; z -= 30)
        expectedDown.push_back(z);
    for (double z = 90; z >= 10; z -= 10)
        expectedDown.push_back(z);
    EXPECT_EQ(down, expectedDown);

    f.view.SetZoom(110);
    EXPECT_TRUE(f.view.ZoomOut());
    EXPECT_EQ(f.view.zoom(), 80);

    // Each change reports the rounded zoom; a step at a limit reports nothing.
    f.reports.clear();
    f.view.SetZoom(400);
    EXPECT_FALSE(f.view.OnZoomCommand(CViewGeometry::kZoomInCommand));
    EXPECT_TRUE(f.view.OnZoomCommand(CViewGeometry::kZoomOutCommand));
    EXPECT_EQ(f.reports, std::vector<int>{370});
    EXPECT_FALSE(f.view.OnZoomCommand(12345));
}

TEST(ViewGeometry, ZoomToClampsAndIgnoresTheSameValue)
{
    ViewFixture f(1000, 800, {500, 400});
    EXPECT_FALSE(f.view.ZoomTo(100));
    EXPECT_TRUE(f.reports.empty());
    EXPECT_TRUE(f.view.ZoomTo(5));
    EXPECT_EQ(f.view.zoom(), 10);
    EXPECT_TRUE(f.view.ZoomTo(1000));
    EXPECT_EQ(f.view.zoom(), 400);
    EXPECT_TRUE(f.view.ZoomTo(123.6));
    EXPECT_EQ(f.reports, (std::vector<int>{10, 400, 124}));
    EXPECT_FALSE(f.view.ZoomTo(std::nan("")));
    EXPECT_EQ(f.view.zoom(), 123.6);
}

TEST(ViewGeometry, Zoom100RunsEvenAtHundredAndGoesToTopLeft)
{
    ViewFixture f(1000, 800, {500, 400});
    f.view.OnScrollBy({300, 200});
    ASSERT_EQ(f.view.origin(), QPoint(-300, -200));
    EXPECT_TRUE(f.view.OnZoomCommand(CViewGeometry::kZoom100Command));
    EXPECT_EQ(f.reports, std::vector<int>{100});
    EXPECT_EQ(f.view.origin(), QPoint(0, 0));
    EXPECT_EQ(f.view.scrollPosition(), QPoint(0, 0));
}

TEST(ViewGeometry, ControlWheelDeltaRanges)
{
    struct Case {
        int delta;
        double zoom;
    };
    for (const Case c : {Case{-1, 90}, Case{-120, 90}, Case{-256, 90}, Case{0, 110}, Case{120, 110},
                         Case{255, 110}, Case{256, 100}, Case{-257, 100}, Case{360, 100}, Case{-360, 100}}) {
        ViewFixture f(1000, 800, {500, 400});
        EXPECT_EQ(f.view.OnControlWheel(c.delta), c.zoom != 100) << c.delta;
        EXPECT_EQ(f.view.zoom(), c.zoom) << c.delta;
    }
}

TEST(ViewGeometry, ApplyZoomStoresExtentAndScrollSizes)
{
    ViewFixture f(1000, 800, {500, 400});
    f.doc.SetHasView(true);
    std::vector<QSize> sizes;
    QObject::connect(&f.doc, &CHalvoEditorDoc::scrollSizesChanged,
                     [&](int cx, int cy) { sizes.push_back(QSize(cx, cy)); });
    f.view.ApplyZoom({0, 0});
    EXPECT_EQ(f.doc.extentWidth, 1000);
    EXPECT_EQ(f.doc.extentHeight, 800);
    EXPECT_EQ(f.view.scrollSize(), QSize(1001, 801));
    EXPECT_EQ(f.view.maxScrollPosition(), QPoint(501, 401));
    EXPECT_EQ(f.view.pageStep(), QSize(100, 80));
    EXPECT_EQ(f.view.lineStep(), QSize(10, 8));

    EXPECT_TRUE(f.view.ZoomTo(150));
    EXPECT_EQ(f.doc.extentWidth, 1500);
    EXPECT_EQ(f.doc.extentHeight, 1200);
    EXPECT_EQ(sizes, (std::vector<QSize>{{1001, 801}, {1501, 1201}}));

    // Without a layout the layout is 10 x 10 units.
    CHalvoEditorDoc empty;
    CViewGeometry view;
    view.SetDocument(&empty);
    view.SetZoom(200);
    view.ApplyZoom({0, 0});
    EXPECT_EQ(empty.extentWidth, 20);
    EXPECT_EQ(empty.extentHeight, 20);
}

TEST(ViewGeometry, ApplyZoomCentresSmallLayoutsAndClampsLargeOnes)
{
    // 300 x 200 in a 501 x 400 client: centred whatever the wanted top-left.
    ViewFixture small(300, 200, {501, 400});
    small.view.ApplyZoom({120, 90});
    EXPECT_EQ(small.view.origin(), QPoint(250 - 150, 200 - 100));
    EXPECT_EQ(small.view.scrollPosition(), QPoint(0, 0));

    // 1000 x 800 in 500 x 400.
    ViewFixture big(1000, 800, {500, 400});
    big.view.ApplyZoom({900, 700}); // beyond the far borders
    EXPECT_EQ(big.view.origin(), QPoint(500 - 1 - 1000, 400 - 1 - 800));
    EXPECT_EQ(big.view.scrollPosition(), big.view.maxScrollPosition());
    big.view.ApplyZoom({-50, -10}); // before the near borders
    EXPECT_EQ(big.view.origin(), QPoint(0, 0));
    big.view.ApplyZoom({120, 90});
    EXPECT_EQ(big.view.origin(), QPoint(-120, -90));
    EXPECT_EQ(big.view.scrollPosition(), QPoint(120, 90));
}

TEST(ViewGeometry, ZoomChangeKeepsTheWindowCentre)
{
    ViewFixture f(1000, 800, {400, 300});
    f.view.OnScrollBy({200, 100});
    // Window shows layout (200, 100)-(600, 400); centre (400, 250).
    EXPECT_TRUE(f.view.ZoomIn());
    EXPECT_EQ(f.view.zoom(), 110);
    EXPECT_EQ(f.view.origin(), QPoint(-240, -125)); // top-left (218, 114) at 110 %
    const QPoint centre = f.view.LogicalToClient(f.view.LayoutToLogical(LayoutPoint{400, 250}));
    EXPECT_EQ(centre, QPoint(200, 150));
    EXPECT_EQ(f.view.scrollPosition(), QPoint(240, 125));
}

TEST(ViewGeometry, OnSizeCentresOrFollowsTheScrollPosition)
{
    ViewFixture f(1000, 800, {500, 400});
    f.view.OnScrollBy({450, 300});
    ASSERT_EQ(f.view.scrollPosition(), QPoint(450, 300));

    // Wider than the layout horizontally: centred by (cx - W) / 2.
    f.view.OnSize({1201, 400});
    EXPECT_EQ(f.view.originX(), 100);
    EXPECT_EQ(f.view.originY(), -300);
    EXPECT_EQ(f.view.scrollPosition(), QPoint(0, 300));

    // Taller client: the vertical range shrinks to 801 - 700 = 101, and the
    // origin follows the clamped position.
    f.view.OnSize({600, 700});
    EXPECT_EQ(f.view.scrollPosition(), QPoint(0, 101));
    EXPECT_EQ(f.view.origin(), QPoint(0, -101));
}

TEST(ViewGeometry, OnScrollByClampsAndReportsNoChange)
{
    ViewFixture f(1000, 800, {500, 400});
    EXPECT_FALSE(f.view.OnScrollBy({-10, -10}));
    EXPECT_TRUE(f.view.OnScrollBy({10, 0}, false));
    EXPECT_EQ(f.view.scrollPosition(), QPoint(0, 0)); // only asked

    f.view.SetOrigin(7, 7);
    EXPECT_TRUE(f.view.OnScrollBy({10000, 0}));
    EXPECT_EQ(f.view.scrollPosition(), QPoint(501, 0));
    EXPECT_EQ(f.view.origin(), QPoint(-501, 7)); // only the axis that moved
    EXPECT_FALSE(f.view.OnScrollBy({1, 0}));
}

TEST(ViewGeometry, DragScrollToMovesOnlyScrollableAxes)
{
    ViewFixture f(1000, 200, {500, 400});
    const QPoint centredOrigin = f.view.origin();
    f.view.DragScrollTo({700, 50});
    EXPECT_EQ(f.view.scrollPosition(), QPoint(501, 0));
    EXPECT_EQ(f.view.originX(), -501);
    EXPECT_EQ(f.view.originY(), centredOrigin.y());
    f.view.DragScrollTo({-20, 0});
    EXPECT_EQ(f.view.originX(), 0);
}

// "全体表示": the largest whole percent at which the layout and its border
// pixel fit the client, within 10 to 400.
TEST(ViewGeometry, FitZoomKeepsTheWholeLayoutInView)
{
    struct Case {
        int64_t width, height;
        QSize client;
        double zoom;
    };
    const Case cases[] = {
        {1000, 800, {501, 401}, 50},      // both directions at once
        {2000, 500, {801, 801}, 40},      // the width decides
        {1280, 1024, {871, 383}, 37},     // the height decides: 382 * 100 / 1024 = 37.3
        {10, 10, {1000, 1000}, 400},      // never above 400 %
        {100000, 100000, {800, 600}, 10}, // never below 10 %
        {1000, 800, {0, 0}, 100},         // no client yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const double z = CViewGeometry::FitZoom(c.width, c.height, c.client);
        EXPECT_EQ(z, c.zoom);
        if (z > 10 && z < 400 && !c.client.isEmpty()) {
            EXPECT_LE(std::floor(c.width * z / 100 + 0.5), c.client.width() - 1);
            EXPECT_LE(std::floor(c.height * z / 100 + 0.5), c.client.height() - 1);
        }
    }
}
