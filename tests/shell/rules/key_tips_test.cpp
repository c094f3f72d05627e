// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/key_tips.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromLatin1(i);
    return l;
}

TEST(KeyTips, PreferredFirstThenTheNextFreeLetters)
{
    struct Case {
        QStringList preferred;
        QStringList expected;
    };
    const Case cases[] = {
        {L({"", "", ""}), L({"A", "B", "C"})},
        {L({"n", "o", "", "c"}), L({"N", "O", "A", "C"})},
        // A tip already taken, or one that is not a single key, is not used.
        {L({"S", "s", "", "&"}), L({"S", "A", "B", "C"})},
        {L({"", "A", ""}), L({"B", "A", "C"})},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferred.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(AssignKeyTips(c.preferred), c.expected);
    }
    // Thirty-five elements get single keys; more get two letters each.
    QStringList many = AssignKeyTips(QStringList(35));
    EXPECT_EQ(many.back(), QStringLiteral("9"));
    EXPECT_EQ(many.removeDuplicates(), 0);
    const QStringList more = AssignKeyTips(QStringList(40));
    EXPECT_EQ(more.front(), QStringLiteral("AA"));
    EXPECT_EQ(more.back(), QStringLiteral("BN"));
    for (const QString& t : more)
        EXPECT_EQ(t.size(), 2);
}

TEST(KeyTips, MatchWholeOrPartial)
{
    const QStringList tips = L({"A", "BA", "BB"});
    EXPECT_EQ(MatchKeyTip(tips, QStringLiteral("a")).index, 0);
    EXPECT_FALSE(MatchKeyTip(tips, QStringLiteral("a")).partial);
    EXPECT_EQ(MatchKeyTip(tips, QStringLiteral("B")).index, -1);
    EXPECT_TRUE(MatchKeyTip(tips, QStringLiteral("B")).partial);
    EXPECT_EQ(MatchKeyTip(tips, QStringLiteral("bb")).index, 2);
    const KeyTipMatch none = MatchKeyTip(tips, QStringLiteral("Z"));
    EXPECT_EQ(none.index, -1);
    EXPECT_FALSE(none.partial);
}

TEST(KeyTips, AloneAltTap)
{
    using I = AltTapDetector::Input;
    struct Case {
        const char* what;
        std::vector<I> inputs;
        bool tap; // after the last input
    };
    const Case cases[] = {
        {"press and release", {I::AltPress, I::AltRelease}, true},
        {"auto-repeat of the press", {I::AltPress, I::AltPress, I::AltRelease}, true},
        {"Alt+F4 and the like", {I::AltPress, I::OtherKey, I::AltRelease}, false},
        {"Alt with a click", {I::AltPress, I::Click, I::AltRelease}, false},
        {"a release without a press", {I::AltRelease}, false},
        {"a key before Alt does not spoil it", {I::OtherKey, I::AltPress, I::AltRelease}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AltTapDetector d;
        bool last = false;
        for (I i : c.inputs)
            last = d.Feed(i);
        EXPECT_EQ(last, c.tap);
    }
}

} // namespace
} // namespace halvo
