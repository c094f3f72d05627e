// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/instance_channel.h"

#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace halvo {

namespace {

constexpr quint32 kMagic = 0x48454431;     // "HED1"
constexpr qsizetype kMaxMessage = 1 << 20; // more is not a list of file names (1 MB)
constexpr char kTaken = 'K';
constexpr int kPeerPatienceMs = 5000; // a peer that sends nothing is dropped then

// The address of a socket path; false when the path does not fit.
bool AddressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

int NewSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// True when the process at the other end of a connection (for a connecting
// side, the one that listens) runs as the given user.
bool PeerIsUser(int fd, uid_t uid)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
        return false;
    return cred.uid == uid;
}

QByteArray Message(const QStringList& files)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << files;
    return message;
}

enum class Parse {
    Incomplete,
    Bad,
    Done
};

// Reads a whole message from what has arrived so far.
Parse ParseMessage(const QByteArray& bytes, QStringList* files)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    in.startTransaction();
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic;
    if (in.status() == QDataStream::Ok && magic != kMagic)
        return Parse::Bad;
    // The list read name by name: QDataStream's own list reader reserves
    // room for the count it reads (24 bytes a name) before any name has
    // come, and a sender could name four thousand million of them. Every
    // name takes at least its 4-byte length, so a count beyond what the
    // message can hold is refused at once.
    in >> count;
    if (in.status() == QDataStream::Ok && count > quint32(kMaxMessage / 4))
        return Parse::Bad;
    files->clear();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString file;
        in >> file;
        files->append(file);
    }
    if (!in.commitTransaction())
        return in.status() == QDataStream::ReadCorruptData ? Parse::Bad : Parse::Incomplete;
    return Parse::Done;
}

// One connection of a second start: its message is read as it arrives, then
// answered and the connection closed.
class Peer : public QObject {
public:
    Peer(int fd, CInstanceChannel* channel, std::function<void(const QStringList&)> taken)
        : QObject(channel), fd_(fd), taken_(std::move(taken)), notifier_(fd, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { OnReadable(); });
        QTimer::singleShot(kPeerPatienceMs, this, [this] { Close(); });
    }
    ~Peer() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    void OnReadable()
    {
        char chunk[4096];
        bool ended = false;
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                bytes_.append(chunk, n);
                if (bytes_.size() > kMaxMessage)
                    return Close();
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // Nothing more for now, or the peer has gone (or failed).
            ended = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            break;
        }
        QStringList files;
        switch (ParseMessage(bytes_, &files)) {
        case Parse::Incomplete:
            // The rest is on its way (a silent peer is dropped by the timer).
            if (ended)
                Close();
            return;
        case Parse::Bad:
            return Close();
        case Parse::Done:
            break;
        }
        ::send(fd_, &kTaken, 1, MSG_NOSIGNAL);
        auto taken = taken_;
        Close();
        taken(files);
    }
    void Close()
    {
        notifier_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    std::function<void(const QStringList&)> taken_;
    QSocketNotifier notifier_;
    QByteArray bytes_;
};

} // namespace

struct CInstanceChannel::Server {
    int fd = -1;
    QString path;
    std::unique_ptr<QSocketNotifier> notifier;
    ~Server()
    {
        notifier.reset();
        if (fd >= 0) {
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
        }
    }
};

CInstanceChannel::CInstanceChannel(QObject* parent) : QObject(parent) {}

CInstanceChannel::~CInstanceChannel() = default;

QString CInstanceChannel::SocketPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("halvo-editor.socket"));
}

QStringList CInstanceChannel::FilesOfArguments(const QStringList& arguments)
{
    QStringList files;
    bool optionsEnd = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!optionsEnd && a == QStringLiteral("--")) {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && a.startsWith(QLatin1Char('-')))
            continue;
        if (!a.isEmpty())
            files.append(a);
    }
    return files;
}

bool CInstanceChannel::Listen(const QString& folder)
{
    m_server.reset();
    auto server = std::make_unique<Server>();
    server->path = SocketPath(folder);
    sockaddr_un address;
    if (!AddressOf(server->path, address))
        return false;
    const int fd = NewSocket();
    if (fd < 0)
        return false;
    // Only the user may connect: the socket is made without rights for
    // anybody else (the folder is the user's own as well).
    const mode_t previous = ::umask(0177);
    int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (bound != 0 && errno == EADDRINUSE) {
        // Left behind by an instance that did not end cleanly; whoever holds
        // the instance lock owns the name.
        ::unlink(address.sun_path);
        bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ::umask(previous);
    if (bound != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    server->fd = fd;
    server->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(server->notifier.get(), &QSocketNotifier::activated, this, [this] { OnConnection(); });
    m_server = std::move(server);
    return true;
}

void CInstanceChannel::OnConnection()
{
    for (;;) {
        const int peer = ::accept4(m_server->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0)
            return;
        if (!PeerIsUser(peer, ::getuid())) {
            ::close(peer);
            continue;
        }
        new Peer(peer, this, [this](const QStringList& files) {
            QStringList absolute;
            for (const QString& f : files) {
                if (QFileInfo(f).isAbsolute())
                    absolute.append(QDir::cleanPath(f));
            }
            emit filesHandedOver(absolute);
        });
    }
}

namespace {

// The second start's side of a hand-over, driven by an event loop of its own
// so that it also works where the running editor's socket is served by the
// same thread. The running editor may still be on its way to listening: a
// refused connection is tried again every 50 ms until the deadline.
class HandOverClient {
public:
    HandOverClient(const sockaddr_un& address, QByteArray message)
        : address_(address), message_(std::move(message))
    {
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, &loop_, [this] { Connect(); });
    }
    ~HandOverClient()
    {
        readable_.reset();
        writable_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool Run(int timeoutMs)
    {
        QTimer::singleShot(timeoutMs, &loop_, [this] { loop_.quit(); });
        retry_.start(0);
        loop_.exec();
        return taken_;
    }

private:
    void Connect()
    {
        fd_ = NewSocket();
        if (fd_ < 0)
            return loop_.quit();
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0) {
            ::close(fd_);
            fd_ = -1;
            retry_.start(50);
            return;
        }
        // Nothing goes to a listener of another user: the file names would
        // tell it what this user opens.
        if (!PeerIsUser(fd_, ::getuid()))
            return loop_.quit();
        readable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(readable_.get(), &QSocketNotifier::activated, &loop_, [this] { ReadAnswer(); });
        writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
        QObject::connect(writable_.get(), &QSocketNotifier::activated, &loop_, [this] { Send(); });
        Send();
    }
    void Send()
    {
        while (sent_ < message_.size()) {
            const ssize_t n = ::send(fd_, message_.constData() + sent_, size_t(message_.size() - sent_),
                                     MSG_NOSIGNAL);
            if (n > 0)
                sent_ += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return; // the write notifier calls again
            else
                return loop_.quit();
        }
        writable_->setEnabled(false);
    }
    void ReadAnswer()
    {
        char answer = 0;
        const ssize_t n = ::read(fd_, &answer, 1);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        taken_ = n == 1 && answer == kTaken;
        readable_->setEnabled(false);
        loop_.quit();
    }

    sockaddr_un address_;
    QByteArray message_;
    QEventLoop loop_;
    QTimer retry_;
    int fd_ = -1;
    qsizetype sent_ = 0;
    bool taken_ = false;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
};

} // namespace

bool CInstanceChannel::HandOver(const QString& folder, const QStringList& files, int timeoutMs)
{
    QStringList absolute;
    for (const QString& f : files)
        absolute.append(QFileInfo(f).absoluteFilePath());
    sockaddr_un address;
    if (!AddressOf(SocketPath(folder), address))
        return false;
    HandOverClient client(address, Message(absolute));
    return client.Run(timeoutMs);
}

void BringWindowForward(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace halvo
