// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/halvo_editor_app.h"

#include "shell/rules/command_ids.h"
#include "shell/first_paint.h"
#include "shell/instance_channel.h"
#include "shell/main_frame.h"
#include "shell/message_service.h"
#include "shell/recovery_dlg.h"
#include "shell/rules/window_placement.h"
#include "tools/tool_registry.h"

#include "model/autosave.h"
#include "model/file_io.h"
#include "model/recovery_store.h"
#include "model/language.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringDecoder>
#include <QSysInfo>
#include <QThread>

namespace halvo {

CHalvoEditorApp::CHalvoEditorApp(Options options) : m_options(std::move(options)) {}

CHalvoEditorApp::~CHalvoEditorApp() = default;

QString CHalvoEditorApp::SettingsKey()
{
    return QStringLiteral("Brennic Halvo Editor");
}

QString CHalvoEditorApp::InstanceLockPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("BRENNIC_EDITOR_OBJ.lock"));
}

QFont CHalvoEditorApp::TitleFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setUnderline(true);
    font.setStyleStrategy(QFont::PreferQuality);
    return font;
}

namespace {

// Whether the lock file names no process of this machine: it is missing,
// empty, unreadable or garbage, or written on another host.
bool NamesNoLocalProcess(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return true;
    return !host.isEmpty() && host != QSysInfo::machineHostName();
}

// Removes a stale lock, or renames it aside when it cannot be removed (a
// folder with something in it).
void RemoveStaleLock(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isDir() ? QDir().rmdir(path) : QFile::remove(path))
        return;
    QFile::rename(path, path + QStringLiteral(".stale-%1").arg(QDateTime::currentMSecsSinceEpoch()));
}

// A settings file larger than this is not the editor's: its own takes a few
// kilobytes.
constexpr qint64 kMaxSettingsBytes = qint64(1) << 20;

// Whether file reads as text: the settings store writes nothing else.
bool IsSettingsText(const QString& file)
{
    QByteArray bytes;
    if (!ReadRegularFile(file, bytes) || bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

// The file of the per-user settings store.
QString DefaultSettingsFile()
{
    return QStringLiteral("%1/%2/%3.conf")
        .arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             CHalvoEditorApp::SettingsKey(), CMainFrame::ApplicationName());
}

} // namespace

QString CHalvoEditorApp::InstanceFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && IsPrivateFolder(runtime))
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    return MakePrivateFolder(
        QDir(cache).filePath(QStringLiteral("halvo-editor/runtime-") + QSysInfo::machineHostName()));
}

bool CHalvoEditorApp::TakeInstanceLock(QLockFile& lock)
{
    // The lock names the process that holds it, and QLockFile takes over the
    // lock of a crashed instance of this machine; its age alone never makes
    // it stale, however long the first instance runs.
    lock.setStaleLockTime(0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return true; // the folder cannot hold a lock: run without the mark
        if (!NamesNoLocalProcess(lock))
            return false; // a live editor
        // An editor that is starting writes its lock just after creating
        // it: an empty lock is stale only when it stays so for a moment.
        QThread::msleep(200);
        if (!NamesNoLocalProcess(lock))
            continue;
        // One process at a time clears a stale lock, and only after looking
        // at it again.
        QLockFile guard(lock.fileName() + QStringLiteral(".rmlock"));
        if (guard.tryLock(0) && NamesNoLocalProcess(lock))
            RemoveStaleLock(lock.fileName());
    }
    // A lock that could not be cleared: run without the mark rather than
    // refuse to start for good.
    return NamesNoLocalProcess(lock);
}

QString CHalvoEditorApp::SetAsideBadSettings(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    bool bad = !IsRegularFile(file) || info.size() > kMaxSettingsBytes;
    if (!bad) {
        // A NUL or bytes that are not UTF-8 are damage the settings reader
        // would pass over.
        bad = !IsSettingsText(file);
    }
    if (!bad) {
        // The panes' layout is checked as well: Qt would crash on a damaged
        // one at every start.
        const QSettings probe(file, QSettings::IniFormat);
        const QByteArray state = probe.value(CMainFrame::StateSettingsKey()).toByteArray();
        bad = probe.status() != QSettings::NoError || (!state.isEmpty() && !FrameStateIsSound(state));
    }
    if (!bad)
        return {};
    const QString aside =
        file + QStringLiteral(".damaged-%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    return QFile::rename(file, aside) ? aside : QString();
}

bool CHalvoEditorApp::InitInstance(const QStringList& arguments)
{
    // One instance per user log-on.
    const QString lockFolder = m_options.lockFolder.isEmpty() ? InstanceFolder() : m_options.lockFolder;
    if (!lockFolder.isEmpty())
        m_lock = std::make_unique<QLockFile>(InstanceLockPath(lockFolder));
    if (m_lock && !TakeInstanceLock(*m_lock)) {
        // Another editor runs: it takes this start's files and comes forward.
        CInstanceChannel::HandOver(lockFolder, CInstanceChannel::FilesOfArguments(arguments));
        return false;
    }

    QCoreApplication::setOrganizationName(SettingsKey());
    QCoreApplication::setApplicationName(CMainFrame::ApplicationName());
    // A damaged or oversized settings file would slow the start or fail it:
    // it is set aside and the defaults are used.
    SetAsideBadSettings(m_options.settingsFile.isEmpty() ? DefaultSettingsFile() : m_options.settingsFile);
    if (m_options.settingsFile.isEmpty())
        m_settings = std::make_unique<QSettings>(SettingsKey(), CMainFrame::ApplicationName());
    else
        m_settings = std::make_unique<QSettings>(m_options.settingsFile, QSettings::IniFormat);

    // The language kept in the settings, else the system's; before the
    // first window so that it is built in it.
    ApplyUiLanguage(CMainFrame::StoredLanguage(*m_settings));

    m_tools = std::make_unique<CToolRegistry>();
    m_frame = std::make_unique<CMainFrame>(this, m_settings.get(), m_tools.get());
    m_frame->RestoreFrameState(*m_settings);

    // Recovery copies of unsaved layouts, in a private folder of this user.
    // Its folder and the autosave are set up once the window is on screen:
    // the first frame does not wait for the disk.
    m_recovery = std::make_unique<CRecoveryStore>(m_options.recoveryFolder.isEmpty() ? DefaultRecoveryFolder()
                                                                                     : m_options.recoveryFolder);
    m_frame->show();
    m_frame->InitBaseFolder();
    AfterFirstPaint(m_frame.get(), [this] {
        StartAutosave();
        OfferRecovery();
    });

    // Files from the desktop: those of this start, then those that later
    // starts hand over.
    m_channel = std::make_unique<CInstanceChannel>();
    QObject::connect(m_channel.get(), &CInstanceChannel::filesHandedOver, m_frame.get(),
                     [this](const QStringList& files) {
                         BringWindowForward(m_frame.get());
                         OpenFiles(files);
                     });
    // A second start waits for the socket, so it can come after the window.
    if (m_lock && m_lock->isLocked())
        AfterFirstPaint(m_frame.get(), [channel = m_channel.get(), lockFolder] { channel->Listen(lockFolder); });
    OpenFiles(CInstanceChannel::FilesOfArguments(arguments));
    return true;
}

void CHalvoEditorApp::OpenFiles(const QStringList& files)
{
    for (const QString& file : files)
        m_frame->OpenLayout(QFileInfo(file).absoluteFilePath());
}

void CHalvoEditorApp::StartAutosave()
{
    if (!m_recovery || !m_frame || m_autosaveStarted)
        return;
    m_autosaveStarted = true;
    // Without a copy the user is told so, in the status bar, rather than
    // finding out after a crash.
    CMainFrame* frame = m_frame.get();
    auto tell = [frame](const QString& text) { frame->statusBar()->showMessage(text, 30000); };
    const AutosaveTiming timing = AutosaveTimingOf(*m_settings);
    if (!timing.enabled)
        return;
    if (const FileResult opened = m_recovery->Open(); !opened) {
        tell(QCoreApplication::translate("Recovery", "回復データを保存できません: %1").arg(opened.message));
        return;
    }
    m_autosave = std::make_unique<CAutosave>(*m_recovery, timing);
    QObject::connect(m_autosave.get(), &CAutosave::copyWritten, frame,
                     [tell](const QString& path, const FileResult& result) {
                         if (!result)
                             tell(QCoreApplication::translate("Recovery", "%1 の回復データを保存できませんでした: %2")
                                      .arg(QFileInfo(path).fileName(), result.reason));
                     });
    // The layouts opened before it (those named at the start) are followed
    // from now on.
    m_frame->SetAutosave(m_autosave.get());
}

void CHalvoEditorApp::OfferRecovery()
{
    StartAutosave();
    if (!m_recovery || !m_frame || m_recoveryOffered)
        return;
    m_recoveryOffered = true;
    std::vector<RecoveryEntry> entries = m_recovery->FindLeftovers();
    if (!entries.empty()) {
        CRecoveryDlg dialog(
            std::move(entries), [this](const RecoveryEntry& e) { return Recover(e); },
            [this](const RecoveryEntry& e) { return m_recovery->Discard(e).reason; }, m_frame.get());
        CMessageService::RunModal(dialog);
    }
    m_recovery->ReleaseLeftovers();
}

QString CHalvoEditorApp::Recover(const RecoveryEntry& entry)
{
    QString error;
    CHalvoEditorDoc* doc = m_frame->OpenRecoveredLayout(entry.copyPath, entry.originalPath, &error);
    if (!doc)
        return error;
    // The copy becomes this editor's: its next autosave replaces it, a save
    // or a clean exit removes it. Without the autosave it stays where it is
    // and is offered again.
    if (m_autosave)
        m_recovery->Adopt(entry);
    return {};
}

int CHalvoEditorApp::ExitInstance(int loopResult)
{
    m_channel.reset();
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
    m_lock.reset();
    if (m_frame && m_settings) {
        m_frame->SaveFrameState(*m_settings);
        m_settings->sync();
    }
    if (m_autosave)
        m_autosave->Shutdown();
    m_frame.reset();
    m_autosave.reset();
    m_recovery.reset();
    return loopResult;
}

bool CHalvoEditorApp::OnCommand(int id)
{
    // The standard new and open commands do nothing: layouts are created and
    // opened through the ribbon's layout commands only.
    return id == ID_FILE_NEW || id == ID_FILE_OPEN;
}

} // namespace halvo
