#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace halvo {

// The outcome of reading or writing a file. reason says why it failed, in
// Japanese, for users ("ディスクの空き容量が足りません。"); message is the whole
// sentence with the path. Both are empty on success.
struct FileResult {
    int errorCode = 0; // the system's error number, 0 when the cause is not one
    QString reason;
    QString message;
    bool ok() const { return reason.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// The cause of a failed file operation as users are told it.
QString FileErrorReason(int errorCode);

// ---- reading ----------------------------------------------------------------

// Reads a regular file to its end, whatever size the system reports for it.
// Anything else (a folder, a named pipe, a device, a socket) is refused at
// once, before anything is opened, so that no read blocks or runs forever.
FileResult ReadRegularFile(const QString& path, QByteArray& bytes);
// Reads standard input to its end (the command-line tool's "-").
FileResult ReadStandardInput(QByteArray& bytes);
// Whether path names a regular file (after symbolic links), without opening it.
bool IsRegularFile(const QString& path);

// ---- writing ----------------------------------------------------------------

// A file written beside its target and put in its place only when complete:
// the bytes go to a new temporary file in the target's folder, are flushed to
// the disk by Finish, and replace the target by a rename in Commit. A failure
// or a kill at any point leaves the previous target as it was. An existing
// target keeps its permissions and, where the user may give it, its group
// (the owner becomes the user who writes; a hard link to the old file keeps
// the old contents). A symbolic link is followed as the kernel follows one
// with fs.protected_symlinks: in a sticky folder that anybody may write to,
// only a link of the user or of the folder's owner. A temporary file not
// committed is removed by the destructor; those that killed writes left in
// the folder (unchanged for a minute, held by no writer) are removed when
// the next one is opened.
class AtomicFile {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    FileResult Open();
    FileResult Write(QByteArrayView bytes);
    // Flushes and closes the temporary file; the target is not touched yet.
    FileResult Finish();
    // Open, Write of all of bytes and Finish, stopping at the first failure.
    FileResult Prepare(QByteArrayView bytes);
    // Replaces the target with the finished temporary file.
    FileResult Commit();
    // Removes the temporary file.
    void Cancel();

    const QString& path() const { return m_path; }

private:
    FileResult Failed(int errorCode);

    QString m_path;      // as given, for messages
    QByteArray m_target; // the file that is replaced, encoded for the system
    QByteArray m_temp;
    int m_fd = -1;
    bool m_finished = false;
};

// Writes bytes to path through an AtomicFile. Every file the programs write
// goes through here or through AtomicFile.
FileResult WriteFileAtomically(const QString& path, QByteArrayView bytes);
// The same, for callers that only need the sentence: false and the message
// in *error on failure.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// ---- folders ----------------------------------------------------------------

// Whether path is a folder of this user's own that nobody else may enter or
// change: a real folder (not a symbolic link), owned by the user, with no
// rights for the group or others.
bool IsPrivateFolder(const QString& path);
// Makes path (its parents as needed) a private folder, created with mode
// 0700; returns path when it is one afterwards, an empty string otherwise.
// An existing folder is taken only as it is: one that another user could
// have written into is never made private after the fact.
QString MakePrivateFolder(const QString& path);

} // namespace halvo
