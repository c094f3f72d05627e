// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/window_placement.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(WindowPlacement, FirstWindowTakesEightyPercentCentred)
{
    struct Case {
        QRect available;
        QSize minimum;
        QRect expected;
    };
    const Case cases[] = {
        // 1366 x 768 laptop with a 32-pixel panel at the bottom.
        {{0, 0, 1366, 736}, {}, {136, 73, 1093, 589}},
        // 1920 x 1080 at scale 2: 960 x 540 logical pixels.
        {{0, 0, 960, 540}, {}, {96, 54, 768, 432}},
        // A second screen to the right, panel on top.
        {{1920, 28, 1280, 996}, {}, {2048, 127, 1024, 797}},
        // The minimum wins where there is room, the screen where there is not.
        {{0, 0, 1000, 600}, {900, 300}, {50, 60, 900, 480}},
        {{0, 0, 800, 600}, {1000, 700}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available.x() << "," << c.available.width());
        const QRect r = FirstWindowGeometry(c.available, c.minimum);
        EXPECT_EQ(r, c.expected);
        EXPECT_TRUE(c.available.contains(r));
    }
    EXPECT_TRUE(FirstWindowGeometry(QRect()).isNull());
}

TEST(WindowPlacement, RestoredPlacementComesBackOntoAScreen)
{
    const QList<QRect> laptop = {{0, 0, 1366, 736}};
    const QList<QRect> twoScreens = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        QRect frame;
        QList<QRect> screens;
        QRect expected;
    };
    const Case cases[] = {
        {"fits: unchanged", {100, 50, 800, 600}, laptop, {100, 50, 800, 600}},
        {"saved on a bigger screen: shrunk to the laptop", {0, 0, 1280, 830}, laptop, {0, 0, 1280, 736}},
        {"hangs off the bottom right: moved in", {900, 500, 600, 400}, laptop, {766, 336, 600, 400}},
        {"above and left of the desktop: moved in", {-300, -40, 500, 400}, laptop, {0, 0, 500, 400}},
        {"on a screen that is gone: onto the first", {3500, 200, 800, 600}, twoScreens, {1120, 200, 800, 600}},
        {"across two screens: onto the one it covers most", {1700, 100, 1000, 700}, twoScreens, {1920, 100, 1000, 700}},
        {"wholly on the second screen: unchanged", {2000, 100, 1000, 700}, twoScreens, {2000, 100, 1000, 700}},
        {"scale 2 made the saved one too big", {0, 0, 1282, 830}, {{0, 0, 960, 540}}, {0, 0, 960, 540}},
        {"no screens known: unchanged", {5000, 5000, 10, 10}, {}, {5000, 5000, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitWindowGeometry(c.frame, c.screens), c.expected);
    }
}

TEST(WindowPlacement, FileDialogsGetRoomForTheirColumns)
{
    struct Case {
        QRect available;
        QSize expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1050}, {960, 600}},
        {{0, 0, 1366, 736}, {960, 600}},
        {{0, 0, 960, 540}, {864, 486}}, // 1920 x 1080 at scale 2
        {{0, 0, 700, 440}, {640, 420}}, // the least where there is room for it
        {{0, 0, 600, 400}, {600, 400}}, // never larger than the screen
        {{}, {960, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available.width());
        EXPECT_EQ(FileDialogSize(c.available), c.expected);
    }
}

// The palette of a view goes inside the view's right edge (never over the
// middle of the plan), or where the user left it when that is on a screen.
TEST(WindowPlacement, ToolWindowBesideTheWork)
{
    const QList<QRect> laptop{{0, 0, 1366, 736}};
    const QSize palette(180, 260);
    struct Case {
        const char* what;
        QRect view;
        std::optional<QPoint> stored;
        QList<QRect> screens;
        QPoint expected;
    };
    const Case cases[] = {
        {"the right edge of the view", {300, 200, 800, 450}, {}, laptop, {300 + 800 - 8 - 180, 208}},
        {"where the user left it", {300, 200, 800, 450}, QPoint(20, 40), laptop, {20, 40}},
        {"a stored place off every screen is not used", {300, 200, 800, 450}, QPoint(1300, 40), laptop, {912, 208}},
        {"a view narrower than the palette: its left edge", {300, 200, 100, 450}, {}, laptop, {300, 208}},
        {"kept on the screen", {1200, 600, 300, 300}, {}, laptop, {1186, 476}},
        {"on the second screen, with the view", {1500, 100, 800, 600}, {}, {{0, 0, 1366, 736}, {1366, 0, 1920, 1050}}, {2112, 108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = ToolWindowPlace(c.view, palette, c.stored, c.screens);
        EXPECT_EQ(at, c.expected);
        if (!c.stored) {
            EXPECT_FALSE(QRect(at, palette).contains(c.view.center()) && c.view.width() > 2 * palette.width())
                << "never over the middle of the view";
        }
    }
}

} // namespace
} // namespace halvo
