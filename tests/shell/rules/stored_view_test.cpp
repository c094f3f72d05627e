// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/stored_view.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(StoredView, TextThatDoesNotFitIsNotUsed)
{
    struct Case {
        const char* text;
        std::optional<StoredView> view;
    };
    const Case cases[] = {
        {"130,250,-40,1700000000", StoredView{130, {250, -40}, 1700000000}},
        {"37.5,0,0,1", StoredView{37.5, {0, 0}, 1}},
        {"5,0,0,1", std::nullopt},   // below 10 %
        {"401,0,0,1", std::nullopt}, // above 400 %
        {"nan,0,0,1", std::nullopt},
        {"100,99999999,0,1", std::nullopt}, // beyond 2^24 units
        {"100,0,0", std::nullopt},
        {"100,a,0,1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseStoredView(QString::fromLatin1(c.text)), c.view);
    }
    EXPECT_EQ(ParseStoredView(StoredViewText({250, {12, 34}, 5})), (StoredView{250, {12, 34}, 5}));
}

TEST(StoredView, KeptPerLayoutAndTheOldestGo)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    StoreView(settings, QStringLiteral("/plans/a.hed"), {70, {10, 20}, 100});
    StoreView(settings, QStringLiteral("/plans/b.hed"), {250, {0, 5}, 200});
    EXPECT_EQ(LoadStoredView(settings, QStringLiteral("/plans/a.hed")), (StoredView{70, {10, 20}, 100}));
    EXPECT_EQ(LoadStoredView(settings, QStringLiteral("/plans/b.hed"))->zoom, 250);
    EXPECT_EQ(LoadStoredView(settings, QStringLiteral("/plans/c.hed")), std::nullopt);
    settings.setValue(QStringLiteral("LayoutViews/") + StoredViewKey(QStringLiteral("/plans/c.hed")), 42);
    EXPECT_EQ(LoadStoredView(settings, QStringLiteral("/plans/c.hed")), std::nullopt) << "not a text";
    settings.remove(QStringLiteral("LayoutViews/") + StoredViewKey(QStringLiteral("/plans/c.hed")));
    for (int i = 0; i < kMaxStoredViews; ++i)
        StoreView(settings, QStringLiteral("/many/%1.hed").arg(i), {100, {0, 0}, 1000 + i});
    settings.beginGroup(QStringLiteral("LayoutViews"));
    EXPECT_EQ(settings.childKeys().size(), kMaxStoredViews);
    settings.endGroup();
    EXPECT_EQ(LoadStoredView(settings, QStringLiteral("/plans/a.hed")), std::nullopt) << "the oldest went";
    EXPECT_EQ(LoadStoredView(settings, QStringLiteral("/plans/b.hed")), std::nullopt);
    EXPECT_TRUE(LoadStoredView(settings, QStringLiteral("/many/0.hed")));
}

} // namespace
} // namespace halvo
