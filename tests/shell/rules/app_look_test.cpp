// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/app_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace halvo {
namespace {

TEST(AppLook, EveryIdMapsToALook)
{
    struct Case {
        int id;
        AppLook look;
    };
    const Case cases[] = {
        {210, AppLook::Silver},
        {211, AppLook::Silver},
        {212, AppLook::Blue},
        {213, AppLook::Blue},
        {214, AppLook::Silver},
        {215, AppLook::Blue},
        {216, AppLook::Black},
        {217, AppLook::Silver},
        {218, AppLook::Aqua},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The look in force does not matter for a known id.
        EXPECT_EQ(AppLookForId(c.id, AppLook::Black), c.look);
        EXPECT_EQ(AppLookForId(c.id, AppLook::Aqua), c.look);
        EXPECT_EQ(NormalizedAppLook(c.id), AppLookMenuId(c.look));
        EXPECT_EQ(IsOfferedAppLookId(c.id), c.id >= 215);
    }
}

TEST(AppLook, UnknownIdKeepsTheLookInForce)
{
    for (int id : {0, -1, 209, 219, 32769}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AppLookForId(id), AppLook::Blue);
        EXPECT_EQ(AppLookForId(id, AppLook::Aqua), AppLook::Aqua);
        EXPECT_EQ(NormalizedAppLook(id), kDefaultAppLookId);
        EXPECT_EQ(NormalizedAppLook(id, AppLook::Black), 216);
        EXPECT_FALSE(IsOfferedAppLookId(id));
    }
}

TEST(AppLook, MenuIdsRoundTrip)
{
    for (AppLook look : {AppLook::Blue, AppLook::Black, AppLook::Silver, AppLook::Aqua}) {
        const int id = AppLookMenuId(look);
        EXPECT_TRUE(IsOfferedAppLookId(id));
        EXPECT_EQ(AppLookForId(id), look);
    }
    EXPECT_EQ(AppLookForId(kDefaultAppLookId), AppLook::Blue);
}

double Luminance(const QColor& c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
           0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(AppLook, TextsAreReadableInEveryLook)
{
    for (AppLook look : {AppLook::Blue, AppLook::Black, AppLook::Silver, AppLook::Aqua}) {
        SCOPED_TRACE(static_cast<int>(look));
        const AppLookColours& c = AppLookColoursOf(look);
        EXPECT_GE(Contrast(c.text, c.panelTop), 4.5);
        EXPECT_GE(Contrast(c.text, c.panelBottom), 4.5);
        EXPECT_GE(Contrast(c.text, c.base), 4.5);
        EXPECT_GE(Contrast(c.tabText, c.tab), 4.5);
        EXPECT_GE(Contrast(c.tabRowText, c.tabRow), 4.5);
        EXPECT_GE(Contrast(c.panelCaptionText, c.panelCaption), 4.5);
        EXPECT_GE(Contrast(c.statusText, c.statusTop), 4.5);
        EXPECT_GE(Contrast(c.statusText, c.statusBottom), 4.5);
        EXPECT_GE(Contrast(c.highlightText, c.highlight), 4.5);
        // Disabled texts stay apart from the enabled ones.
        EXPECT_GE(Contrast(c.text, c.disabledText), 1.5);
    }
}

TEST(AppLook, PaletteAndStyleSheetCarryTheLook)
{
    std::set<QString> sheets;
    for (AppLook look : {AppLook::Blue, AppLook::Black, AppLook::Silver, AppLook::Aqua}) {
        SCOPED_TRACE(static_cast<int>(look));
        const AppLookColours& c = AppLookColoursOf(look);
        const QPalette p = AppLookPalette(look);
        EXPECT_EQ(p.color(QPalette::Window), c.frame);
        EXPECT_EQ(p.color(QPalette::ButtonText), c.text);
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::ButtonText), c.disabledText);
        EXPECT_EQ(p.color(QPalette::Highlight), c.highlight);

        const QString sheet = AppLookStyleSheet(look);
        for (const char* selector : {"QMenu#ribbonLookMenu", "QMenu#ribbonLayoutMenu", "QMdiArea",
                                     "QDockWidget::title"})
            EXPECT_TRUE(sheet.contains(QLatin1String(selector))) << selector;
        // The ribbon and the status bar paint themselves.
        for (const char* selector : {"halvo--CRibbonBar", "#ribbonPanel", "halvo--CRibbonStatusBar"})
            EXPECT_FALSE(sheet.contains(QLatin1String(selector))) << selector;
        for (const QColor& colour : {c.panelCaption, c.workspace, c.highlight})
            EXPECT_TRUE(sheet.contains(colour.name())) << colour.name().toStdString();
        // Balanced braces: every rule is closed.
        EXPECT_EQ(sheet.count(QLatin1Char('{')), sheet.count(QLatin1Char('}')));
        sheets.insert(sheet);
    }
    EXPECT_EQ(sheets.size(), 4u);
}

} // namespace
} // namespace halvo
