// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/rules/app_commands.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;
class QSettings;

namespace halvo {

class CAutosave;
class CInstanceChannel;
class CRecoveryStore;
struct RecoveryEntry;
class CMainFrame;
class CToolRegistry;

// The application object: one running instance per user log-on, the per-user
// settings, the main frame, and what exit releases. It is also the last
// object of the command route, where the standard new and open commands (the
// frame's Ctrl+N and Ctrl+O) end and do nothing.
class CHalvoEditorApp : public CCommandTarget {
public:
    // Where the instance lock and the settings live; empty values take the
    // defaults (the user's runtime folder; the per-user settings store).
    struct Options {
        QString lockFolder;
        QString settingsFile;   // an INI file instead of the per-user store
        QString recoveryFolder; // instead of the application data folder's "recovery"
    };

    explicit CHalvoEditorApp(Options options = {});
    ~CHalvoEditorApp() override;
    CHalvoEditorApp(const CHalvoEditorApp&) = delete;
    CHalvoEditorApp& operator=(const CHalvoEditorApp&) = delete;

    // Start-up. False when the program is to end without a message loop: a
    // second instance, or a frame that could not be made. The files named in
    // the arguments are opened as "開く" opens them; a second instance hands
    // them to the running one instead, which opens them and comes forward.
    bool InitInstance(const QStringList& arguments);
    // Exit: releases the instance lock and stores the frame's state. Returns
    // the program's exit code.
    int ExitInstance(int loopResult);

    CMainFrame* mainFrame() const { return m_frame.get(); }
    // Null when recovery copies cannot be written (or are turned off), and
    // until StartAutosave has run.
    CAutosave* autosave() const { return m_autosave.get(); }
    CRecoveryStore* recoveryStore() const { return m_recovery.get(); }
    // Opens this session's folder of recovery copies and starts the
    // autosave (or tells in the status bar why there is none); it follows
    // the layouts open already. Run once the window is first painted, before
    // OfferRecovery (which runs it too); only the first call counts.
    void StartAutosave();
    // "ドキュメントの回復", when an editor that did not exit cleanly left
    // copies; run once the window is first painted (and only once).
    void OfferRecovery();
    QSettings* settings() const { return m_settings.get(); }

    // The dialogs' title font: bold, underlined "Tahoma", 19 pixels.
    static QFont TitleFont();
    // The settings organisation and application name.
    static QString SettingsKey();
    // The lock that marks a running instance, in the given folder.
    static QString InstanceLockPath(const QString& folder);
    // The folder of the instance lock and the hand-over socket: the user's
    // runtime folder when it is private (Qt's own fallback included), else
    // a private folder of the user's own below the cache folder, one per
    // machine ("halvo-editor/runtime-<host>", made 0700 and checked: owned
    // by the user, no rights for anyone else, not a link). Never the shared
    // temporary folder, where another user could plant a lock or a socket.
    // Empty when there is no such folder: the editor then runs without the
    // mark.
    static QString InstanceFolder();
    // Takes the instance lock. False only when a live editor of this machine
    // holds it; an empty, unreadable or foreign lock, or one whose process is
    // gone, is taken over as stale. A folder that cannot hold a lock lets the
    // editor run without it.
    static bool TakeInstanceLock(QLockFile& lock);
    // Sets aside (renames) a settings file that is too large, not a
    // readable settings file or holds a damaged layout of the panes, so that
    // the editor starts with the defaults.
    // Returns the name it was given, or an empty string when it was kept.
    static QString SetAsideBadSettings(const QString& file);

    bool OnUpdateCommand(CCmdUI& ui) override { return UpdateAppCommand(ui); }
    bool OnCommand(int id) override;

private:
    Options m_options;
    void OpenFiles(const QStringList& files);
    QString Recover(const RecoveryEntry& entry);

    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<CInstanceChannel> m_channel;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<CRecoveryStore> m_recovery;
    std::unique_ptr<CAutosave> m_autosave;
    bool m_autosaveStarted = false;
    bool m_recoveryOffered = false;
    std::unique_ptr<CToolRegistry> m_tools;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace halvo
