#include "shell/instance_channel.h"

#include <QDataStream>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace halvo {

namespace {

constexpr quint32 kMagic = 0x48454431;  // "HED1"
constexpr qint64 kMaxMessage = 1 << 20;  // more is not a list of file names
constexpr char kTaken = 'K';

// True when the process at the other end of a connection runs as this user.
bool PeerIsThisUser(const QLocalSocket* socket)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    const auto fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
        return false;
    return cred.uid == getuid();
}

}  // namespace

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
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = SocketPath(folder);
    if (!m_server->listen(path)) {
        // Left behind by an instance that did not end cleanly; whoever holds
        // the instance lock owns the name.
        QLocalServer::removeServer(path);
        if (!m_server->listen(path))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &CInstanceChannel::OnConnection);
    return true;
}

void CInstanceChannel::OnConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        if (socket->bytesAvailable() > 0)
            OnReadable(socket);
    }
}

void CInstanceChannel::OnReadable(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > kMaxMessage) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_0);
    in.startTransaction();
    quint32 magic = 0;
    QStringList files;
    in >> magic >> files;
    if (!in.commitTransaction())
        return;  // the rest is still on its way
    if (magic != kMagic) {
        socket->abort();
        return;
    }
    socket->write(&kTaken, 1);
    socket->flush();
    QStringList absolute;
    for (const QString& f : files) {
        if (QFileInfo(f).isAbsolute())
            absolute.append(QDir::cleanPath(f));
    }
    emit filesHandedOver(absolute);
}

bool CInstanceChannel::HandOver(const QString& folder, const QStringList& files, int timeoutMs)
{
    QStringList absolute;
    for (const QString& f : files)
        absolute.append(QFileInfo(f).absoluteFilePath());
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << kMagic << absolute;
    }

    // Driven by an event loop of its own, so that it also works where the
    // running editor's socket is served by the same thread.
    QEventLoop loop;
    QLocalSocket socket;
    QTimer retry;
    retry.setSingleShot(true);
    bool connected = false;
    bool taken = false;
    const QString path = SocketPath(folder);
    QObject::connect(&retry, &QTimer::timeout, &socket, [&] { socket.connectToServer(path); });
    QObject::connect(&socket, &QLocalSocket::connected, &socket, [&] {
        connected = true;
        socket.write(message);
    });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &socket, [&] {
        if (connected) {
            loop.quit();
            return;
        }
        // The running editor may still be on its way to listening.
        socket.abort();
        retry.start(50);
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [&] {
        char answer = 0;
        if (socket.read(&answer, 1) == 1) {
            taken = answer == kTaken;
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    retry.start(0);
    loop.exec();
    return taken;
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

}  // namespace halvo
