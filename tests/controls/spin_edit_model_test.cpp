// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spin_edit_model.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

CSpinEditModel Model(double min, double max, double step, double value = 0, int kind = 0,
                     int decimals = 1)
{
    CSpinEditModel m;
    EXPECT_TRUE(m.Setup(decimals, QStringLiteral(" mm"), kind, true, value, min, max, step));
    return m;
}

TEST(SpinEditModel, SetupNormalisesTheRange)
{
    struct Case {
        const char* what;
        double min, max, step, value;
        int kind;
        double wantMin, wantMax, wantStep, wantValue;
    };
    const Case cases[] = {
        {"value above the maximum", 100, 1000, 10, 2000, 0, 100, 1000, 10, 1000},
        {"value below the minimum", 100, 1000, 10, 50, 0, 100, 1000, 10, 100},
        {"integer truncates", 0, 100, 1, 12.7, 0, 0, 100, 1, 12},
        {"integer truncates toward zero", -10.9, 10.9, 2.9, -3.7, 0, -10, 10, 2, -3},
        {"reversed range", 1000, 100, 10, 500, 0, 100, 1000, 10, 500},
        {"step larger than the range", 0, 5, 9, 1, 0, 0, 5, 5, 1},
        {"negative step", 0, 10, -2, 1, 0, 0, 10, 2, 1},
        {"real keeps fractions", 0, 1, 0.25, 0.5, 1, 0, 1, 0.25, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CSpinEditModel m = Model(c.min, c.max, c.step, c.value, c.kind);
        EXPECT_EQ(m.minimum(), c.wantMin);
        EXPECT_EQ(m.maximum(), c.wantMax);
        EXPECT_EQ(m.step(), c.wantStep);
        EXPECT_EQ(m.value(), c.wantValue);
    }
}

TEST(SpinEditModel, KindAboveTwoIsRefusedWithoutChange)
{
    CSpinEditModel m = Model(0, 359, 1, 42);
    EXPECT_FALSE(m.Setup(1, QString(), 3, true, 7, 0, 10, 1));
    EXPECT_EQ(m.value(), 42);
    EXPECT_EQ(m.maximum(), 359);
}

TEST(SpinEditModel, SetValueClampsAndReportsChange)
{
    CSpinEditModel m = Model(100, 1000, 10, 500);
    EXPECT_FALSE(m.SetValue(500));
    EXPECT_TRUE(m.SetValue(5000));
    EXPECT_EQ(m.value(), 1000);
    EXPECT_FALSE(m.SetValue(1000.4)); // truncated to the same value
    EXPECT_TRUE(m.SetValue(0));
    EXPECT_EQ(m.value(), 100);
}

TEST(SpinEditModel, SteppingWrapsAroundTheEnds)
{
    struct Case {
        const char* what;
        double min, max, step, start;
        bool up;
        int k;
        double want;
    };
    const Case cases[] = {
        {"up inside", 0, 359, 1, 10, true, 1, 11},
        {"up from the maximum", 0, 359, 1, 359, true, 1, 0},
        {"down from the minimum", 0, 359, 1, 0, false, 1, 359},
        {"down by 5 from 2", 0, 359, 1, 2, false, 5, 356},
        {"up by 10 past the end", 0, 359, 1, 355, true, 10, 6},
        {"grid up from 1000", 100, 1000, 10, 1000, true, 1, 100},
        {"grid down from 100", 100, 1000, 10, 100, false, 1, 1000},
        {"grid up to the end", 100, 1000, 10, 990, true, 1, 1000},
        {"grid down past the start", 100, 1000, 10, 105, false, 1, 995},
        {"scale up by 3", 100, 100000, 100, 99900, true, 3, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpinEditModel m = Model(c.min, c.max, c.step, c.start);
        if (c.up)
            m.StepUp(c.k);
        else
            m.StepDown(c.k);
        EXPECT_EQ(m.value(), c.want);
    }
}

TEST(SpinEditModel, WrapWorksAtTheDecimals)
{
    CSpinEditModel m = Model(0, 1, 0.3, 0.9, 1, 1);
    m.StepUp(); // 1.2 is outside: 0 + wrap(1.2, 1) = 0.2
    EXPECT_NEAR(m.value(), 0.2, 1e-9);
    EXPECT_EQ(m.Wrap(-3, 359), -3);
    EXPECT_EQ(m.Wrap(5, 0), 0); // an empty range never divides by zero
}

TEST(SpinEditModel, ShownAndEditText)
{
    const CSpinEditModel integer = Model(200, 1920, 1, 1280);
    EXPECT_EQ(integer.ShownText(), QStringLiteral("1280 mm"));
    EXPECT_EQ(integer.EditText(), QStringLiteral("1280"));
    const CSpinEditModel real = Model(0, 10, 0.5, 2.5, 2, 2);
    EXPECT_EQ(real.ShownText(), QStringLiteral("2.50 mm"));
    CSpinEditModel hidden;
    hidden.Setup(0, QStringLiteral(" °"), 0, false, 45, 0, 359, 1);
    EXPECT_EQ(hidden.ShownText(), QStringLiteral("45"));
}

TEST(SpinEditModel, TypedCharacterFilter)
{
    const QString dropped = QStringLiteral("[]=\\;',/~!@#$%^&*()_|{}:\"?><");
    ASSERT_EQ(dropped.size(), 28);
    for (QChar c : dropped)
        EXPECT_FALSE(CSpinEditModel::IsCharAllowed(c)) << QString(c).toStdString();
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        EXPECT_FALSE(CSpinEditModel::IsCharAllowed(QChar(c)));
        EXPECT_FALSE(CSpinEditModel::IsCharAllowed(QChar(char16_t(c - u'a' + u'A'))));
    }
    for (QChar c : QStringLiteral("0123456789+-.` \b\t\x7f") + QChar(u'°') + QChar(u'数'))
        EXPECT_TRUE(CSpinEditModel::IsCharAllowed(c)) << int(c.unicode());
}

TEST(SpinEditModel, LeadingNumberOfATypedText)
{
    struct Case {
        const char* text;
        double want;
    };
    const Case cases[] = {
        {"750", 750},
        {"  42abc", 42},
        {"-3.5", -3.5},
        {"+7", 7},
        {"1e3", 1000},
        {"12e", 12},
        {"", 0},
        {"abc", 0},
        {".5", 0.5},
        {"-", 0},
        {"1.2.3", 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CSpinEditModel::LeadingNumber(QString::fromUtf8(c.text)), c.want);
    }
    // Too large for a double: the largest one, which the range then clamps.
    EXPECT_GT(CSpinEditModel::LeadingNumber(QStringLiteral("1e999")), 1e300);
    EXPECT_LT(CSpinEditModel::LeadingNumber(QStringLiteral("-1e999")), -1e300);
}

TEST(SpinEditModel, WheelSteps)
{
    EXPECT_EQ(CSpinEditModel::WheelSteps(3, 120), 3);
    EXPECT_EQ(CSpinEditModel::WheelSteps(3, -120), -3);
    EXPECT_EQ(CSpinEditModel::WheelSteps(3, 60), 1);
    EXPECT_EQ(CSpinEditModel::WheelSteps(1, 30), 0);
    EXPECT_GT(CSpinEditModel::WheelSteps(-1, 120), 0);
    EXPECT_LT(CSpinEditModel::WheelSteps(-1, -120), 0);
}

TEST(SpinEditModel, Geometry)
{
    const QRect client(0, 0, 100, 20);
    EXPECT_EQ(CSpinEditModel::UpHitRect(client), QRect(85, 0, 15, 10));
    EXPECT_EQ(CSpinEditModel::DownHitRect(client), QRect(85, 10, 15, 10));
    EXPECT_EQ(CSpinEditModel::TextRect(client), QRect(3, 3, 79, 14));
    EXPECT_EQ(CSpinEditModel::UpDrawnRect(client), QRect(84, 2, 15, 8));
    EXPECT_EQ(CSpinEditModel::DownDrawnRect(client), QRect(84, 10, 15, 8));
    // No wider than 15 pixels: no parts at all.
    EXPECT_TRUE(CSpinEditModel::UpHitRect(QRect(0, 0, 15, 20)).isEmpty());
    EXPECT_TRUE(CSpinEditModel::TextRect(QRect(0, 0, 15, 20)).isEmpty());
    EXPECT_FALSE(CSpinEditModel::UpHitRect(QRect(0, 0, 16, 20)).isEmpty());
}

} // namespace
} // namespace halvo
