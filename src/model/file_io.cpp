#include "file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace halvo {

namespace {

// Why a path that exists is not a file that can be read or replaced.
QString NotRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダーです。ファイルを指定して下さい。");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプです。通常のファイルを指定して下さい。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイスです。通常のファイルを指定して下さい。");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットです。通常のファイルを指定して下さい。");
    return QStringLiteral("通常のファイルではありません。");
}

// A failure whose message is sentence (with %1 for the path and %2 for the
// reason); the reason is the error number's unless one is given.
FileResult Failure(const char16_t* sentence, const QString& path, int errorCode, QString reason)
{
    FileResult r;
    r.errorCode = errorCode;
    r.reason = reason.isEmpty() ? FileErrorReason(errorCode) : std::move(reason);
    r.message = QString::fromUtf16(sentence).arg(path, r.reason);
    return r;
}

FileResult ReadFailure(const QString& path, int errorCode, QString reason = {})
{
    return Failure(u"%1 を読み込めませんでした。%2", path, errorCode, std::move(reason));
}

FileResult WriteFailure(const QString& path, int errorCode, QString reason = {})
{
    return Failure(u"%1 に書き込めませんでした。%2", path, errorCode, std::move(reason));
}

// Reads fd to its end into bytes; sizeHint is where the buffer starts.
int ReadToEnd(int fd, qint64 sizeHint, QByteArray& bytes)
{
    constexpr qsizetype kStep = qsizetype(1) << 16;
    bytes.clear();
    bytes.resize(qsizetype(std::max<qint64>(sizeHint, 0)) + kStep);
    qsizetype used = 0;
    for (;;) {
        if (bytes.size() - used < kStep)
            bytes.resize(bytes.size() + std::max(kStep, bytes.size() / 2));
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            bytes.clear();
            return e;
        }
        if (n == 0)
            break;
        used += n;
    }
    bytes.truncate(used);
    return 0;
}

// Writes all of bytes to fd; 0 or the error number.
int WriteAll(int fd, QByteArrayView bytes)
{
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

QByteArray FolderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : file.left(slash);
}

QString ForeignLinkReason()
{
    return QString::fromUtf16(u"他のユーザーが共有フォルダーに置いたシンボリックリンクです。その先のファイルは置き換えません。");
}

// Follows the symbolic links of path in place, as the kernel would with
// fs.protected_symlinks: a link in a sticky folder that anybody may write
// to (the shared temporary folder) is followed only when it belongs to the
// user who follows it or to the folder's owner. False for such a link of
// somebody else, which another user may have planted to have a file of
// this user's replaced. A link whose target is missing is itself replaced
// by the new file, as before; a loop is left to the system to report.
bool ResolveLinks(QByteArray& path)
{
    const QByteArray named = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link;
        if (::lstat(path.constData(), &link) != 0) {
            path = named;
            return true;
        }
        if (!S_ISLNK(link.st_mode))
            return true;
        const QByteArray folder = FolderOf(path);
        struct stat dir;
        if (::stat(folder.constData(), &dir) == 0 && (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH) &&
            link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            return false;
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size())
            return true;
        target.truncate(n);
        path = target.startsWith('/') ? target : folder + '/' + target;
    }
    return true;
}

// The age after which a temporary file of ours that no writer holds is
// taken for one left by a killed write.
constexpr int kStaleTemporarySeconds = 60;

// Removes the temporaries that killed writes left in folder: files of this
// user named as AtomicFile names them (".<name>.tmp-<tag>"), unchanged for
// kStaleTemporarySeconds and locked by no writer.
void RemoveStaleTemporaries(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const qsizetype tag = name.lastIndexOf(".tmp-");
        if (!name.startsWith('.') || tag <= 1 || tag + 5 >= name.size())
            continue;
        bool plain = true;
        for (qsizetype i = tag + 5; i < name.size() && plain; ++i)
            plain = (name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'z');
        if (!plain)
            continue;
        const QByteArray path = folder + '/' + name;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > kStaleTemporarySeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

QString FileErrorReason(int errorCode)
{
    switch (errorCode) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスする権限がありません。");
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません。");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダーではないものがあります。");
    case EISDIR:
        return QStringLiteral("フォルダーです。ファイルを指定して下さい。");
    case EROFS:
        return QStringLiteral("読み取り専用の場所です。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case EIO:
        return QStringLiteral("ディスクの読み書き中にエラーが起きました。");
    case ENOMEM:
        return QStringLiteral("メモリが足りません。");
    case ELOOP:
        return QStringLiteral("シンボリックリンクの参照が多すぎます。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です。");
    default:
        return QStringLiteral("予期しないエラーが起きました (エラー番号 %1)。").arg(errorCode);
    }
}

namespace {

// A NUL would end the name the system sees early, naming another file.
bool IsUsablePath(const QString& path) { return !path.isEmpty() && !path.contains(QChar(0)); }

const QString& UnusablePathReason()
{
    static const QString reason = QStringLiteral("ファイル名に使えない文字が含まれています。");
    return reason;
}

} // namespace

bool IsRegularFile(const QString& path)
{
    struct stat st;
    return IsUsablePath(path) && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

FileResult ReadRegularFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (path.isEmpty())
        return ReadFailure(path, ENOENT);
    if (!IsUsablePath(path))
        return ReadFailure(path, 0, UnusablePathReason());
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return ReadFailure(path, errno);
    if (!S_ISREG(st.st_mode))
        return ReadFailure(path, 0, NotRegularReason(st.st_mode));
    // Without blocking, in case the path was replaced by a pipe since.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ReadFailure(path, errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadFailure(path, 0, NotRegularReason(st.st_mode));
    }
    const int e = ReadToEnd(fd, st.st_size, bytes);
    ::close(fd);
    return e ? ReadFailure(path, e) : FileResult{};
}

FileResult ReadStandardInput(QByteArray& bytes)
{
    const int e = ReadToEnd(STDIN_FILENO, 0, bytes);
    return e ? ReadFailure(QStringLiteral("標準入力"), e) : FileResult{};
}

// ---- AtomicFile ---------------------------------------------------------------

AtomicFile::AtomicFile(QString path) : m_path(std::move(path)) {}

AtomicFile::~AtomicFile() { Cancel(); }

FileResult AtomicFile::Failed(int errorCode)
{
    Cancel();
    return WriteFailure(m_path, errorCode);
}

FileResult AtomicFile::Open()
{
    Cancel();
    if (m_path.isEmpty())
        return WriteFailure(m_path, ENOENT);
    if (!IsUsablePath(m_path))
        return WriteFailure(m_path, 0, UnusablePathReason());
    // A symbolic link is replaced at the file it names, but only a link the
    // kernel itself would follow: the program resolves it here, so the
    // kernel's protection of shared folders would not stop it.
    m_target = QFile::encodeName(m_path);
    if (!ResolveLinks(m_target))
        return WriteFailure(m_path, 0, ForeignLinkReason());
    struct stat st;
    const bool exists = ::stat(m_target.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return WriteFailure(m_path, 0, NotRegularReason(st.st_mode));
    // A file the user made read-only is not replaced behind their back.
    if (exists && ::access(m_target.constData(), W_OK) != 0)
        return WriteFailure(m_path, errno);

    const QByteArray folder = FolderOf(m_target);
    const QByteArray base = m_target.mid(m_target.lastIndexOf('/') + 1);
    RemoveStaleTemporaries(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint64 tag = QRandomGenerator::global()->generate64();
        m_temp = folder + '/' + '.' + base.left(200) + ".tmp-" + QByteArray::number(tag, 36);
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int e = errno;
        m_temp.clear();
        return Failed(e);
    }
    // Held while the temporary lives: a cleaner of stale ones leaves it.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    if (exists) {
        // The group where the user may give it (a member of it, or root);
        // the owner changes to the user who writes, and a hard link to the
        // old file keeps the old contents.
        if (st.st_gid != ::getegid()) {
            const int kept = ::fchown(m_fd, uid_t(-1), st.st_gid);
            (void)kept; // not a member of the group: the user's own
        }
        if (::fchmod(m_fd, st.st_mode & 07777) != 0)
            return Failed(errno);
    }
    return {};
}

FileResult AtomicFile::Write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return WriteFailure(m_path, EBADF);
    if (const int e = WriteAll(m_fd, bytes))
        return Failed(e);
#ifdef __linux__
    // The disk starts on what is written so far, so that a file written in
    // pieces is mostly there by the time Finish waits for it.
    ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return {};
}

FileResult AtomicFile::Finish()
{
    if (m_fd < 0)
        return WriteFailure(m_path, EBADF);
    // The data reaches the disk before the rename makes it the file, so a
    // crash of the system cannot leave an empty file under the old name.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        return Failed(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return Failed(errno);
    m_finished = true;
    return {};
}

FileResult AtomicFile::Prepare(QByteArrayView bytes)
{
    FileResult r = Open();
    if (r)
        r = Write(bytes);
    if (r)
        r = Finish();
    return r;
}

FileResult AtomicFile::Commit()
{
    if (!m_finished) {
        if (FileResult r = Finish(); !r)
            return r;
    }
    if (::rename(m_temp.constData(), m_target.constData()) != 0)
        return Failed(errno);
    m_temp.clear();
    m_finished = false;
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(FolderOf(m_target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

void AtomicFile::Cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
    }
    m_finished = false;
}

FileResult WriteFileAtomically(const QString& path, QByteArrayView bytes)
{
    AtomicFile file(path);
    FileResult r = file.Prepare(bytes);
    if (r)
        r = file.Commit();
    return r;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const FileResult r = WriteFileAtomically(path, QByteArrayView(bytes));
    if (!r && error)
        *error = r.message;
    return r.ok();
}

bool IsPrivateFolder(const QString& path)
{
    if (!IsUsablePath(path))
        return false;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString MakePrivateFolder(const QString& path)
{
    if (!IsUsablePath(path))
        return {};
    const QByteArray name = QFile::encodeName(path);
    const QByteArray parent = FolderOf(name);
    if (!parent.isEmpty() && ::access(parent.constData(), F_OK) != 0) {
        // The parents as the user's own usual folders are made.
        if (!QDir().mkpath(QFile::decodeName(parent)))
            return {};
    }
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(path) ? path : QString();
}

} // namespace halvo
