// SPDX-License-Identifier: GPL-3.0-or-later
// Reading only regular files, and writing every file through a temporary
// that replaces the target only when complete.
#include "file_bytes.h"

#include "model/document.h"
#include "model/file_io.h"
#include "model/layout_file.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvo;
using halvo::test::ReadAll;
using halvo::test::WriteAll;

namespace {

class FileIo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = tmp.filePath(name);
        WriteAll(path, bytes);
        return path;
    }
    static QByteArray Read(const QString& path) { return ReadAll(path); }
    // Everything in the folder, hidden temporary files included.
    QStringList Entries() const
    {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir tmp;
};

} // namespace

// What is not a regular file is refused at once, without blocking on a pipe
// that has no writer; the editor's open goes through the same reader.
TEST_F(FileIo, OnlyRegularFilesAreReadAsLayouts)
{
    const QString fifo = tmp.filePath(QStringLiteral("pipe.hed"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {fifo, "名前付きパイプです。"},
        {QStringLiteral("/dev/zero"), "デバイスです。"},
        {QStringLiteral("/dev/urandom"), "デバイスです。"},
        {tmp.path(), "フォルダーです。"},
        {tmp.filePath(QStringLiteral("none.hed")), "見つかりません。"},
        {Write(QStringLiteral("file"), "x") + QStringLiteral("/a.hed"), "フォルダーではないもの"},
        // A NUL would cut the name short and read another file.
        {Write(QStringLiteral("real.hed"), {}) + QChar(0) + QStringLiteral("x"), "使えない文字"},
    };
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        const OpenedLayout opened = OpenLayoutFile(c.path);
        EXPECT_LT(timer.elapsed(), 5000) << c.path.toStdString();
        EXPECT_EQ(opened.result.error, ArchiveError::FileOpen) << c.path.toStdString();
        EXPECT_TRUE(opened.result.detail.contains(QString::fromUtf8(c.reason))) << opened.result.detail.toStdString();
        EXPECT_FALSE(opened.document);
    }
}

TEST_F(FileIo, ReplacesTheTargetKeepingItsPermissionsAndLeavesNoTemporary)
{
    const QString target = Write(QStringLiteral("a.hed"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(target, QByteArrayView("new contents")));
    EXPECT_EQ(Read(target), QByteArray("new contents"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A link is followed: the file it names is replaced, the link stays.
    const QString link = tmp.filePath(QStringLiteral("link.hed"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(WriteFileAtomically(link, QByteArrayView("through the link")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(target), QByteArray("through the link"));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("a.hed"), QStringLiteral("link.hed")}));
}

// A link that another user planted in a shared sticky folder is not
// followed (the kernel's rule for the folder: only links of the follower or
// of the folder's owner), so a render or export into /tmp cannot be turned
// into a write over one of the user's own files.
TEST_F(FileIo, ALinkPlantedInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user";
    const QString victim = Write(QStringLiteral("notes.txt"), "mine");
    const QString shared = tmp.filePath(QStringLiteral("shared"));
    const QString open = tmp.filePath(QStringLiteral("open"));
    for (const QString& folder : {shared, open})
        ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    auto plant = [&](const QString& folder, uid_t owner) {
        const QByteArray link = QFile::encodeName(folder + QStringLiteral("/plan.png"));
        ::unlink(link.constData());
        EXPECT_EQ(::symlink(QFile::encodeName(victim).constData(), link.constData()), 0);
        EXPECT_EQ(::lchown(link.constData(), owner, owner), 0);
        return QFile::decodeName(link);
    };
    const FileResult refused = WriteFileAtomically(plant(shared, 65534), QByteArrayView("picture"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.reason.contains(QStringLiteral("シンボリックリンク"))) << refused.reason.toStdString();
    EXPECT_EQ(Read(victim), QByteArray("mine"));
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 1);
    // The user's own link there, and anybody's in a folder without the
    // sticky bit, are followed as before.
    EXPECT_TRUE(WriteFileAtomically(plant(shared, 0), QByteArrayView("own link")).ok());
    EXPECT_EQ(Read(victim), QByteArray("own link"));
    EXPECT_TRUE(WriteFileAtomically(plant(open, 65534), QByteArrayView("open folder")).ok());
    EXPECT_EQ(Read(victim), QByteArray("open folder"));
}

// A replaced file keeps its group where the user may give it; a hard link
// to it keeps the old contents (the write makes a new file).
TEST_F(FileIo, AReplacedFileKeepsItsGroupAndAHardLinkIsSplit)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a group the test may give";
    const QString target = Write(QStringLiteral("a.hed"), "old");
    const QByteArray name = QFile::encodeName(target);
    ASSERT_EQ(::chown(name.constData(), 0, 65534), 0);
    const QString hard = tmp.filePath(QStringLiteral("b.hed"));
    ASSERT_EQ(::link(name.constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(WriteFileAtomically(target, QByteArrayView("new")).ok());
    struct stat st;
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_gid, gid_t(65534));
    EXPECT_EQ(Read(hard), QByteArray("old"));
}

// Temporaries that killed writes left behind are removed by the next write
// into their folder: this program's names only, unchanged for a minute and
// held by no writer.
TEST_F(FileIo, StaleTemporariesOfKilledWritesAreRemoved)
{
    const QString target = Write(QStringLiteral("a.hed"), "old");
    const qint64 old = QDateTime::currentSecsSinceEpoch() - 120;
    auto leave = [&](const char* name, qint64 when) {
        const QString path = Write(QString::fromLatin1(name), "partial");
        const timespec times[2] = {{time_t(when), 0}, {time_t(when), 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        return path;
    };
    leave(".a.hed.tmp-1x2y3z", old);                                // stale: removed
    leave(".other.heg.tmp-9k", old);                                // stale, another target: removed
    leave(".a.hed.tmp-fresh1", QDateTime::currentSecsSinceEpoch()); // a write under way
    leave(".a.hed.tmp-UPPER", old);                                 // not a name of ours
    leave("a.hed.tmp-1x2y3z", old);                                 // not hidden: not ours
    const QString held = leave(".a.hed.tmp-held", old);             // locked by a live writer
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(WriteFileAtomically(target, QByteArrayView("new")).ok());
    ::close(fd);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral(".a.hed.tmp-UPPER"), QStringLiteral(".a.hed.tmp-fresh1"),
                                      QStringLiteral(".a.hed.tmp-held"), QStringLiteral("a.hed"),
                                      QStringLiteral("a.hed.tmp-1x2y3z")}));
}

// Each failure names its cause, leaves an existing target as it was and
// leaves no temporary file.
TEST_F(FileIo, FailedWritesNameTheCauseAndKeepTheOldFile)
{
    const QString file = Write(QStringLiteral("file"), "x");
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("folder")));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {tmp.filePath(QStringLiteral("none/a.hed")), "ファイルまたはフォルダーが見つかりません。"},
        {file + QStringLiteral("/a.hed"), "パスの途中にフォルダーではないものがあります。"},
        {tmp.filePath(QStringLiteral("folder")), "フォルダーです。"},
        {QStringLiteral("/dev/null"), "デバイスです。"},
        {tmp.filePath(QString(300, u'x')), "ファイル名が長すぎます。"},
        {file + QChar(0) + QStringLiteral("x"), "使えない文字"},
    };
    for (const auto& c : cases) {
        const FileResult r = WriteFileAtomically(c.path, QByteArrayView("bytes"));
        EXPECT_FALSE(r.ok()) << c.path.toStdString();
        EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reason))) << r.reason.toStdString();
        EXPECT_TRUE(r.message.contains(c.path)) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(r.reason));
    }
    EXPECT_EQ(Read(file), QByteArray("x"));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("file"), QStringLiteral("folder")}));
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/null")).exists());
}

TEST_F(FileIo, UnwritableFolderOrFileIsAPermissionFailure)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const QString folder = tmp.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = folder + QStringLiteral("/a.hed");
    Write(QStringLiteral("locked/a.hed"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    const FileResult r = WriteFileAtomically(target, QByteArrayView("new"));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_EQ(r.reason, QStringLiteral("アクセスする権限がありません。"));
    EXPECT_EQ(Read(target), QByteArray("old"));
    // A read-only file in a writable folder is not replaced either.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0400), 0);
    EXPECT_EQ(WriteFileAtomically(target, QByteArrayView("new")).reason, QStringLiteral("アクセスする権限がありません。"));
    EXPECT_EQ(Read(target), QByteArray("old"));
}

// The pair of an export waits until both files are complete: nothing of an
// unfinished or cancelled file reaches the target.
TEST_F(FileIo, NothingReachesTheTargetBeforeTheCommit)
{
    const QString target = Write(QStringLiteral("a.hve"), "old");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new"));
        ASSERT_TRUE(file.Finish());
        EXPECT_EQ(Read(target), QByteArray("old"));
    } // destroyed without a commit
    EXPECT_EQ(Read(target), QByteArray("old"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("a.hve")});
}

// A full disk needs a file system of its own: a small memory one, which only
// root can mount.
TEST_F(FileIo, FullDiskIsSaidSoAndKeepsTheOldFile)
{
    const QString mountPoint = tmp.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkdir(mountPoint));
    if (::geteuid() != 0 ||
        std::system(QStringLiteral("mount -t tmpfs -o size=64k tmpfs '%1' 2>/dev/null").arg(mountPoint).toUtf8()) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString target = mountPoint + QStringLiteral("/a.hed");
    Write(QStringLiteral("small/a.hed"), "old");
    const FileResult r = WriteFileAtomically(target, QByteArray(1 << 20, 'x'));
    const QStringList left = QDir(mountPoint).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QByteArray kept = Read(target);
    std::system(QStringLiteral("umount '%1'").arg(mountPoint).toUtf8());
    EXPECT_EQ(r.reason, QStringLiteral("ディスクの空き容量が足りません。"));
    EXPECT_EQ(kept, QByteArray("old"));
    EXPECT_EQ(left, QStringList{QStringLiteral("a.hed")});
}
