#include "model/recovery_store.h"

#include "model/design_data.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvo {

namespace {

const QString kFormat = QStringLiteral("halvo-recovery");
constexpr int kVersion = 1;
const QString kMetaFile = QStringLiteral("entry.json");
const QString kOwnerLock = QStringLiteral("owner.lock");
const QString kSessionPrefix = QStringLiteral("s-");

FileResult Failure(const QString& reason, const QString& path, int errorCode = 0)
{
    FileResult r;
    r.errorCode = errorCode;
    r.reason = reason;
    r.message = QStringLiteral("%1\n%2").arg(reason, QDir::toNativeSeparators(path));
    return r;
}

QString Sha256Hex(QByteArrayView bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A file name that names a file inside one folder.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

// lstat: the entry itself, never what a link points to.
bool LStat(const QString& path, struct stat& st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The numbered generation folders of an entry.
std::vector<qint64> Generations(const QString& entryFolder)
{
    std::vector<qint64> found;
    const QStringList names = QDir(entryFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        bool ok = false;
        const qint64 g = name.toLongLong(&ok);
        if (ok && g > 0 && QString::number(g) == name)
            found.push_back(g);
    }
    return found;
}

// Why a copy does not hold what its entry says, or empty when it does.
QString CheckCopy(const QString& path, qint64 expectedBytes, const QString& expectedSha)
{
    struct stat st {};
    if (!LStat(path, st))
        return QCoreApplication::translate("Recovery", "回復データのファイルがありません。");
    if (!S_ISREG(st.st_mode))
        return QCoreApplication::translate("Recovery", "回復データが通常のファイルではありません。");
    if (st.st_size > kMaxRecoveryCopyBytes)
        return QCoreApplication::translate("Recovery", "回復データが大きすぎます。");
    if (st.st_size != expectedBytes)
        return QCoreApplication::translate("Recovery", "回復データが途中で切れています。");
    QByteArray bytes;
    if (!ReadRegularFile(path, bytes))
        return QCoreApplication::translate("Recovery", "回復データを読めません。");
    if (bytes.size() != expectedBytes || Sha256Hex(bytes) != expectedSha)
        return QCoreApplication::translate("Recovery", "回復データが壊れています。");
    return {};
}

QString IsoTime(const QDateTime& t)
{
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime ParseTime(const QJsonValue& v)
{
    QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    return t.isValid() ? t.toLocalTime() : QDateTime();
}

// Sub-folders (not links) of a folder, by name.
QStringList SubFolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

bool IsInside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + u'/');
}

} // namespace

FileResult PreparePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return Failure(FileErrorReason(errno), path, errno);
    // Looked at through a descriptor opened without following a link, so
    // that what is checked is what is narrowed.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (LStat(path, st) && S_ISLNK(st.st_mode))
            return Failure(QCoreApplication::translate("Recovery", "フォルダがシンボリックリンクです。"), path);
        if (err == ENOTDIR)
            return Failure(QCoreApplication::translate("Recovery", "フォルダではありません。"), path);
        return Failure(FileErrorReason(err), path, err);
    }
    struct stat st {};
    FileResult result;
    if (::fstat(fd, &st) != 0) {
        result = Failure(FileErrorReason(errno), path, errno);
    } else if (st.st_uid != ::geteuid()) {
        result = Failure(QCoreApplication::translate("Recovery", "フォルダが他のユーザーのものです。"), path);
    } else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        result = Failure(FileErrorReason(errno), path, errno);
    }
    ::close(fd);
    return result;
}

QString DefaultRecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

RecoveryEntry ReadRecoveryEntry(const QString& folder)
{
    RecoveryEntry e;
    e.folder = folder;
    auto damaged = [&e](const QString& why) {
        e.damaged = true;
        e.problem = why;
        return e;
    };
    const QString metaPath = folder + u'/' + kMetaFile;
    struct stat st {};
    if (!LStat(metaPath, st) || !S_ISREG(st.st_mode))
        return damaged(QCoreApplication::translate("Recovery", "回復情報がありません。"));
    if (st.st_size > kMaxRecoveryMetaBytes)
        return damaged(QCoreApplication::translate("Recovery", "回復情報が大きすぎます。"));
    QByteArray bytes;
    if (!ReadRegularFile(metaPath, bytes))
        return damaged(QCoreApplication::translate("Recovery", "回復情報を読めません。"));
    QJsonParseError parse{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parse);
    const QJsonObject o = json.object();
    if (parse.error != QJsonParseError::NoError || !json.isObject() || o.value(u"format").toString() != kFormat)
        return damaged(QCoreApplication::translate("Recovery", "回復情報が壊れています。"));
    e.originalPath = o.value(u"original").toString();
    e.layoutName = o.value(u"name").toString();
    e.backgroundPath = o.value(u"background").toString();
    e.originalSaved = ParseTime(o.value(u"originalSaved"));
    e.written = ParseTime(o.value(u"written"));
    e.pid = qint64(o.value(u"pid").toDouble());
    e.host = o.value(u"host").toString();
    e.session = o.value(u"session").toString();
    const QDateTime now = QFileInfo(e.originalPath).lastModified();
    e.originalChanged = now.isValid() && e.originalSaved.isValid() &&
                        now.toMSecsSinceEpoch() != e.originalSaved.toMSecsSinceEpoch();
    if (o.value(u"version").toInt() != kVersion)
        return damaged(QCoreApplication::translate("Recovery", "この版のエディタでは読めない回復情報です。"));
    const qint64 generation = qint64(o.value(u"generation").toDouble());
    const QString fileName = QFileInfo(e.originalPath).fileName();
    if (generation <= 0 || !IsPlainFileName(fileName) || QDir::isRelativePath(e.originalPath))
        return damaged(QCoreApplication::translate("Recovery", "回復情報が壊れています。"));
    e.copyPath = QStringLiteral("%1/%2/%3").arg(folder).arg(generation).arg(fileName);
    if (QString why = CheckCopy(e.copyPath, qint64(o.value(u"layoutBytes").toDouble(-1)),
                                o.value(u"layoutSha256").toString());
        !why.isEmpty())
        return damaged(why);
    if (o.contains(u"designSha256")) {
        e.designPath = DesignDataPath(e.copyPath);
        if (QString why = CheckCopy(e.designPath, qint64(o.value(u"designBytes").toDouble(-1)),
                                    o.value(u"designSha256").toString());
            !why.isEmpty())
            return damaged(why);
    }
    return e;
}

// ---- the store ----------------------------------------------------------

struct CRecoveryStore::Leftover {
    QString folder;
    std::unique_ptr<QLockFile> lock;
};

CRecoveryStore::CRecoveryStore(QString root) : m_root(QDir::cleanPath(std::move(root))) {}

CRecoveryStore::~CRecoveryStore()
{
    ReleaseLeftovers();
}

FileResult CRecoveryStore::Open()
{
    if (isOpen())
        return {};
    if (FileResult r = PreparePrivateFolder(m_root); !r)
        return r;
    const QString name = QStringLiteral("%1%2-%3-%4")
                             .arg(kSessionPrefix)
                             .arg(QDateTime::currentMSecsSinceEpoch(), 12, 16, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString session = m_root + u'/' + name;
    if (FileResult r = PreparePrivateFolder(session); !r)
        return r;
    auto lock = std::make_unique<QLockFile>(session + u'/' + kOwnerLock);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        QDir(session).removeRecursively();
        return Failure(QCoreApplication::translate("Recovery", "回復用フォルダをロックできません。"), session);
    }
    m_lock = std::move(lock);
    m_session = session;
    return {};
}

QString CRecoveryStore::EntryFolder(const QString& originalPath) const
{
    const QString id = Sha256Hex(QDir::cleanPath(originalPath).toUtf8()).left(32);
    return m_session + u'/' + id;
}

FileResult CRecoveryStore::Write(const RecoverySnapshot& s)
{
    if (!isOpen())
        return Failure(QCoreApplication::translate("Recovery", "回復用フォルダを使えません。"), m_root);
    const QString fileName = QFileInfo(s.originalPath).fileName();
    if (!IsPlainFileName(fileName) || QDir::isRelativePath(s.originalPath))
        return Failure(QCoreApplication::translate("Recovery", "レイアウトファイルの名前が正しくありません。"),
                       s.originalPath);
    const QString entry = EntryFolder(s.originalPath);
    if (FileResult r = PreparePrivateFolder(entry); !r)
        return r;
    const std::vector<qint64> old = Generations(entry);
    const qint64 generation = old.empty() ? 1 : *std::max_element(old.begin(), old.end()) + 1;
    const QString genFolder = QStringLiteral("%1/%2").arg(entry).arg(generation);
    const QString copy = genFolder + u'/' + fileName;
    // The user's own file is never the copy, whatever folder it sits in.
    const QString original = QFileInfo(s.originalPath).canonicalFilePath();
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (QDir::cleanPath(copy) == QDir::cleanPath(s.originalPath) || IsInside(s.originalPath, m_root) ||
        (!original.isEmpty() && IsInside(original, root)))
        return Failure(QCoreApplication::translate("Recovery", "元のレイアウトファイルには回復データを書きません。"),
                       s.originalPath);
    if (FileResult r = PreparePrivateFolder(genFolder); !r)
        return r;

    QJsonObject o;
    o.insert(u"format", kFormat);
    o.insert(u"version", kVersion);
    o.insert(u"original", s.originalPath);
    o.insert(u"name", s.layoutName);
    o.insert(u"background", s.backgroundPath);
    o.insert(u"originalSaved", IsoTime(QFileInfo(s.originalPath).lastModified()));
    o.insert(u"written", IsoTime(QDateTime::currentDateTime()));
    o.insert(u"pid", double(QCoreApplication::applicationPid()));
    o.insert(u"host", QSysInfo::machineHostName());
    o.insert(u"session", QFileInfo(m_session).fileName());
    o.insert(u"generation", double(generation));
    o.insert(u"layoutBytes", double(s.layout.size()));
    o.insert(u"layoutSha256", Sha256Hex(s.layout));
    FileResult r = WriteFileAtomically(copy, s.layout);
    if (r && !s.designData.isEmpty()) {
        o.insert(u"designBytes", double(s.designData.size()));
        o.insert(u"designSha256", Sha256Hex(s.designData));
        r = WriteFileAtomically(DesignDataPath(copy), s.designData);
    }
    if (r)
        r = WriteFileAtomically(entry + u'/' + kMetaFile, QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!r) {
        QDir(genFolder).removeRecursively();
        return r;
    }
    for (qint64 g : old)
        QDir(QStringLiteral("%1/%2").arg(entry).arg(g)).removeRecursively();
    return {};
}

void CRecoveryStore::Remove(const QString& originalPath)
{
    if (!isOpen())
        return;
    const QString entry = EntryFolder(originalPath);
    if (QFileInfo::exists(entry))
        QDir(entry).removeRecursively();
}

void CRecoveryStore::Close()
{
    if (!isOpen())
        return;
    for (const QString& name : SubFolders(m_session))
        QDir(m_session + u'/' + name).removeRecursively();
    m_lock->unlock();
    m_lock.reset();
    QDir(m_session).removeRecursively();
    m_session.clear();
}

std::vector<RecoveryEntry> CRecoveryStore::FindLeftovers()
{
    std::vector<RecoveryEntry> entries;
    struct stat st {};
    if (!LStat(m_root, st) || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return entries; // not a private folder of this user: nothing in it is trusted
    const QString own = QFileInfo(m_session).fileName();
    int sessions = 0;
    for (const QString& name : SubFolders(m_root)) {
        if (!name.startsWith(kSessionPrefix) || name == own)
            continue;
        if (++sessions > kMaxRecoverySessions || int(entries.size()) >= kMaxRecoveryEntries)
            break;
        const QString folder = m_root + u'/' + name;
        if (!LStat(folder, st) || st.st_uid != ::geteuid())
            continue;
        auto lock = std::make_unique<QLockFile>(folder + u'/' + kOwnerLock);
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue; // its editor runs (here or on another machine)
        bool any = false;
        for (const QString& entryName : SubFolders(folder)) {
            if (int(entries.size()) >= kMaxRecoveryEntries)
                break;
            entries.push_back(ReadRecoveryEntry(folder + u'/' + entryName));
            any = true;
        }
        if (!any) {
            lock->unlock();
            QDir(folder).removeRecursively();
            continue;
        }
        auto leftover = std::make_unique<Leftover>();
        leftover->folder = folder;
        leftover->lock = std::move(lock);
        m_leftovers.push_back(std::move(leftover));
    }
    return entries;
}

FileResult CRecoveryStore::Discard(const RecoveryEntry& entry)
{
    const bool held = std::any_of(m_leftovers.begin(), m_leftovers.end(),
                                  [&](const auto& l) { return IsInside(entry.folder, l->folder); });
    if (!held)
        return Failure(QCoreApplication::translate("Recovery", "この回復データは消せません。"), entry.folder);
    if (!QDir(entry.folder).removeRecursively())
        return Failure(QCoreApplication::translate("Recovery", "回復データを消せませんでした。"), entry.folder);
    return {};
}

std::optional<RecoveryEntry> CRecoveryStore::Adopt(const RecoveryEntry& entry, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<RecoveryEntry> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const bool held = std::any_of(m_leftovers.begin(), m_leftovers.end(),
                                  [&](const auto& l) { return IsInside(entry.folder, l->folder); });
    if (!isOpen() || !held)
        return fail(QCoreApplication::translate("Recovery", "回復用フォルダを使えません。"));
    const QString target = m_session + u'/' + QFileInfo(entry.folder).fileName();
    if (QFileInfo::exists(target) || !QDir().rename(entry.folder, target))
        return fail(QCoreApplication::translate("Recovery", "回復データを移せませんでした。"));
    return ReadRecoveryEntry(target);
}

void CRecoveryStore::ReleaseLeftovers()
{
    for (auto& l : m_leftovers) {
        const bool empty = SubFolders(l->folder).isEmpty();
        l->lock->unlock();
        if (empty)
            QDir(l->folder).removeRecursively();
    }
    m_leftovers.clear();
}

} // namespace halvo
