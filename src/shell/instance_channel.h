// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace halvo {

// Hands the files of a second start to the editor that already runs for the
// same user, which opens them and comes to the front.
//
// The running editor listens on a local (Unix domain) socket in the folder of
// its instance lock (the user's private runtime folder). Only the socket's
// owner may connect to it, and a peer that runs as another user is dropped
// unheard. The socket is served with QtCore's socket notifier rather than
// QtNetwork's local socket, whose libraries (Kerberos, proxy lookup and more)
// slowed every start.
// A message is a magic number and the list of absolute file paths (possibly
// empty: then the editor only comes forward), answered with one byte once it
// has been taken.
class CInstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit CInstanceChannel(QObject* parent = nullptr);
    ~CInstanceChannel() override;

    // The socket beside the instance lock in `folder`.
    static QString SocketPath(const QString& folder);

    // Starts listening; a socket left by an instance that ended without
    // removing it is replaced (the caller holds the instance lock). False when
    // no socket could be made: the editor then runs without the hand-over.
    bool Listen(const QString& folder);

    // The second start's side: sends the files, made absolute against the
    // current directory, to the running editor and waits up to timeoutMs for
    // its answer (also while the running editor is still starting). True when
    // it took them.
    static bool HandOver(const QString& folder, const QStringList& files, int timeoutMs = 5000);

    // Arguments of a start that name files: everything after the program's
    // name except options (words that begin with "-"), and all words after
    // "--".
    static QStringList FilesOfArguments(const QStringList& arguments);

signals:
    // A second start handed these files over (absolute paths, maybe none).
    void filesHandedOver(const QStringList& files);

private:
    void OnConnection();

    struct Server;
    std::unique_ptr<Server> m_server;
};

// Brings a top-level window to the front: out of its minimised state,
// raised and asked to be activated.
void BringWindowForward(class QWidget* window);

} // namespace halvo
