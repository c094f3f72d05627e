#include "shell/message_service.h"
#include "shell_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace halvo;


TEST(MessageService, SaveQuestionShowsJapaneseButtonsAndTitle)
{
    halvo::test::EnsureApp();
    QStringList seen;
    QString title;
    // Read the box while it is open, then answer No.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            seen << b->text();
        box->button(QMessageBox::No)->click();
    });
    const auto answer = CMessageService::Show(nullptr, QMessageBox::Warning, QStringLiteral("a への変更を保存しますか?"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_EQ(title, QStringLiteral("Halvo Editor"));
    seen.sort();
    QStringList expected = {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")};
    expected.sort();
    EXPECT_EQ(seen, expected);
}
