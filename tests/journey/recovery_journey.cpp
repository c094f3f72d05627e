// SPDX-License-Identifier: GPL-3.0-or-later
// A designer places symbols and, before saving, the editor is killed. At
// the next start the editor offers the unsaved layout in "ドキュメントの回復";
// they recover it, find their symbols there, save it to its own file, and
// end the editor; nothing of the recovery copies is left.
//
// The first life runs in a child process of this program (the same journey
// binary, told by HALVO_RECOVERY_JOURNEY_ROOT where the user's folders are),
// which is killed with SIGKILL once its copy is on the disk.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "model/recovery_store.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/recovery_dlg.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>

namespace halvo::journey {
namespace {

const char* const kRootVariable = "HALVO_RECOVERY_JOURNEY_ROOT";
const LayoutPoint kClicks[] = {{100, 100}, {250, 150}, {400, 300}};

// Every entry.json below the recovery folder.
QStringList RecoveryEntries(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("entry.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// The first life: run only as the child of the journey below.
TEST(Journey, RecoveryFirstLife)
{
    const QString root = qEnvironmentVariable(kRootVariable);
    if (root.isEmpty())
        GTEST_SKIP() << "the first life of the recovery journey runs in its child process";
    Journey j(QStringLiteral("recovery-first-life"), root);
    j.Run([&](Journey& j) {
        OpenPreparedLayout(j, QStringLiteral("Office_05"), {0, 0, 600, 400});
        j.ClickRibbon(ID_MODE_SYMBOL);
        j.ClickRibbon(ID_PLACE_SINGLE);
        for (const LayoutPoint& p : kClicks)
            j.ClickLayout(p);
        j.WaitFor([&] { return j.view()->document().symbols.size() == std::size(kClicks); },
                  QStringLiteral("three symbols"));
        j.Shot(QStringLiteral("unsaved-symbols"));
        // The autosave writes once the layout has been idle (a second here).
        j.WaitFor([&] { return !RecoveryEntries(j.recoveryDir()).isEmpty(); }, QStringLiteral("the recovery copy"),
                  60000);
        QFile ready(root + QStringLiteral("/ready"));
        ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
        ready.close();
        // Killed here.
        for (;;)
            QThread::sleep(1);
    });
}

TEST(Journey, KilledWithUnsavedEditsAndRecoveredAtTheNextStart)
{
    const QString work = qEnvironmentVariable("HALVO_JOURNEY_WORK");
    if (!work.isEmpty())
        QDir().mkpath(work);
    QTemporaryDir rootDir((work.isEmpty() ? QDir::tempPath() : work) + QStringLiteral("/recovery-XXXXXX"));
    ASSERT_TRUE(rootDir.isValid());
    const QString root = rootDir.path();
    QDir(root).mkpath(QStringLiteral("runtime"));
    {
        QSettings settings(root + QStringLiteral("/runtime/settings.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Recovery/IdleSeconds"), 1);
    }

    // ---- The first life, killed with its edits unsaved ---------------------
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRootVariable), root);
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Journey.RecoveryFirstLife")});
    ASSERT_TRUE(first.waitForStarted());
    const QString ready = root + QStringLiteral("/ready");
    for (int i = 0; i < 600 && !QFileInfo::exists(ready) && first.state() == QProcess::Running; ++i)
        first.waitForFinished(100);
    ASSERT_TRUE(QFileInfo::exists(ready)) << "the first life did not get its copy written";
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);

    Journey j(QStringLiteral("recovery"), root);
    const QString office = j.layoutFolder() + QStringLiteral("/Office_05.hed");
    ASSERT_EQ(RecoveryEntries(j.recoveryDir()).size(), 1);
    {
        const std::unique_ptr<CHalvoEditorDoc> saved = ReadLayoutFile(office);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->symbols.empty()) << "the symbols were never saved";
    }

    // ---- The next start ------------------------------------------------------
    const int code = j.Run([&](Journey& j) {
        QPointer<QWidget> dialog = j.Modal(QStringLiteral("the recovery dialog"));
        EXPECT_EQ(j.Gui([&] { return dialog->windowTitle(); }), QStringLiteral("ドキュメントの回復"));
        const QStringList row = j.Gui([&] {
            QTreeWidgetItem* item = qobject_cast<CRecoveryDlg*>(dialog.data())->list()->topLevelItem(0);
            QStringList texts;
            for (int c = 0; item && c < 4; ++c)
                texts << item->text(c);
            return texts;
        });
        ASSERT_EQ(row.size(), 4);
        EXPECT_EQ(row[0], QStringLiteral("Office_05"));
        EXPECT_EQ(row[3], QStringLiteral("回復できます"));
        j.Shot(QStringLiteral("recovery-dialog"));
        j.DocShot(QStringLiteral("recovery.png"), dialog);
        // From the keyboard: the list has the focus, Tab goes to "回復".
        j.Key(Qt::Key_Tab);
        j.WaitFor([&] { return QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == u"回復"; },
                  QStringLiteral("回復 focused"));
        j.Key(Qt::Key_Space);
        j.WaitFor([&] { return !dialog; }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] { return j.view() != nullptr; }, QStringLiteral("the recovered layout"));
        j.Shot(QStringLiteral("recovered"));
        EXPECT_EQ(j.Gui([&] { return j.view()->document().symbols.size(); }), std::size(kClicks));
        EXPECT_TRUE(j.Gui([&] { return j.view()->document().IsModified(); }));
        EXPECT_EQ(j.Gui([&] { return j.view()->document().layout->filePath; }), office);
        EXPECT_EQ(j.Gui([&] { return j.view()->document().title(); }), QStringLiteral("Office_05.hed *"));

        // Saved where it belongs; its copy goes.
        j.Key(Qt::Key_S, Qt::ControlModifier);
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));
        j.WaitFor([&] { return RecoveryEntries(j.recoveryDir()).isEmpty(); }, QStringLiteral("the copy removed"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
    const std::unique_ptr<CHalvoEditorDoc> saved = ReadLayoutFile(office);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->symbols.size(), std::size(kClicks));
    // A clean exit: no session of either life is left.
    EXPECT_TRUE(QDir(j.recoveryDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << QDir(j.recoveryDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
}

} // namespace
} // namespace halvo::journey
