// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell_test_support.h"

#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_app.h"
#include "shell/instance_channel.h"
#include "model/document.h"
#include "model/file_io.h"
#include "shell/main_frame.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

namespace halvo {
namespace {

using test::StartDirectory;

// A private runtime folder (as the user's log-on has one) and settings file.
struct Session {
    QTemporaryDir runtime;
    Session()
    {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
    }
    CHalvoEditorApp::Options Options() const
    {
        return {runtime.path(), runtime.path() + QStringLiteral("/settings.ini"),
                runtime.path() + QStringLiteral("/recovery")};
    }
    QString LockPath() const { return CHalvoEditorApp::InstanceLockPath(runtime.path()); }
};

TEST(StartUp, OpensTheFilesNamedHandsOverASecondStartsAndUsesTheStartDirectory)
{
    test::EnsureApp();
    StartDirectory start;
    Session session;
    const QString layout = start.path() + QStringLiteral("/given.hed");
    const QString other = start.path() + QStringLiteral("/other.hed");
    test::WriteLayoutFile(layout, QStringLiteral("Given_00"), {0, 0, 100, 100});
    test::WriteLayoutFile(other, QStringLiteral("Other_01"), {0, 0, 100, 100});

    {
        // A start without files opens nothing.
        CHalvoEditorApp bare(session.Options());
        ASSERT_TRUE(bare.InitInstance({QStringLiteral("halvo-editor")}));
        EXPECT_TRUE(bare.mainFrame()->childFrames().isEmpty());
        bare.ExitInstance(0);
    }

    // Named files open as "開く" opens them; a relative name is taken from
    // the start directory, options are not files.
    CHalvoEditorApp app(session.Options());
    ASSERT_TRUE(app.InitInstance({QStringLiteral("halvo-editor"), QStringLiteral("-x"),
                                  QStringLiteral("given.hed")}));
    CMainFrame* frame = app.mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(frame->childFrames().size(), 1);
    EXPECT_EQ(frame->openLayouts().front()->filePath, layout);
    EXPECT_EQ(frame->baseFolder(), start.path());
    EXPECT_TRUE(QFileInfo(start.path() + QStringLiteral("/Layout")).isDir());
    EXPECT_TRUE(QFileInfo::exists(session.LockPath()));

    // A second start in the same log-on hands its file to the first and ends.
    CHalvoEditorApp second(session.Options());
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(second.InitInstance({QStringLiteral("halvo-editor"), other}));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(second.mainFrame(), nullptr);
    EXPECT_EQ(second.ExitInstance(0), 0);
    EXPECT_TRUE(QFileInfo::exists(session.LockPath())) << "the first instance keeps its mark";
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->childFrames().size(), 2);
    EXPECT_EQ(frame->openLayouts().back()->filePath, other);

    frame->ExecuteCommand(ID_VIEW_APPLOOK_AQUA);
    EXPECT_EQ(app.ExitInstance(0), 0);
    EXPECT_FALSE(QFileInfo::exists(session.LockPath()));

    // Stored under the settings key: the look, the placement and the panes.
    QSettings stored(session.Options().settingsFile, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("ApplicationLook")).toInt(), ID_VIEW_APPLOOK_AQUA);
    EXPECT_FALSE(stored.value(QStringLiteral("MainFrame/Geometry")).toByteArray().isEmpty());
    EXPECT_FALSE(stored.value(QStringLiteral("MainFrame/State")).toByteArray().isEmpty());
    EXPECT_EQ(CHalvoEditorApp::SettingsKey(), QStringLiteral("Brennic Halvo Editor"));
}

TEST(StartUp, FilesOfTheArguments)
{
    const auto files = [](QStringList args) {
        args.prepend(QStringLiteral("halvo-editor"));
        return CInstanceChannel::FilesOfArguments(args);
    };
    EXPECT_TRUE(files({}).isEmpty());
    EXPECT_EQ(files({QStringLiteral("a.hed"), QStringLiteral("/x/b.hed")}),
              QStringList({QStringLiteral("a.hed"), QStringLiteral("/x/b.hed")}));
    EXPECT_EQ(files({QStringLiteral("--reverse"), QStringLiteral("a.hed"), QStringLiteral("--"),
                     QStringLiteral("-odd.hed")}),
              QStringList({QStringLiteral("a.hed"), QStringLiteral("-odd.hed")}));
}

TEST(StartUp, TitleFont)
{
    const QFont f = CHalvoEditorApp::TitleFont();
    EXPECT_EQ(f.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.pixelSize(), 19);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
}

// Every lock that names no live editor of this machine is taken over; a
// live one still keeps a second editor from starting.
TEST(StartUp, StaleLocksAreTakenOver)
{
    test::EnsureApp();
    Session session;
    const QString path = session.LockPath();
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"empty", [&] { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"garbage", [&] { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("\x01\xFF zz\n\n"); }},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }},
        {"folder with a file", [&] { ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/x"))); }},
        {"another host", [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("1\nhalvo-editor\nsome-other-host\n");
         }},
        {"process gone", [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("999999999\nhalvo-editor\n" + here + "\n");
         }},
    };
    for (const auto& c : cases) {
        c.make();
        QLockFile lock(path);
        EXPECT_TRUE(CHalvoEditorApp::TakeInstanceLock(lock)) << c.name;
        EXPECT_TRUE(lock.isLocked()) << c.name;
        // Now a live editor holds it: a second one is kept out.
        QLockFile second(path);
        EXPECT_FALSE(CHalvoEditorApp::TakeInstanceLock(second)) << c.name;
        lock.unlock();
        EXPECT_FALSE(QFileInfo::exists(path)) << c.name;
    }
}

// A settings file that is too large or not a settings file is renamed aside
// (and kept for a look), so that the editor starts at once with the defaults.
TEST(StartUp, BadSettingsAreSetAside)
{
    Session session;
    const QString file = session.Options().settingsFile;
    QByteArray large;
    while (large.size() <= (1 << 20))
        large += "[MainFrame]\nGeometry=@ByteArray(" + QByteArray(1000, 'A') + ")\n";
    const struct {
        const char* name;
        QByteArray content;
        bool setAside;
    } cases[] = {
        {"good", "ApplicationLook=216\n", false},
        {"too large", large, true},
        {"not a settings file", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), true},
        {"unterminated section", "[MainFrame\nGeometry=1\n", true},
        {"not UTF-8", "ApplicationLook=\xff\xfe\xfd\n", true},
    };
    for (const auto& c : cases) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        const QString aside = CHalvoEditorApp::SetAsideBadSettings(file);
        EXPECT_EQ(!aside.isEmpty(), c.setAside) << c.name;
        EXPECT_EQ(QFileInfo::exists(file), !c.setAside) << c.name;
        if (c.setAside) {
            QFile kept(aside);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.content) << c.name;
            kept.remove();
        }
    }
    // A well-formed layout of the panes is kept; a damaged one (its dock
    // area number out of range, on which Qt would crash) is not.
    test::EnsureApp();
    const QByteArray state = CMainFrame(nullptr, nullptr).saveState();
    for (const bool damage : {false, true}) {
        QByteArray value = state;
        if (damage)
            value.replace(13, 4, QByteArray::fromHex("7fffffff"));
        QFile::remove(file);
        {
            QSettings written(file, QSettings::IniFormat);
            written.setValue(CMainFrame::StateSettingsKey(), value);
        }
        const QString aside = CHalvoEditorApp::SetAsideBadSettings(file);
        EXPECT_EQ(!aside.isEmpty(), damage);
        if (damage)
            QFile::remove(aside);
    }

    // A folder in its place is set aside too.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file));
    EXPECT_FALSE(CHalvoEditorApp::SetAsideBadSettings(file).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
}

#ifdef HALVO_EDITOR_EXE

// How long a start of the editor may take on a busy machine before a test
// gives up on it; the tests of speed keep their own limits.
constexpr int kPatienceMs = 60000;

// The editor as a separate process on the offscreen platform.
class EditorProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureApp();
        ASSERT_TRUE(work.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), work.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), work.path() + QStringLiteral("/data"));
        env.remove(QStringLiteral("HALVO_EXIT_AFTER_FIRST_PAINT"));
        for (QProcess* p : {&first, &second}) {
            p->setProcessEnvironment(env);
            p->setWorkingDirectory(work.path());
            p->setProgram(QStringLiteral(HALVO_EDITOR_EXE));
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
    }
    void TearDown() override
    {
        for (QProcess* p : {&first, &second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // Starts the first instance and waits until it holds the mark and has
    // finished its start-up (the "Layout" folder is its last step).
    void StartFirst()
    {
        first.start();
        ASSERT_TRUE(first.waitForStarted(kPatienceMs));
        const QString layout = work.path() + QStringLiteral("/Layout");
        QElapsedTimer t;
        t.start();
        while (!(QFileInfo::exists(session.LockPath()) && QFileInfo(layout).isDir()) &&
               t.elapsed() < kPatienceMs)
            QTest::qWait(20);
        ASSERT_TRUE(QFileInfo::exists(session.LockPath()));
        ASSERT_TRUE(QFileInfo(layout).isDir()) << "created in the start directory";
    }

    Session session;
    QTemporaryDir work;
    QProcess first;
    QProcess second;
};

TEST_F(EditorProcess, SecondInstanceEndsAtOnceWithStatusZero)
{
    StartFirst();
    second.setArguments({work.path() + QStringLiteral("/some.hed")});
    QElapsedTimer t;
    t.start();
    second.start();
    ASSERT_TRUE(second.waitForFinished(kPatienceMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first instance is left alone";
}

TEST_F(EditorProcess, ASecondStartHandsItsFilesToTheRunningEditor)
{
    // This test process is the running editor; the second start is the real
    // program, started elsewhere with a relative file name.
    StartDirectory start;
    const QString plan = work.path() + QStringLiteral("/plan.hed");
    test::WriteLayoutFile(plan, QStringLiteral("Plan_00"), {0, 0, 300, 200});
    CHalvoEditorApp running(session.Options());
    ASSERT_TRUE(running.InitInstance({QStringLiteral("halvo-editor")}));
    running.mainFrame()->showMinimized();

    second.setArguments({QStringLiteral("plan.hed")});
    QElapsedTimer t;
    t.start();
    second.start();
    while (second.state() != QProcess::NotRunning && t.elapsed() < kPatienceMs)
        QTest::qWait(20);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LT(t.elapsed(), 5000);
    ASSERT_EQ(running.mainFrame()->childFrames().size(), 1);
    EXPECT_EQ(running.mainFrame()->openLayouts().front()->filePath, plan);
    EXPECT_FALSE(running.mainFrame()->isMinimized()) << "it comes forward";

    // A start without files only brings it forward.
    running.mainFrame()->showMinimized();
    second.setArguments({});
    second.start();
    t.restart();
    while (second.state() != QProcess::NotRunning && t.elapsed() < kPatienceMs)
        QTest::qWait(20);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(running.mainFrame()->childFrames().size(), 1);
    EXPECT_FALSE(running.mainFrame()->isMinimized());
    running.ExitInstance(0);
}

TEST_F(EditorProcess, AnInstanceThatCrashedLeavesNoMarkBehind)
{
    StartFirst();
    first.kill(); // no chance to clean up
    ASSERT_TRUE(first.waitForFinished(5000));
    ASSERT_TRUE(QFileInfo::exists(session.LockPath())) << "the dead instance's lock remains";

    second.start();
    ASSERT_TRUE(second.waitForStarted(kPatienceMs));
    EXPECT_FALSE(second.waitForFinished(1500)) << "a new start runs";
    EXPECT_EQ(second.state(), QProcess::Running);
}

TEST_F(EditorProcess, TimingRunEndsAfterTheFirstPaint)
{
    QProcessEnvironment env = first.processEnvironment();
    env.insert(QStringLiteral("HALVO_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    first.setProcessEnvironment(env);
    first.start();
    ASSERT_TRUE(first.waitForFinished(kPatienceMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(session.LockPath())) << "a normal exit releases the mark";
    const QString stored =
        work.path() + QStringLiteral("/config/Brennic Halvo Editor/HalvoEditor.conf");
    EXPECT_TRUE(QFileInfo::exists(stored)) << "the frame's state is stored at exit";
}

// The editor itself, with a garbage lock and a damaged settings file in the
// per-user store: it starts, sets the settings aside and stores new ones.
TEST_F(EditorProcess, StartsOverAGarbageLockAndDamagedSettings)
{
    const QString folder = work.path() + QStringLiteral("/config/Brennic Halvo Editor");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {session.LockPath(), folder + QStringLiteral("/HalvoEditor.conf")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\0\xff garbage", 10));
    }
    QProcessEnvironment env = first.processEnvironment();
    env.insert(QStringLiteral("HALVO_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    first.setProcessEnvironment(env);
    first.start();
    ASSERT_TRUE(first.waitForFinished(kPatienceMs));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(session.LockPath()));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("HalvoEditor.conf.damaged-*")}, QDir::Files).size(), 1);
    QSettings stored(folder + QStringLiteral("/HalvoEditor.conf"), QSettings::IniFormat);
    EXPECT_FALSE(stored.value(QStringLiteral("MainFrame/Geometry")).toByteArray().isEmpty());
}

// A damaged layout of the panes in the per-user store (Qt would crash on it
// at every start): the editor starts and sets the file aside.
TEST_F(EditorProcess, StartsOverADamagedPaneLayout)
{
    const QString folder = work.path() + QStringLiteral("/config/Brennic Halvo Editor");
    const QString file = folder + QStringLiteral("/HalvoEditor.conf");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QByteArray state = CMainFrame(nullptr, nullptr).saveState();
        state.replace(13, 4, QByteArray::fromHex("7fffffff"));
        QSettings written(file, QSettings::IniFormat);
        written.setValue(CMainFrame::StateSettingsKey(), state);
    }
    QProcessEnvironment env = first.processEnvironment();
    env.insert(QStringLiteral("HALVO_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    first.setProcessEnvironment(env);
    first.start();
    ASSERT_TRUE(first.waitForFinished(kPatienceMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("HalvoEditor.conf.damaged-*")}, QDir::Files).size(), 1);
}

// The window's outer rectangle as the frame stored it at exit.
QRect StoredFrameGeometry(const QString& settingsFile)
{
    QByteArray bytes =
        QSettings(settingsFile, QSettings::IniFormat).value(QStringLiteral("MainFrame/Geometry")).toByteArray();
    QDataStream in(&bytes, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    QRect frame;
    in >> magic >> major >> minor >> frame;
    return in.status() == QDataStream::Ok ? frame : QRect();
}

TEST_F(EditorProcess, FirstWindowFitsSmallAndScaledScreensAndAStoredOneIsPulledBack)
{
    const QString stored =
        work.path() + QStringLiteral("/config/Brennic Halvo Editor/HalvoEditor.conf");
    // Runs the editor to its first paint on one fake screen of the given size.
    auto runOn = [&](int width, int height, const char* scale) {
        const QString config = work.path() + QStringLiteral("/screen.json");
        QFile json(config);
        if (!json.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        json.write(QStringLiteral(R"({"screens": [{"name": "fake", "x": 0, "y": 0, "width": %1,)"
                                  R"( "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        json.close();
        QProcess p;
        QProcessEnvironment env = first.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        env.insert(QStringLiteral("HALVO_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(HALVO_EDITOR_EXE), QStringList());
        return p.waitForFinished(kPatienceMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    struct Case {
        const char* what;
        QSize screen;
        const char* scale;
        QSizeF least; // share of the screen's logical size the window has at least
    };
    // The first window leaves a usual title bar's room in its 80 %.
    const Case cases[] = {
        {"first start on a tall screen", {1366, 1024}, "1", {0.75, 0.7}},
        {"on a laptop of the same width the stored one is pulled back, as tall as fits",
         {1366, 768},
         "1",
         {0.75, 0.9}},
        {"at scale 2 on a full-HD screen Qt drops it: a first start again", {1920, 1080}, "2", {0.75, 0.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runOn(c.screen.width(), c.screen.height(), c.scale));
        const QRect frame = StoredFrameGeometry(stored);
        const QSize logical = c.screen / QString::fromLatin1(c.scale).toInt();
        EXPECT_TRUE(QRect(QPoint(), logical).contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_GE(frame.width(), c.least.width() * logical.width());
        EXPECT_GE(frame.height(), c.least.height() * logical.height());
    }
}

#endif

// Raw bytes to the editor's socket, as any local program could send them.
bool SendRaw(const QString& path, const QByteArray& bytes)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    std::memcpy(address.sun_path, p.constData(), size_t(p.size()));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    ::close(fd);
    return ok;
}

TEST(InstanceChannel, TakesHandOversAndDropsAnythingElse)
{
    test::EnsureApp();
    QTemporaryDir folder;
    CInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(folder.path()));
    const QString socket = CInstanceChannel::SocketPath(folder.path());
    EXPECT_EQ(QFileInfo(socket).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                 QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions())
        << "only its owner may connect";
    QSignalSpy handed(&channel, &CInstanceChannel::filesHandedOver);

    // Not a hand-over: nothing comes of it.
    ASSERT_TRUE(SendRaw(socket, QByteArrayLiteral("GET / HTTP/1.0\r\n\r\n")));
    ASSERT_TRUE(SendRaw(socket, QByteArray(64, '\xff')));
    QTest::qWait(100);
    EXPECT_EQ(handed.count(), 0);
    // A list that claims more names than any message holds is dropped before
    // room is made for them (at 24 bytes a name, 3 GB for this one): the
    // editor's peak address space does not grow by it.
    {
        auto peak = [] {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return qint64(-1);
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmPeak:"))
                    return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
            }
            return qint64(-1);
        };
        const qint64 before = peak();
        EXPECT_TRUE(SendRaw(socket, QByteArray::fromHex("4845443108000000")));
        QTest::qWait(100);
        EXPECT_LT(peak() - before, qint64(1) << 30);
    }
    EXPECT_EQ(handed.count(), 0);

    // A real one, with a relative name made absolute by the sender.
    EXPECT_TRUE(CInstanceChannel::HandOver(folder.path(), {QStringLiteral("plan.hed")}, 3000));
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toStringList(),
              QStringList{QDir::current().absoluteFilePath(QStringLiteral("plan.hed"))});

    // A socket left behind by an editor that crashed is taken over.
    CInstanceChannel next;
    EXPECT_TRUE(next.Listen(folder.path()));
    // Nobody listening: the hand-over gives up at its deadline.
    QTemporaryDir empty;
    EXPECT_FALSE(CInstanceChannel::HandOver(empty.path(), {}, 200));
}

// Without a runtime folder of the log-on (su, ssh, cron, containers), and
// with the temporary folder's "runtime-<user>" taken by another user, the
// lock and the socket go to a private folder of the user's own, never to
// the shared temporary folder where anybody could plant them.
TEST(StartUp, TheInstanceLockIsNeverInASharedFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user's folder";
    test::EnsureApp();
    QTemporaryDir work;
    const QString shared = work.filePath(QStringLiteral("tmp"));
    const QString cache = work.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString taken = shared + QStringLiteral("/runtime-root");
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
    struct Env {
        QByteArray name, old;
        bool had;
        Env(const char* n, const QString& value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n))
        {
            if (value.isNull())
                qunsetenv(n);
            else
                qputenv(n, QFile::encodeName(value));
        }
        ~Env() { had ? qputenv(name.constData(), old) : qunsetenv(name.constData()); }
    };
    const Env runtime("XDG_RUNTIME_DIR", QString());
    const Env tmp("TMPDIR", shared);
    const Env cacheHome("XDG_CACHE_HOME", cache);

    const QString own = CHalvoEditorApp::InstanceFolder();
    EXPECT_TRUE(own.startsWith(cache)) << own.toStdString();
    EXPECT_TRUE(IsPrivateFolder(own));
    {
        CHalvoEditorApp app({{}, work.filePath(QStringLiteral("settings.ini")), work.filePath(QStringLiteral("recovery"))});
        ASSERT_TRUE(app.InitInstance({QStringLiteral("halvo-editor")}));
        EXPECT_FALSE(QFileInfo::exists(CHalvoEditorApp::InstanceLockPath(shared)));
        EXPECT_TRUE(QFileInfo::exists(CHalvoEditorApp::InstanceLockPath(own)));
        app.ExitInstance(0);
    }

    // A private folder in name only is not taken: another user's, one open
    // to others, a link. The editor then runs without the mark.
    const QByteArray folder = QFile::encodeName(own);
    ASSERT_EQ(::chown(folder.constData(), 65534, 65534), 0);
    EXPECT_TRUE(CHalvoEditorApp::InstanceFolder().isEmpty());
    ASSERT_EQ(::chown(folder.constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0733), 0);
    EXPECT_TRUE(CHalvoEditorApp::InstanceFolder().isEmpty());
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_EQ(::symlink(QFile::encodeName(work.path()).constData(), folder.constData()), 0);
    EXPECT_TRUE(CHalvoEditorApp::InstanceFolder().isEmpty());
}

// A second start sends nothing to a listener that runs as another user.
TEST(InstanceChannel, ASecondStartSendsNothingToAnotherUsersListener)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user";
    test::EnsureApp();
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(CInstanceChannel::SocketPath(folder.path()));
    const pid_t child = ::fork();
    if (child == 0) {
        // Bound here, then listening as "nobody", as another user's editor.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(path.constData(), 0777) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 ||
            ::listen(fd, 1) != 0)
            ::_exit(2);
        const int peer = ::accept(fd, nullptr, nullptr);
        timeval patience{2, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        char byte = 0;
        const bool heard = ::read(peer, &byte, 1) == 1;
        ::send(peer, "K", 1, MSG_NOSIGNAL);
        ::_exit(heard ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    EXPECT_FALSE(CInstanceChannel::HandOver(folder.path(), {QStringLiteral("/home/me/secret.hed")}, 3000));
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the listener heard the file names";
}

} // namespace
} // namespace halvo
