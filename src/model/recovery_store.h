// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recovery folder: copies of layouts with unsaved changes, written by
// the editor's autosave and offered again after an editor ended without
// exiting cleanly (a crash, a kill, a power cut).
//
//   <root>/                          private folder (0700, the user's, no link)
//     s-<pid>-<time>-<random>/       one running editor's session, 0700
//       owner.lock                   held while that editor runs
//       <entry>/                     one layout, named after its original path
//         entry.json                 what the copy is (RecoveryEntry), written last
//         <generation>/<file>.hed    the layout copy, named as the original
//         <generation>/<file>.design.json   its design data, when it has some
//
// Every file is written atomically, and entry.json names the generation it
// belongs to: a copy is replaced by writing a new generation beside the old
// one and then entry.json, so that a kill at any moment leaves a complete
// copy (old or new). A session whose lock is stale belongs to an editor that
// did not exit cleanly; a clean exit removes its session folder.
//
// Caps on what is read back: at most kMaxRecoverySessions session folders
// and kMaxRecoveryEntries entries in all are looked at (the rest stay on the
// disk, unread); entry.json is at most kMaxRecoveryMetaBytes; a layout copy
// or design-data copy larger than kMaxRecoveryCopyBytes is damaged.

#include "model/file_io.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace halvo {

constexpr int kMaxRecoverySessions = 64;
constexpr int kMaxRecoveryEntries = 64;
constexpr qint64 kMaxRecoveryMetaBytes = qint64(64) << 10;
constexpr qint64 kMaxRecoveryCopyBytes = qint64(1) << 30;

// Creates path (0700) when it is missing, then checks it: a folder, not a
// symbolic link, owned by this user and open to nobody else. A folder of the
// user's own with a wider mode is narrowed to 0700. Anything else is refused:
// another user could read or plant copies there.
FileResult PreparePrivateFolder(const QString& path);

// "<the application's data folder>/recovery" (QStandardPaths::AppDataLocation).
QString DefaultRecoveryFolder();

// What the autosave writes for one layout: taken on the GUI thread, written
// on a worker.
struct RecoverySnapshot {
    QString originalPath; // the user's layout file, never written here
    QString layoutName;
    QString backgroundPath; // the background copy the layout refers to
    QByteArray layout;      // the layout file's bytes
    QByteArray designData;  // the design-data file's bytes; empty for none
};

// One recovery copy as read back from the folder.
struct RecoveryEntry {
    QString folder; // the entry's folder
    QString originalPath;
    QString layoutName;
    QString backgroundPath;
    QDateTime originalSaved; // when the original was last saved; invalid when unknown
    QDateTime written;       // when the copy was written
    qint64 pid = 0;          // the editor that wrote it
    QString host;
    QString session;
    QString copyPath;   // the layout copy (a layout file like any other)
    QString designPath; // its design data, or empty
    // The original was saved again after the copy was taken (another
    // editor, another machine): recovering it would undo that save.
    bool originalChanged = false;
    bool damaged = false;
    QString problem; // why it is damaged, for users
};

// Reads an entry folder: its entry.json and a check of the copies it names
// (size and checksum). Never fails: a damaged entry comes back with
// damaged set and whatever could be read.
RecoveryEntry ReadRecoveryEntry(const QString& folder);

class CRecoveryStore {
public:
    explicit CRecoveryStore(QString root);
    ~CRecoveryStore();
    CRecoveryStore(const CRecoveryStore&) = delete;
    CRecoveryStore& operator=(const CRecoveryStore&) = delete;

    // Prepares the root and this editor's session folder, and takes the
    // session's lock. Nothing is written without it.
    FileResult Open();
    bool isOpen() const { return !m_session.isEmpty(); }
    const QString& root() const { return m_root; }
    const QString& sessionFolder() const { return m_session; }

    // The folder of an original's entry in this session.
    QString EntryFolder(const QString& originalPath) const;

    // Writes (or replaces) this session's copy of a layout. Refused when the
    // copy would land on the original itself. May run on a worker thread
    // (one at a time), while the GUI thread reads other sessions.
    FileResult Write(const RecoverySnapshot& snapshot);
    // Removes this session's copy of an original (saved, closed or clean).
    void Remove(const QString& originalPath);
    // A clean exit: removes this session's copies and folder, then its lock.
    void Close();

    // The copies left by editors that did not exit cleanly (their session
    // lock is stale), oldest session first. Their sessions stay locked by
    // this store until ReleaseLeftovers, so that no other editor offers them
    // at the same time. Sessions that hold nothing are removed.
    std::vector<RecoveryEntry> FindLeftovers();
    // Removes a left-over copy.
    FileResult Discard(const RecoveryEntry& entry);
    // Moves a left-over copy into this session: it is then this editor's
    // copy of the layout (replaced by its next autosave, removed by its save
    // or clean exit). Returns the entry at its new place.
    std::optional<RecoveryEntry> Adopt(const RecoveryEntry& entry, QString* error = nullptr);
    // Lets go of the left-over sessions; those left empty are removed.
    void ReleaseLeftovers();

private:
    QString m_root;
    QString m_session;
    std::unique_ptr<QLockFile> m_lock;
    struct Leftover;
    std::vector<std::unique_ptr<Leftover>> m_leftovers;
};

} // namespace halvo
