// "ドキュメントの回復": what each row says, what each button may do, and that
// all of it is reached from the keyboard.
#include "shell/recovery_dlg.h"

#include "shell/shell_test_support.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace halvo {
namespace {

RecoveryEntry Entry(const QString& name, bool damaged = false)
{
    RecoveryEntry e;
    e.folder = QStringLiteral("/r/s-1/") + name;
    e.originalPath = QStringLiteral("/home/u/Layout/") + name + QStringLiteral(".hed");
    e.layoutName = name;
    e.originalSaved = QDateTime(QDate(2026, 12, 24), QTime(9, 5, 7));
    e.written = QDateTime(QDate(2026, 12, 24), QTime(11, 30, 0));
    e.damaged = damaged;
    e.problem = damaged ? QStringLiteral("回復データが壊れています。") : QString();
    return e;
}

TEST(RecoveryDialog, RowsShowBothTimesAndDamage)
{
    EXPECT_EQ(CRecoveryDlg::RowTexts(Entry(QStringLiteral("Office_05"))),
              (QStringList{QStringLiteral("Office_05"), QStringLiteral("2026/12/24 09:05:07"),
                           QStringLiteral("2026/12/24 11:30:00"), QStringLiteral("回復できます")}));
    RecoveryEntry changed = Entry(QStringLiteral("Office_05"));
    changed.originalChanged = true;
    EXPECT_EQ(CRecoveryDlg::RowTexts(changed)[3], QStringLiteral("回復できます (元のファイルはこの後にも保存されています)"));
    RecoveryEntry unknown;
    unknown.damaged = true;
    unknown.problem = QStringLiteral("回復情報がありません。");
    EXPECT_EQ(CRecoveryDlg::RowTexts(unknown),
              (QStringList{QStringLiteral("(不明なレイアウト)"), QStringLiteral("不明"), QStringLiteral("不明"),
                           QStringLiteral("破損: 回復情報がありません。")}));
}

// A button pressed from the keyboard: focused, then the space bar.
void Press(QPushButton* button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

TEST(RecoveryDialog, ButtonsActOnTheChosenRowFromTheKeyboard)
{
    test::EnsureApp();
    test::DialogScript script;
    std::vector<QString> recovered, discarded;
    CRecoveryDlg dialog(
        {Entry(QStringLiteral("A_00")), Entry(QStringLiteral("B_01"), true), Entry(QStringLiteral("C_02"))},
        [&](const RecoveryEntry& e) {
            recovered.push_back(e.layoutName);
            return e.layoutName == u"C_02" ? QStringLiteral("予期しないファイル形式です。") : QString();
        },
        [&](const RecoveryEntry& e) {
            discarded.push_back(e.layoutName);
            return QString();
        });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ドキュメントの回復"));
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.list(), dialog.recoverButton(), dialog.discardButton(),
                                                      dialog.laterButton()}) {
        EXPECT_FALSE(w->accessibleName().isEmpty());
        EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0);
    }
    EXPECT_EQ(dialog.list()->accessibleName(), QStringLiteral("回復できるレイアウト"));
    EXPECT_EQ(dialog.recoverButton()->accessibleName(), QStringLiteral("回復"));
    EXPECT_EQ(dialog.discardButton()->accessibleName(), QStringLiteral("破棄"));
    EXPECT_EQ(dialog.laterButton()->accessibleName(), QStringLiteral("後で"));
    // The list has the focus; Tab walks 回復, 破棄, 後で.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.list());
    for (QWidget* next : std::initializer_list<QWidget*>{dialog.recoverButton(), dialog.discardButton(),
                                                         dialog.laterButton()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->accessibleName().toStdString();
    }
    dialog.list()->setFocus();

    // Return on a row recovers it; it leaves the list.
    QTest::keyClick(dialog.list(), Qt::Key_Return);
    EXPECT_EQ(recovered, std::vector<QString>{QStringLiteral("A_00")});
    ASSERT_EQ(dialog.list()->topLevelItemCount(), 2);
    // A damaged row can only be thrown away (after a question).
    EXPECT_EQ(dialog.list()->currentItem()->text(0), QStringLiteral("B_01"));
    EXPECT_FALSE(dialog.recoverButton()->isEnabled());
    script.answers = {QMessageBox::No, QMessageBox::Yes};
    Press(dialog.discardButton());
    EXPECT_TRUE(discarded.empty()) << "answered no";
    EXPECT_EQ(script.messages.size(), 1u);
    dialog.list()->setFocus();
    Press(dialog.discardButton());
    EXPECT_EQ(discarded, std::vector<QString>{QStringLiteral("B_01")});
    // A copy that cannot be opened is shown as damaged and stays.
    ASSERT_EQ(dialog.list()->topLevelItemCount(), 1);
    Press(dialog.recoverButton());
    EXPECT_EQ(recovered.back(), QStringLiteral("C_02"));
    ASSERT_EQ(dialog.list()->topLevelItemCount(), 1);
    EXPECT_TRUE(dialog.list()->topLevelItem(0)->text(3).startsWith(QStringLiteral("破損")));
    EXPECT_TRUE(dialog.entries().front().damaged);
    EXPECT_TRUE(dialog.isVisible());
    // "後で" keeps it.
    Press(dialog.laterButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.entries().size(), 1u);
    ASSERT_EQ(script.messages.size(), 3u);
    EXPECT_TRUE(script.messages[2].text.contains(QStringLiteral("予期しないファイル形式です。")));
}

} // namespace
} // namespace halvo
