// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery at start: the copies an editor left when it was killed are
// offered; "回復" opens one as the modified layout it was, "破棄" removes
// one, "後で" keeps one for the next start.
#include "model/autosave.h"
#include "model/document.h"
#include "model/layout_file.h"
#include "model/recovery_store.h"
#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_app.h"
#include "shell/main_frame.h"
#include "shell/recovery_dlg.h"

#include "shell/shell_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace halvo {
namespace {

QByteArray LayoutWithSymbols(const QString& path, const QString& name, int symbols)
{
    CItem_Layout layout(path);
    layout.name = name;
    layout.extent = {0, 0, 300, 200};
    CHalvoEditorDoc doc;
    doc.layout = &layout;
    for (int i = 0; i < symbols; ++i)
        doc.InsertSymbolAtHead({20, 30 + 10 * i, 0x00FF00, 3, 0});
    return WriteLayout(doc);
}

int SymbolsIn(const QString& path)
{
    const OpenedLayout opened = OpenLayoutFile(path);
    return opened.result.ok() ? int(opened.document->symbols.size()) : -1;
}

TEST(RecoveryAtStart, CopiesOfAKilledEditorAreRecoveredDiscardedOrKept)
{
    test::EnsureApp();
    test::StartDirectory start;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const CHalvoEditorApp::Options options{runtime.path(), runtime.path() + QStringLiteral("/settings.ini"),
                                           runtime.path() + QStringLiteral("/recovery")};
    QDir().mkpath(start.layoutFolder());
    auto original = [&](const char* name) { return start.layoutFolder() + u'/' + QLatin1String(name) + ".hed"; };
    for (const char* name : {"A_00", "B_01", "C_02"})
        test::WriteLayoutFile(original(name), QLatin1String(name), {0, 0, 300, 200});

    // The editor that was killed: three unsaved layouts, one copy damaged.
    {
        CRecoveryStore killed(options.recoveryFolder);
        ASSERT_TRUE(killed.Open());
        int symbols = 3;
        for (const char* name : {"A_00", "B_01", "C_02"}) {
            const QString path = original(name);
            ASSERT_TRUE(killed.Write({path, QLatin1String(name), {}, LayoutWithSymbols(path, QLatin1String(name), symbols--), {}}));
        }
        const RecoveryEntry c = ReadRecoveryEntry(killed.EntryFolder(original("C_02")));
        QFile::resize(c.copyPath, 10);
    } // no clean exit: its session lock goes with it

    test::DialogScript script;
    script.answers = {QMessageBox::Yes}; // "破棄しますか?"
    std::vector<QStringList> rows;
    script.dialogs.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<CRecoveryDlg&>(d);
        for (int i = 0; i < dialog.list()->topLevelItemCount(); ++i) {
            QStringList texts;
            for (int c = 0; c < dialog.list()->columnCount(); ++c)
                texts << dialog.list()->topLevelItem(i)->text(c);
            rows.push_back(texts);
        }
        auto choose = [&](const QString& name) {
            const QList<QTreeWidgetItem*> found = dialog.list()->findItems(name, Qt::MatchExactly);
            if (!found.isEmpty())
                dialog.list()->setCurrentItem(found.front());
        };
        choose(QStringLiteral("C_02"));
        EXPECT_FALSE(dialog.recoverButton()->isEnabled()) << "a damaged copy cannot be recovered";
        choose(QStringLiteral("A_00"));
        dialog.recoverButton()->click();
        choose(QStringLiteral("B_01"));
        dialog.discardButton()->click();
        dialog.laterButton()->click();
        return d.result();
    });

    CHalvoEditorApp app(options);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("halvo-editor")}));
    // The autosave starts with the offer, once the window is on screen.
    EXPECT_EQ(app.autosave(), nullptr);
    app.OfferRecovery();
    ASSERT_NE(app.autosave(), nullptr);
    ASSERT_EQ(script.dialogTitles.size(), 1u);
    EXPECT_EQ(script.dialogTitles[0], QStringLiteral("ドキュメントの回復"));
    ASSERT_EQ(rows.size(), 3u);
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 4);
        EXPECT_NE(row[1], QStringLiteral("不明")) << "when the original was saved";
        EXPECT_NE(row[2], QStringLiteral("不明")) << "when the copy was written";
        EXPECT_EQ(row[3].startsWith(QStringLiteral("破損")), row[0] == u"C_02") << row.join(u'|').toStdString();
    }

    // "回復": the layout as it was, modified, saved to its own file.
    CMainFrame* frame = app.mainFrame();
    ASSERT_EQ(frame->childFrames().size(), 1);
    CHalvoEditorDoc* doc = frame->childFrames().front()->document();
    EXPECT_EQ(doc->layout->filePath, original("A_00"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->title(), QStringLiteral("A_00.hed *"));
    EXPECT_EQ(doc->symbols.size(), 3u);
    EXPECT_EQ(SymbolsIn(original("A_00")), 0);
    app.autosave()->WaitForWrites();
    const QString adopted = app.recoveryStore()->EntryFolder(original("A_00"));
    EXPECT_FALSE(ReadRecoveryEntry(adopted).damaged) << "the copy is this editor's now";
    ASSERT_TRUE(frame->ExecuteCommand(ID_LAYOUT_SAVE));
    EXPECT_EQ(SymbolsIn(original("A_00")), 3);
    app.autosave()->WaitForWrites();
    EXPECT_FALSE(QFileInfo::exists(adopted)) << "a save removes the copy";
    EXPECT_TRUE(script.messages.size() == 1 && script.messages[0].text.contains(QStringLiteral("B_01")));
    app.ExitInstance(0);

    // "後で": only the damaged one is left, offered at the next start; "破棄"
    // removed the other.
    CRecoveryStore next(options.recoveryFolder);
    ASSERT_TRUE(next.Open());
    const std::vector<RecoveryEntry> left = next.FindLeftovers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].layoutName, QStringLiteral("C_02"));
    EXPECT_TRUE(left[0].damaged);
    EXPECT_EQ(SymbolsIn(original("B_01")), 0) << "the user's files are left alone";
}

// The autosave starts once the window is on screen: a layout named at the
// start, opened before it, is followed all the same.
TEST(RecoveryAtStart, ALayoutOpenedBeforeTheAutosaveStartsGetsItsCopy)
{
    test::EnsureApp();
    test::StartDirectory start;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const CHalvoEditorApp::Options options{runtime.path(), runtime.path() + QStringLiteral("/settings.ini"),
                                           runtime.path() + QStringLiteral("/recovery")};
    {
        QSettings settings(options.settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Recovery/IdleSeconds"), 1);
        settings.setValue(QStringLiteral("Recovery/IntervalSeconds"), 1);
    }
    QDir().mkpath(start.layoutFolder());
    const QString path = start.layoutFolder() + QStringLiteral("/Named_01.hed");
    test::WriteLayoutFile(path, QStringLiteral("Named_01"), {0, 0, 300, 200});

    CHalvoEditorApp app(options);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("halvo-editor"), path}));
    ASSERT_EQ(app.mainFrame()->childFrames().size(), 1);
    app.mainFrame()->childFrames().front()->document()->MarkModified();
    app.StartAutosave();
    ASSERT_NE(app.autosave(), nullptr);
    const QString copy = app.recoveryStore()->EntryFolder(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(copy); }, 10000)) << copy.toStdString();
    app.ExitInstance(0);
}

TEST(RecoveryAtStart, AFolderThatCannotHoldCopiesIsToldInTheStatusBar)
{
    test::EnsureApp();
    test::StartDirectory start;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A link where the private folder should be: not used.
    const QString recovery = runtime.path() + QStringLiteral("/recovery");
    ASSERT_TRUE(QFile::link(start.path(), recovery));
    CHalvoEditorApp app({runtime.path(), runtime.path() + QStringLiteral("/settings.ini"), recovery});
    ASSERT_TRUE(app.InitInstance({QStringLiteral("halvo-editor")}));
    // Told once the window has been painted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.mainFrame()->statusBar()->currentMessage().isEmpty(); }, 10000));
    EXPECT_EQ(app.autosave(), nullptr);
    EXPECT_TRUE(app.mainFrame()->statusBar()->currentMessage().startsWith(QStringLiteral("回復データを保存できません")))
        << app.mainFrame()->statusBar()->currentMessage().toStdString();
    app.ExitInstance(0);
    EXPECT_TRUE(QDir(start.path()).entryList({QStringLiteral("s-*")}, QDir::AllEntries).isEmpty())
        << "nothing written where the link points";
}

} // namespace
} // namespace halvo
