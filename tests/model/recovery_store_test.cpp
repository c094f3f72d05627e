// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery folder: copies written whole, read back with their times,
// offered only when their editor did not exit cleanly, and damage shown
// instead of trusted.
#include "file_bytes.h"

#include "model/autosave.h"
#include "model/design_data.h"
#include "model/document.h"
#include "model/layout_file.h"
#include "model/recovery_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvo;
using halvo::test::ReadAll;
using halvo::test::WriteAll;

namespace {

void EnsureCoreApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "model_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// A small layout's bytes: one symbol, named and with a background.
QByteArray LayoutBytes(const QString& name, int symbols = 1)
{
    CItem_Layout layout(QStringLiteral("/x/") + name + QStringLiteral(".hed"));
    layout.name = name;
    layout.imagePath = QStringLiteral("/x/") + name + QStringLiteral(".heg");
    layout.extent = {0, 0, 400, 300};
    CHalvoEditorDoc doc;
    doc.layout = &layout;
    for (int i = 0; i < symbols; ++i)
        doc.InsertSymbolAtHead({10 + i, 20, 0xFF0000, 2, 0});
    return WriteLayout(doc);
}

class Recovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApp();
        ASSERT_TRUE(tmp.isValid());
        root = tmp.filePath(QStringLiteral("data/recovery"));
        original = tmp.filePath(QStringLiteral("Layout/Office_05.hed"));
        QDir().mkpath(tmp.filePath(QStringLiteral("Layout")));
        WriteAll(original, QByteArray("the user's own file"));
    }
    RecoverySnapshot Snapshot(const QByteArray& layout, const QByteArray& design = {}) const
    {
        return {original, QStringLiteral("Office_05"), tmp.filePath(QStringLiteral("Layout/Office_05.heg")), layout,
                design};
    }
    // An editor that wrote a copy of the original and then died: its store
    // goes without a clean exit, so its session keeps no live lock.
    void CrashedEditorWith(const QByteArray& layout, const QByteArray& design = {})
    {
        CRecoveryStore crashed(root);
        ASSERT_TRUE(crashed.Open());
        ASSERT_TRUE(crashed.Write(Snapshot(layout, design)));
    }
    QTemporaryDir tmp;
    QString root;
    QString original;
};

TEST_F(Recovery, PrivateFolderIsCreatedNarrowedOrRefused)
{
    const QString fresh = tmp.filePath(QStringLiteral("a/b/fresh"));
    ASSERT_TRUE(PreparePrivateFolder(fresh));
    EXPECT_EQ(ModeOf(fresh), 0700u);

    const QString wide = tmp.filePath(QStringLiteral("wide"));
    ASSERT_TRUE(QDir().mkdir(wide));
    ::chmod(QFile::encodeName(wide).constData(), 0777);
    EXPECT_TRUE(PreparePrivateFolder(wide));
    EXPECT_EQ(ModeOf(wide), 0700u);

    const QString link = tmp.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(fresh, link));
    const QString file = tmp.filePath(QStringLiteral("file"));
    WriteAll(file, "x");
    for (const QString& refused : {link, file})
        EXPECT_FALSE(PreparePrivateFolder(refused)) << refused.toStdString();
    if (::geteuid() != 0) { // a folder of another user (root's)
        EXPECT_FALSE(PreparePrivateFolder(QStringLiteral("/")));
    }

    // A store whose folder is refused writes nothing.
    CRecoveryStore store(link + QStringLiteral("/recovery"));
    EXPECT_TRUE(store.Open()) << "a real folder below a link is the user's own";
    CRecoveryStore linked(link);
    EXPECT_FALSE(linked.Open());
    EXPECT_FALSE(linked.Write(Snapshot(LayoutBytes(QStringLiteral("Office_05")))));
}

TEST_F(Recovery, CopyIsALayoutWithItsDesignDataAndBothTimes)
{
    const QByteArray layout = LayoutBytes(QStringLiteral("Office_05"), 3);
    const QByteArray design = R"({"format":"halvo-design-data","version":1})";
    CrashedEditorWith(layout, design);

    CRecoveryStore next(root);
    ASSERT_TRUE(next.Open());
    const std::vector<RecoveryEntry> left = next.FindLeftovers();
    ASSERT_EQ(left.size(), 1u);
    const RecoveryEntry& e = left[0];
    EXPECT_FALSE(e.damaged) << e.problem.toStdString();
    EXPECT_EQ(e.originalPath, original);
    EXPECT_EQ(e.layoutName, QStringLiteral("Office_05"));
    EXPECT_EQ(e.backgroundPath, tmp.filePath(QStringLiteral("Layout/Office_05.heg")));
    EXPECT_EQ(e.originalSaved.toSecsSinceEpoch(), QFileInfo(original).lastModified().toSecsSinceEpoch());
    EXPECT_LE(qAbs(e.written.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(e.pid, QCoreApplication::applicationPid());
    EXPECT_EQ(e.host, QSysInfo::machineHostName());
    EXPECT_EQ(QFileInfo(e.copyPath).fileName(), QStringLiteral("Office_05.hed"));
    EXPECT_EQ(ReadAll(e.copyPath), layout);
    EXPECT_EQ(e.designPath, QFileInfo(e.copyPath).path() + QStringLiteral("/Office_05.design.json"));
    EXPECT_EQ(ReadAll(e.designPath), design);
    // The copy opens as any layout file does.
    const OpenedLayout opened = OpenLayoutFile(e.copyPath);
    ASSERT_TRUE(opened.result.ok());
    EXPECT_EQ(opened.document->symbols.size(), 3u);
    EXPECT_EQ(opened.layout->name, QStringLiteral("Office_05"));
    EXPECT_FALSE(e.originalChanged);
    // The user's file was never touched, and everything is private.
    EXPECT_EQ(ReadAll(original), QByteArray("the user's own file"));
    EXPECT_EQ(ModeOf(root), 0700u);
    EXPECT_EQ(ModeOf(QFileInfo(e.folder).path()), 0700u);
    EXPECT_EQ(ModeOf(e.folder), 0700u);
    next.ReleaseLeftovers();

    // Saved again since (by another editor): the copy says so.
    QFile touched(original);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(e.originalSaved.addSecs(30), QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_TRUE(ReadRecoveryEntry(e.folder).originalChanged);
}

TEST_F(Recovery, ANewCopyReplacesTheOldOneAndAHalfWrittenOneIsNeverRead)
{
    CRecoveryStore store(root);
    ASSERT_TRUE(store.Open());
    const QByteArray first = LayoutBytes(QStringLiteral("Office_05"), 1);
    const QByteArray second = LayoutBytes(QStringLiteral("Office_05"), 2);
    ASSERT_TRUE(store.Write(Snapshot(first)));
    ASSERT_TRUE(store.Write(Snapshot(second)));
    const QString entry = store.EntryFolder(original);
    EXPECT_EQ(QDir(entry).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("2")});
    EXPECT_EQ(ReadAll(ReadRecoveryEntry(entry).copyPath), second);

    // Killed while writing the next copy: its folder is there, entry.json
    // still names the complete one.
    QDir(entry).mkdir(QStringLiteral("3"));
    WriteAll(entry + QStringLiteral("/3/Office_05.hed"), second.left(10));
    const RecoveryEntry read = ReadRecoveryEntry(entry);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(ReadAll(read.copyPath), second);
    // The next copy clears the half-written one away.
    ASSERT_TRUE(store.Write(Snapshot(first)));
    EXPECT_EQ(QDir(entry).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("4")});

    store.Remove(original);
    EXPECT_FALSE(QFileInfo::exists(entry));
    // A layout kept inside the recovery folder itself is never copied.
    const QString inside = root + QStringLiteral("/Kept.hed");
    WriteAll(inside, first);
    EXPECT_FALSE(store.Write({inside, QStringLiteral("Kept"), {}, first, {}}));
    EXPECT_EQ(ReadAll(inside), first);
    // A clean exit leaves nothing of the session.
    const QString session = store.sessionFolder();
    ASSERT_TRUE(store.Write(Snapshot(first)));
    store.Close();
    EXPECT_FALSE(QFileInfo::exists(session));
}

TEST_F(Recovery, OnlyCopiesOfEditorsThatDidNotExitCleanlyAreOffered)
{
    // A running editor (its lock is live): not offered.
    CRecoveryStore running(root);
    ASSERT_TRUE(running.Open());
    ASSERT_TRUE(running.Write(Snapshot(LayoutBytes(QStringLiteral("Office_05")))));
    {
        CRecoveryStore other(root);
        ASSERT_TRUE(other.Open());
        EXPECT_TRUE(other.FindLeftovers().empty());
    }
    // An editor that exited cleanly: nothing left.
    {
        CRecoveryStore clean(root);
        ASSERT_TRUE(clean.Open());
        ASSERT_TRUE(clean.Write(Snapshot(LayoutBytes(QStringLiteral("Office_05")))));
        clean.Close();
    }
    // An editor that was killed: its lock names a process that is gone.
    qint64 gone = 0;
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("true"), {}, {}, &gone));
    for (int i = 0; i < 200 && ::kill(pid_t(gone), 0) == 0; ++i)
        ::usleep(10000);
    const QString killed = root + QStringLiteral("/s-000000000001-1-dead");
    ASSERT_TRUE(PreparePrivateFolder(killed));
    ASSERT_TRUE(QDir().rename(running.EntryFolder(original), killed + QStringLiteral("/e")));
    WriteAll(killed + QStringLiteral("/owner.lock"),
             QStringLiteral("%1\nhalvo-editor\n%2\n").arg(gone).arg(QSysInfo::machineHostName()).toUtf8());

    CRecoveryStore next(root);
    ASSERT_TRUE(next.Open());
    std::vector<RecoveryEntry> left = next.FindLeftovers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].damaged);
    // While this editor looks at them, another one does not offer them too.
    {
        CRecoveryStore third(root);
        ASSERT_TRUE(third.Open());
        EXPECT_TRUE(third.FindLeftovers().empty());
    }
    // "後で": kept, offered again at the next start.
    next.ReleaseLeftovers();
    CRecoveryStore later(root);
    ASSERT_TRUE(later.Open());
    left = later.FindLeftovers();
    ASSERT_EQ(left.size(), 1u);
    // "回復": the copy becomes this editor's own; the dead session goes.
    const std::optional<RecoveryEntry> adopted = later.Adopt(left[0]);
    ASSERT_TRUE(adopted);
    EXPECT_FALSE(adopted->damaged);
    EXPECT_TRUE(adopted->folder.startsWith(later.sessionFolder() + QLatin1Char('/')));
    later.ReleaseLeftovers();
    EXPECT_FALSE(QFileInfo::exists(killed));
    // A session folder without any lock (killed before it took one) counts as stale.
    ASSERT_TRUE(PreparePrivateFolder(killed));
    ASSERT_TRUE(QDir().rename(adopted->folder, killed + QStringLiteral("/e")));
    CRecoveryStore last(root);
    ASSERT_TRUE(last.Open());
    left = last.FindLeftovers();
    ASSERT_EQ(left.size(), 1u);
    // "破棄": removed for good.
    EXPECT_TRUE(last.Discard(left[0]));
    last.ReleaseLeftovers();
    EXPECT_FALSE(QFileInfo::exists(killed));
}

TEST_F(Recovery, DamagedCopiesAreShownAsSuchAndNothingBreaks)
{
    const QByteArray layout = LayoutBytes(QStringLiteral("Office_05"), 2);
    struct Case {
        const char* name;
        std::function<void(const RecoveryEntry&)> damage;
    };
    const std::vector<Case> cases = {
        {"entry.json is not JSON", [](const RecoveryEntry& e) { WriteAll(e.folder + "/entry.json", "{\x01garbage"); }},
        {"entry.json is missing", [](const RecoveryEntry& e) { QFile::remove(e.folder + "/entry.json"); }},
        {"entry.json is too large",
         [](const RecoveryEntry& e) { WriteAll(e.folder + "/entry.json", QByteArray(kMaxRecoveryMetaBytes + 1, ' ')); }},
        {"entry.json is a link",
         [](const RecoveryEntry& e) {
             QFile::rename(e.folder + "/entry.json", e.folder + "/real.json");
             QFile::link(e.folder + "/real.json", e.folder + "/entry.json");
         }},
        {"a newer version",
         [](const RecoveryEntry& e) {
             QByteArray meta = ReadAll(e.folder + "/entry.json");
             meta.replace("\"version\":1", "\"version\":2");
             WriteAll(e.folder + "/entry.json", meta);
         }},
        {"the copy is cut short", [](const RecoveryEntry& e) { WriteAll(e.copyPath, ReadAll(e.copyPath).chopped(5)); }},
        {"a byte of the copy changed",
         [](const RecoveryEntry& e) {
             QByteArray b = ReadAll(e.copyPath);
             b[b.size() - 3] = char(b[b.size() - 3] ^ 0x40);
             WriteAll(e.copyPath, b);
         }},
        {"the copy is missing", [](const RecoveryEntry& e) { QFile::remove(e.copyPath); }},
        {"the design data is missing", [](const RecoveryEntry& e) { QFile::remove(e.designPath); }},
    };
    for (const Case& c : cases) {
        QDir(root).removeRecursively();
        CrashedEditorWith(layout, "{}");
        {
            CRecoveryStore look(root);
            ASSERT_TRUE(look.Open());
            const std::vector<RecoveryEntry> left = look.FindLeftovers();
            ASSERT_EQ(left.size(), 1u) << c.name;
            ASSERT_FALSE(left[0].damaged) << c.name;
            c.damage(left[0]);
            look.Close();
        }
        CRecoveryStore next(root);
        ASSERT_TRUE(next.Open());
        const std::vector<RecoveryEntry> left = next.FindLeftovers();
        ASSERT_EQ(left.size(), 1u) << c.name;
        EXPECT_TRUE(left[0].damaged) << c.name;
        EXPECT_FALSE(left[0].problem.isEmpty()) << c.name;
        // A damaged copy can still be thrown away.
        EXPECT_TRUE(next.Discard(left[0])) << c.name;
    }
}

TEST_F(Recovery, WhatIsReadFromTheFolderIsCapped)
{
    const QByteArray layout = LayoutBytes(QStringLiteral("Office_05"));
    {
        CRecoveryStore crashed(root);
        ASSERT_TRUE(crashed.Open());
        for (int i = 0; i < kMaxRecoveryEntries + 6; ++i) {
            RecoverySnapshot s = Snapshot(layout);
            s.originalPath = tmp.filePath(QStringLiteral("Layout/L%1.hed").arg(i));
            ASSERT_TRUE(crashed.Write(s));
        }
    }
    // Files and links beside the sessions are passed over.
    WriteAll(root + QStringLiteral("/s-stray"), "x");
    QFile::link(tmp.path(), root + QStringLiteral("/s-link"));
    CRecoveryStore next(root);
    ASSERT_TRUE(next.Open());
    const std::vector<RecoveryEntry> left = next.FindLeftovers();
    EXPECT_EQ(int(left.size()), kMaxRecoveryEntries);
    for (const RecoveryEntry& e : left)
        EXPECT_FALSE(e.damaged);
}

// ---- the autosave ---------------------------------------------------------

TEST(AutosaveClock, CopyIsDueWhenIdleOrAtTheLatestAfterTheInterval)
{
    const AutosaveTiming t{120000, 10000, true};
    struct Case {
        const char* name;
        std::vector<qint64> changes;
        std::optional<qint64> due;
    };
    const Case cases[] = {
        {"nothing changed", {}, std::nullopt},
        {"one change: idle after it", {1000}, 11000},
        {"a later change moves the idle time", {1000, 5000}, 15000},
        {"steady changes: the interval after the first", {0, 9000, 18000, 27000, 36000, 45000, 54000, 63000, 72000, 81000, 90000, 99000, 108000, 117000}, 120000},
    };
    for (const Case& c : cases) {
        AutosaveClock clock;
        for (qint64 at : c.changes)
            clock.Changed(at);
        EXPECT_EQ(clock.DueAt(t), c.due) << c.name;
    }
    AutosaveClock clock;
    clock.Changed(1000);
    clock.Copied();
    EXPECT_EQ(clock.DueAt(t), std::nullopt);
    clock.Changed(200000); // the interval counts from the first change after a copy
    EXPECT_EQ(clock.DueAt(t), 210000);
    clock.Clean();
    EXPECT_EQ(clock.DueAt(t), std::nullopt);
}

TEST(AutosaveTiming, ComesFromTheSettingsWithinBounds)
{
    EnsureCoreApp();
    QTemporaryDir tmp;
    QSettings settings(tmp.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    EXPECT_EQ(AutosaveTimingOf(settings).intervalMs, 120000);
    EXPECT_EQ(AutosaveTimingOf(settings).idleMs, 10000);
    EXPECT_TRUE(AutosaveTimingOf(settings).enabled);
    settings.setValue(QStringLiteral("Recovery/IntervalSeconds"), 30);
    settings.setValue(QStringLiteral("Recovery/IdleSeconds"), 2);
    settings.setValue(QStringLiteral("Recovery/Enabled"), false);
    EXPECT_EQ(AutosaveTimingOf(settings).intervalMs, 30000);
    EXPECT_EQ(AutosaveTimingOf(settings).idleMs, 2000);
    EXPECT_FALSE(AutosaveTimingOf(settings).enabled);
    settings.setValue(QStringLiteral("Recovery/IntervalSeconds"), 0);
    settings.setValue(QStringLiteral("Recovery/IdleSeconds"), QStringLiteral("soon"));
    EXPECT_EQ(AutosaveTimingOf(settings).intervalMs, 120000);
    EXPECT_EQ(AutosaveTimingOf(settings).idleMs, 10000);
}

TEST_F(Recovery, AutosaveCopiesAModifiedLayoutAndASaveRemovesTheCopy)
{
    CRecoveryStore store(root);
    ASSERT_TRUE(store.Open());
    CAutosave autosave(store, {60000, 1000, true});

    WriteAll(original, LayoutBytes(QStringLiteral("Office_05")));
    OpenedLayout opened = OpenLayoutFile(original);
    ASSERT_TRUE(opened.result.ok());
    CHalvoEditorDoc& doc = *opened.document;
    autosave.Watch(&doc);
    const QString entry = store.EntryFolder(original);
    EXPECT_FALSE(autosave.CopyNow(&doc)) << "nothing unsaved";

    doc.InsertSymbolAtHead({1, 2, 3, 4, 0});
    RoomData room;
    room.targetLux = 500;
    DesignData design;
    design.setRoom(QStringLiteral("Area_0001"), room);
    doc.setDesignData(design);
    doc.MarkModified();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(entry + QStringLiteral("/entry.json")) && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        autosave.WaitForWrites();
    }
    EXPECT_GE(waited.elapsed(), 900) << "written once idle for a second";
    const RecoveryEntry e = ReadRecoveryEntry(entry);
    ASSERT_FALSE(e.damaged) << e.problem.toStdString();
    EXPECT_EQ(ReadAll(e.copyPath), WriteLayout(doc));
    EXPECT_EQ(ReadAll(e.designPath), SerializeDesignData(design));
    // Opened as any layout, the copy brings its design data along.
    EXPECT_EQ(OpenLayoutFile(e.copyPath).document->designData(), design);
    EXPECT_EQ(ReadAll(original), LayoutBytes(QStringLiteral("Office_05"))) << "the user's file is left alone";

    ASSERT_TRUE(doc.SaveLayout());
    autosave.WaitForWrites();
    EXPECT_FALSE(QFileInfo::exists(entry));

    // A copy that cannot be written is reported.
    QCoreApplication::processEvents(); // the reports of the copies so far
    std::vector<FileResult> reports;
    QObject::connect(&autosave, &CAutosave::copyWritten,
                     [&](const QString&, const FileResult& r) { reports.push_back(r); });
    WriteAll(entry, "in the way");
    doc.MarkModified();
    ASSERT_TRUE(autosave.CopyNow(&doc));
    autosave.WaitForWrites();
    QCoreApplication::processEvents();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].ok());
    EXPECT_FALSE(reports[0].reason.isEmpty());
    QFile::remove(entry);

    // Closing a modified layout (its changes discarded) removes its copy too.
    doc.MarkModified();
    ASSERT_TRUE(autosave.CopyNow(&doc));
    autosave.WaitForWrites();
    EXPECT_TRUE(QFileInfo::exists(entry));
    doc.OnCloseDocument();
    autosave.WaitForWrites();
    EXPECT_FALSE(QFileInfo::exists(entry));

    autosave.Shutdown();
    EXPECT_FALSE(QFileInfo::exists(store.sessionFolder()));
}

} // namespace
