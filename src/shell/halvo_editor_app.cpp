#include "shell/halvo_editor_app.h"

#include "shell/command_ids.h"
#include "shell/first_paint.h"
#include "shell/instance_channel.h"
#include "shell/main_frame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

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

bool CHalvoEditorApp::InitInstance(const QStringList& arguments)
{
    // One instance per user log-on. The lock names the process that holds
    // it, so the lock of a crashed instance is taken over; its age alone
    // never makes it stale, however long the first instance runs.
    QString lockFolder = m_options.lockFolder;
    if (lockFolder.isEmpty())
        lockFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (lockFolder.isEmpty())
        lockFolder = QDir::tempPath();
    m_lock = std::make_unique<QLockFile>(InstanceLockPath(lockFolder));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            CInstanceChannel::HandOver(lockFolder, CInstanceChannel::FilesOfArguments(arguments));
            return false;
        }
        // The folder cannot hold a lock: run without the mark rather than
        // refuse to start.
    }

    QCoreApplication::setOrganizationName(SettingsKey());
    QCoreApplication::setApplicationName(CMainFrame::ApplicationName());
    if (m_options.settingsFile.isEmpty())
        m_settings = std::make_unique<QSettings>(SettingsKey(), CMainFrame::ApplicationName());
    else
        m_settings = std::make_unique<QSettings>(m_options.settingsFile, QSettings::IniFormat);

    m_frame = std::make_unique<CMainFrame>(this, m_settings.get());
    m_frame->RestoreFrameState(*m_settings);

    m_frame->show();
    m_frame->InitBaseFolder();

    // Files from the desktop: those of this start, then those that later
    // starts hand over.
    m_channel = std::make_unique<CInstanceChannel>();
    QObject::connect(m_channel.get(), &CInstanceChannel::filesHandedOver, m_frame.get(),
                     [this](const QStringList& files) {
                         BringWindowForward(m_frame.get());
                         OpenFiles(files);
                     });
    // A second start waits for the socket, so it can come after the window.
    if (m_lock->isLocked())
        AfterFirstPaint(m_frame.get(), [channel = m_channel.get(), lockFolder] { channel->Listen(lockFolder); });
    OpenFiles(CInstanceChannel::FilesOfArguments(arguments));
    return true;
}

void CHalvoEditorApp::OpenFiles(const QStringList& files)
{
    for (const QString& file : files)
        m_frame->OpenLayout(QFileInfo(file).absoluteFilePath());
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
    m_frame.reset();
    return loopResult;
}

bool CHalvoEditorApp::OnCommand(int id)
{
    // The standard new and open commands do nothing: layouts are created and
    // opened through the ribbon's layout commands only.
    return id == ID_FILE_NEW || id == ID_FILE_OPEN;
}

} // namespace halvo
