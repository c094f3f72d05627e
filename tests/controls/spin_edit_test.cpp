// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spin_edit.h"

#include "controls_support.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace halvo {
namespace {

class SpinEditTest : public ::testing::Test {
protected:
    // Before the fixture's widgets are made, also when this suite runs alone.
    static void SetUpTestSuite() { test::EnsureControlsApp(); }

    void SetUp() override
    {
        test::EnsureControlsApp();
        window.resize(300, 100);
        spin = new CSpinEdit(&window);
        spin->setGeometry(10, 10, 120, 24);
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(10, 50, 50, 20);
        spin->Setup(1, QStringLiteral(" mm"), 0, true, 0, 100, 1000, 10);
        spin->SetValue(500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        spin->setFocus();
    }

    QWidget window;
    CSpinEdit* spin = nullptr;
    QWidget* other = nullptr;
};

TEST_F(SpinEditTest, ButtonsStepOnceAndThenRepeat)
{
    const QRect up = CSpinEditModel::UpHitRect(spin->rect());
    QTest::mousePress(spin, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(spin->value(), 510);
    EXPECT_TRUE(spin->upPressed());
    EXPECT_TRUE(spin->isRepeating());
    EXPECT_EQ(spin->repeatInterval(), 500);
    // After the first delay the button repeats while it is held.
    EXPECT_TRUE(QTest::qWaitFor([this] { return spin->value() >= 520; }, 30000)) << spin->value();
    QSignalSpy released(spin, &CSpinEdit::released);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up.center());
    EXPECT_FALSE(spin->isRepeating());
    EXPECT_FALSE(spin->upPressed());
    EXPECT_EQ(released.count(), 1);

    const double held = spin->value();
    const QRect down = CSpinEditModel::DownHitRect(spin->rect());
    QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
    EXPECT_EQ(spin->value(), held - 10);
}

TEST_F(SpinEditTest, DisabledIgnoresTheMouse)
{
    spin->setEnabled(false);
    QTest::mouseClick(spin, Qt::LeftButton, {}, CSpinEditModel::UpHitRect(spin->rect()).center());
    EXPECT_EQ(spin->value(), 500);
}

TEST_F(SpinEditTest, TypedCharactersAndTheEditor)
{
    // A letter does nothing; a digit opens the editor with that digit.
    QTest::keyClick(spin, Qt::Key_A, {}, 10);
    EXPECT_FALSE(spin->isEditing());
    QTest::keyClicks(spin, QStringLiteral("7"));
    ASSERT_TRUE(spin->isEditing());
    EXPECT_EQ(spin->editor()->text(), QStringLiteral("7"));
    // Letters typed into the editor are dropped too.
    QTest::keyClicks(spin->editor(), QStringLiteral("x5q0"));
    EXPECT_EQ(spin->editor()->text(), QStringLiteral("750"));
    QTest::keyClick(spin->editor(), Qt::Key_Return);
    EXPECT_FALSE(spin->isEditing());
    EXPECT_EQ(spin->value(), 750);
    EXPECT_TRUE(spin->hasFocus());

    // A typed value is clamped; Esc restores the text the editor opened with.
    QTest::keyClicks(spin, QStringLiteral("5"));
    QTest::keyClick(spin->editor(), Qt::Key_Return);
    EXPECT_EQ(spin->value(), 100);
    QTest::keyClicks(spin, QStringLiteral("9"));
    QTest::keyClick(spin->editor(), Qt::Key_Escape);
    EXPECT_EQ(spin->value(), 100);
    EXPECT_EQ(spin->shownText(), QStringLiteral("100 mm"));
}

TEST_F(SpinEditTest, TheOpenEditorCarriesTheFieldsName)
{
    spin->setAccessibleName(QStringLiteral("長さ"));
    QTest::keyClicks(spin, QStringLiteral("7"));
    ASSERT_TRUE(spin->isEditing());
    ASSERT_TRUE(spin->editor()->hasFocus());
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(spin->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("長さ"));
    QTest::keyClick(spin->editor(), Qt::Key_Escape);
}

TEST_F(SpinEditTest, EditorEndsWhenTheFocusLeaves)
{
    QTest::mouseClick(spin, Qt::LeftButton, {}, CSpinEditModel::TextRect(spin->rect()).center());
    ASSERT_TRUE(spin->isEditing());
    EXPECT_EQ(spin->editor()->selectedText(), QStringLiteral("500"));
    spin->editor()->setText(QStringLiteral("abc"));
    other->setFocus();
    EXPECT_FALSE(spin->isEditing());
    // Not a number: 0, clamped to the minimum.
    EXPECT_EQ(spin->value(), 100);
}

TEST_F(SpinEditTest, WheelStepsByTheUsersLines)
{
    const QPoint at = spin->rect().center();
    QWheelEvent wheel(at, spin->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    EXPECT_EQ(spin->value(), 500 + 10 * CSpinEditModel::WheelSteps(spin->wheelLines(), 120));
}

TEST_F(SpinEditTest, NarrowFieldHasNoPartsAndCannotBeEdited)
{
    spin->resize(15, 24);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(7, 5));
    QTest::keyClicks(spin, QStringLiteral("7"));
    EXPECT_FALSE(spin->isEditing());
    EXPECT_EQ(spin->value(), 500);
}

TEST_F(SpinEditTest, AccessibleValueAndActions)
{
    spin->setAccessibleName(QStringLiteral("X軸"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(spin);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("X軸"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("500 mm"));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toDouble(), 100);
    EXPECT_EQ(value->maximumValue().toDouble(), 1000);
    EXPECT_EQ(value->minimumStepSize().toDouble(), 10);
    value->setCurrentValue(2000);
    EXPECT_EQ(spin->value(), 1000);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(spin->value(), 100);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(spin->value(), 1000);
}

} // namespace
} // namespace halvo
