// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/command_ids.h"
#include "shell/status_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

namespace halvo {
namespace {

class StatusBar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "status_bar_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }

    CRibbonStatusBar bar;
};

TEST_F(StatusBar, TextsAsPrintfWritesThem)
{
    struct Case {
        int value;
        const char16_t* zoom;
        const char* x;
    };
    // "% 6d": a space for the missing sign, the number right-aligned in six
    // characters; a longer number pushes the field wider.
    const Case cases[] = {
        {100, u" ズーム:   100 %", " X Pos:   100"},
        {5, u" ズーム:     5 %", " X Pos:     5"},
        {0, u" ズーム:     0 %", " X Pos:     0"},
        {-12, u" ズーム:   -12 %", " X Pos:   -12"},
        {-12345, u" ズーム:-12345 %", " X Pos:-12345"},
        {123456, u" ズーム: 123456 %", " X Pos: 123456"},
        {-1234567, u" ズーム:-1234567 %", " X Pos:-1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CRibbonStatusBar::ZoomText(c.value), QString::fromUtf16(c.zoom));
        EXPECT_EQ(CRibbonStatusBar::XPosText(c.value), QLatin1String(c.x));
        QString y = QLatin1String(c.x);
        y[1] = QLatin1Char('Y');
        EXPECT_EQ(CRibbonStatusBar::YPosText(c.value), y);
    }
}

TEST_F(StatusBar, NewBarShowsVersionOriginAndFullSize)
{
    EXPECT_EQ(bar.versionPane()->text(), QStringLiteral("< バージョン 1.2.2 >"));
    EXPECT_EQ(bar.zoomPane()->text(), QStringLiteral(" ズーム:   100 %"));
    EXPECT_EQ(bar.xPane()->text(), QStringLiteral(" X Pos:     0"));
    EXPECT_EQ(bar.yPane()->text(), QStringLiteral(" Y Pos:     0"));
    QSlider* s = bar.zoomSlider();
    EXPECT_EQ(s->minimum(), 10);
    EXPECT_EQ(s->maximum(), 400);
    EXPECT_EQ(s->value(), 205);
    EXPECT_EQ(s->width(), 120);
    EXPECT_TRUE(bar.zoomResetButton()->text().isEmpty());
    EXPECT_FALSE(bar.zoomResetButton()->icon().isNull());
    EXPECT_EQ(bar.zoomResetButton()->iconSize(), QSize(15, 15));
    EXPECT_EQ(bar.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(bar.font().pointSize(), 8);

    // Command ids of the elements.
    EXPECT_EQ(bar.versionPane()->property("commandId").toInt(), ID_STATUSBAR_PANE_VERSION);
    EXPECT_EQ(bar.zoomPane()->property("commandId").toInt(), ID_STATUSBAR_PANE_ZOOM);
    EXPECT_EQ(s->property("commandId").toInt(), ID_STATUSBAR_ZOOM_SLIDER);
    EXPECT_EQ(bar.zoomResetButton()->property("commandId").toInt(), ID_ZOOM_100);
    EXPECT_EQ(bar.xPane()->property("commandId").toInt(), ID_STATUSBAR_PANE_X);
    EXPECT_EQ(bar.yPane()->property("commandId").toInt(), ID_STATUSBAR_PANE_Y);

    // Panes are wide enough for their longest usual text.
    EXPECT_GE(bar.zoomPane()->minimumWidth(),
              bar.zoomPane()->fontMetrics().horizontalAdvance(CRibbonStatusBar::ZoomText(400)));
    EXPECT_GE(bar.xPane()->minimumWidth(),
              bar.xPane()->fontMetrics().horizontalAdvance(CRibbonStatusBar::XPosText(-99999)));
}

// The zoom controls show only signs or a picture; assistive technology
// hears them by name.
TEST_F(StatusBar, ZoomControlsHaveJapaneseNames)
{
    EXPECT_EQ(bar.zoomSlider()->accessibleName(), QStringLiteral("ズーム"));
    EXPECT_EQ(bar.zoomOutStep()->accessibleName(), QStringLiteral("縮小"));
    EXPECT_EQ(bar.zoomInStep()->accessibleName(), QStringLiteral("拡大"));
    EXPECT_EQ(bar.zoomResetButton()->accessibleName(), QStringLiteral("標準"));
}

TEST_F(StatusBar, VersionLeftThenZoomSliderResetAndPositionsLeftToRight)
{
    bar.resize(900, 24);
    bar.show();
    QApplication::processEvents();
    const auto left = [this](QWidget* w) { return w->mapTo(&bar, QPoint(0, 0)).x(); };
    QWidget* order[] = {bar.versionPane(), bar.zoomPane(), bar.zoomOutStep(),
                        bar.zoomSlider(), bar.zoomInStep(), bar.zoomResetButton(),
                        bar.xPane(), bar.yPane()};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_LT(left(order[i]), left(order[i + 1])) << i;
    EXPECT_LT(left(bar.versionPane()), 10);
    // The extended area sits at the right, before the size grip.
    EXPECT_GT(left(bar.yPane()) + bar.yPane()->width(), bar.width() - 30);
    EXPECT_GT(left(bar.zoomPane()), bar.width() / 3);
}

TEST_F(StatusBar, NothingMovesAsValuesChangeAndNoTextIsCut)
{
    bar.resize(900, 24);
    bar.show();
    QApplication::processEvents();
    QWidget* right[] = {bar.zoomPane(), bar.zoomOutStep(), bar.zoomSlider(), bar.zoomInStep(),
                        bar.zoomResetButton(), bar.xPane(), bar.yPane()};
    auto places = [&] {
        std::vector<QRect> r;
        for (QWidget* w : right)
            r.push_back(QRect(w->mapTo(&bar, QPoint(0, 0)), w->size()));
        return r;
    };
    const std::vector<QRect> before = places();
    // Text must fit inside the pane's margins.
    auto fits = [](QLabel* pane) {
        const QMargins m = pane->contentsMargins();
        return pane->fontMetrics().horizontalAdvance(pane->text()) + m.left() + m.right() <=
               pane->width();
    };
    for (int zoom : {10, 99, 100, 400}) {
        for (int v : {0, 7, -7, 12345, -99999, 999999, -999999}) {
            SCOPED_TRACE(testing::Message() << zoom << " " << v);
            bar.ShowZoom(zoom);
            bar.ShowCursorPosition(v, -v);
            QApplication::processEvents();
            EXPECT_EQ(places(), before);
            EXPECT_TRUE(fits(bar.zoomPane()));
            EXPECT_TRUE(fits(bar.xPane()));
            EXPECT_TRUE(fits(bar.yPane()));
        }
    }
    // Another font gives other widths, still fixed ones.
    QFont big = bar.font();
    big.setPointSize(14);
    bar.setFont(big);
    EXPECT_EQ(bar.xPane()->width(), bar.xPane()->maximumWidth());
    EXPECT_EQ(bar.xPane()->minimumWidth(), CRibbonStatusBar::PaneWidth(big, ID_STATUSBAR_PANE_X));
    EXPECT_GT(bar.xPane()->minimumWidth(), before[5].width());
}

TEST_F(StatusBar, ShowZoomMovesTheSliderSilently)
{
    QSignalSpy moved(&bar, &CRibbonStatusBar::zoomSliderMoved);
    struct Case {
        int zoom;
        int position;
    };
    for (const Case& c : {Case{10, 10}, Case{50, 97}, Case{100, 205}, Case{200, 270},
                          Case{400, 400}, Case{5, 10}, Case{1000, 400}}) {
        SCOPED_TRACE(c.zoom);
        bar.ShowZoom(c.zoom);
        EXPECT_EQ(bar.zoomSlider()->value(), c.position); // the slider clamps to its range
        EXPECT_EQ(bar.zoomPane()->text(), CRibbonStatusBar::ZoomText(c.zoom));
    }
    EXPECT_EQ(moved.count(), 0);

    bar.ShowCursorPosition(-7, 123456);
    EXPECT_EQ(bar.xPane()->text(), QStringLiteral(" X Pos:    -7"));
    EXPECT_EQ(bar.yPane()->text(), QStringLiteral(" Y Pos: 123456"));
}

TEST_F(StatusBar, UserMovesReportTheMappedZoom)
{
    QSignalSpy moved(&bar, &CRibbonStatusBar::zoomSliderMoved);
    struct Case {
        int position;
        double zoom;
    };
    bar.ShowZoom(50);
    for (const Case& c : {Case{205, 100.0}, Case{400, 400.0}, Case{10, 10.0}}) {
        bar.zoomSlider()->setValue(c.position);
        ASSERT_FALSE(moved.isEmpty());
        EXPECT_DOUBLE_EQ(moved.takeLast().at(0).toDouble(), c.zoom) << c.position;
    }
    moved.clear();

    // The zoom steps move by ten positions, stopping at the ends.
    bar.ShowZoom(100);
    bar.zoomInStep()->click();
    EXPECT_EQ(bar.zoomSlider()->value(), 215);
    bar.zoomOutStep()->click();
    bar.zoomOutStep()->click();
    EXPECT_EQ(bar.zoomSlider()->value(), 195);
    ASSERT_EQ(moved.count(), 3);
    EXPECT_NEAR(moved.at(0).at(0).toDouble(), 115.38462, 1e-4);
    bar.ShowZoom(400);
    bar.zoomInStep()->click();
    EXPECT_EQ(bar.zoomSlider()->value(), 400);

    QSignalSpy reset(&bar, &CRibbonStatusBar::zoomResetClicked);
    bar.zoomResetButton()->click();
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(StatusBar, BoundActionsDriveResetAndSlider)
{
    QAction resetAction, sliderAction;
    QSignalSpy triggered(&resetAction, &QAction::triggered);
    bar.BindActions(&resetAction, &sliderAction);

    bar.zoomResetButton()->click();
    EXPECT_EQ(triggered.count(), 1);
    resetAction.setEnabled(false);
    EXPECT_FALSE(bar.zoomResetButton()->isEnabled());
    bar.zoomResetButton()->click();
    EXPECT_EQ(triggered.count(), 1);

    sliderAction.setEnabled(false);
    EXPECT_FALSE(bar.zoomSlider()->isEnabled());
    EXPECT_FALSE(bar.zoomInStep()->isEnabled());
    EXPECT_FALSE(bar.zoomOutStep()->isEnabled());
    sliderAction.setEnabled(true);
    EXPECT_TRUE(bar.zoomInStep()->isEnabled());

    // Disabling the slider directly takes its steps along too.
    bar.zoomSlider()->setEnabled(false);
    EXPECT_FALSE(bar.zoomOutStep()->isEnabled());
}

} // namespace
} // namespace halvo
