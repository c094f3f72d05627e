// SPDX-License-Identifier: GPL-3.0-or-later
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

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

TEST(MessageService, FileDialogIsRoomyAndNamesTheEditorsFiles)
{
    halvo::test::EnsureApp();
    QTemporaryDir dir;
    for (const char* name : {"plan.hed", "plan.hve", "notes.txt"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_EQ(CMessageService::FileTypeName(QStringLiteral("A.HED")), QStringLiteral("Halvo レイアウト ファイル"));
    EXPECT_EQ(CMessageService::FileTypeName(QStringLiteral("a.hve")), QStringLiteral("Halvo 出力ファイル"));
    EXPECT_TRUE(CMessageService::FileTypeName(QStringLiteral("a.txt")).isEmpty());

    QSize size;
    QString layoutType;
    int nameWidth = 0, typeWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        size = dialog->size();
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The directory is read in the background.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return model->index(dir.filePath(QStringLiteral("plan.hed"))).isValid(); }, 5000));
        const QModelIndex hed = model->index(dir.filePath(QStringLiteral("plan.hed")));
        layoutType = model->data(hed.siblingAtColumn(2)).toString();
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        nameWidth = view->header()->sectionSize(0);
        typeWidth = view->header()->sectionSize(2);
        dialog->selectFile(dir.filePath(QStringLiteral("plan.hed")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = CMessageService::GetOpenFileName(nullptr, dir.path(), QStringLiteral("Halvo Layout Files(*.hed)"));
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("plan.hed"));
    // The offscreen screen is 800 x 600: 90 % of it.
    EXPECT_GE(size.width(), 700);
    EXPECT_GE(size.height(), 500);
    EXPECT_EQ(layoutType, QStringLiteral("Halvo レイアウト ファイル"));
    EXPECT_GE(typeWidth, 150);
    EXPECT_GE(nameWidth, 150);
}
