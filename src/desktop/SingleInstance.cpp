#include "desktop/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetra {

namespace {

// One request byte; the hand-over is followed by a 4-byte little-endian length counting the
// terminating zero and the bytes with that zero, as the copy-data message carried them.
constexpr char kAskAllowsMore = 'M';
constexpr char kAskLocked = 'L';
constexpr char kHandOver = 'O';
constexpr quint32 kMaxCommandLine = 64 * 1024; // an address, never more
constexpr const char *kSocketSuffix = ".sock";
constexpr int kFallbackFolders = 16;

QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char(v >> (8 * i));
    return b;
}

quint32 ReadLe32(const QByteArray &b, int at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) v |= quint32(uchar(b[at + i])) << (8 * i);
    return v;
}

// One request and its one-byte answer; -1 when the peer does not answer in time.
int Ask(QLocalSocket &socket, const QByteArray &request, int timeoutMs)
{
    if (socket.write(request) != request.size() || !socket.waitForBytesWritten(timeoutMs)) return -1;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs)) return -1;
    char answer = 0;
    return socket.getChar(&answer) ? answer : -1;
}

// The instances' sockets, the most recently started first.
QFileInfoList InstanceSockets(const QString &folder)
{
    QDir dir(folder);
    QFileInfoList list = dir.entryInfoList({QString("*") + kSocketSuffix}, QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Time);
    list.erase(std::remove_if(list.begin(), list.end(), [](const QFileInfo &f) { return f.isSymLink(); }),
               list.end());
    return list;
}

// Offers the command line to one instance; true when it took it.
bool OfferTo(const QString &path, const std::string &commandLine, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (PeerUid(socket.socketDescriptor()) != long(::getuid())) return false;
    if (Ask(socket, QByteArray(1, kAskAllowsMore), timeoutMs) != 0) return false;
    if (Ask(socket, QByteArray(1, kAskLocked), timeoutMs) != 0) return false;
    QByteArray text(commandLine.data(), int(commandLine.size()));
    text.append('\0');
    return Ask(socket, QByteArray(1, kHandOver) + Le32(quint32(text.size())) + text, timeoutMs) == 1;
}

// Sockets left by instances that ended without removing theirs.
void RemoveStaleSockets(const QString &folder, const QString &own)
{
    for (const QFileInfo &f : InstanceSockets(folder)) {
        bool isNumber = false;
        long pid = f.completeBaseName().toLong(&isNumber);
        if (f.fileName() == own || !isNumber || pid <= 0) continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) QFile::remove(f.absoluteFilePath());
    }
}

} // namespace

QString InstanceFolder()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime, ::getuid())) return runtime + "/vetra";
    return FallbackInstanceFolder(QString("/tmp/vetra-%1").arg(::getuid()), ::getuid());
}

QString FallbackInstanceFolder(const QString &base, uid_t uid)
{
    static QStringList told; // each folder's state once a process
    for (int n = 1; n <= kFallbackFolders; ++n) {
        QString folder = n == 1 ? base : QString("%1.%2").arg(base).arg(n);
        struct stat st{};
        if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || IsPrivateFolder(folder, uid)) return folder;
        const char *why = !S_ISDIR(st.st_mode) ? "not a folder" : st.st_uid != uid ? "owned by another user" : "open to other users";
        QString said = folder + ": " + why;
        if (told.contains(said)) continue;
        told << said;
        std::fprintf(stderr, "vetra: %s is %s; using a private folder instead\n", QFile::encodeName(folder).constData(), why);
    }
    return {}; // every one taken: no single instance, as without a folder
}

bool IsPrivateFolder(const QString &folder, uid_t uid)
{
    struct stat st{};
    QByteArray path = QFile::encodeName(folder);
    if (::lstat(path.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

long PeerUid(qintptr socketDescriptor)
{
    struct ucred cred{};
    socklen_t len = sizeof cred;
    if (socketDescriptor < 0 || ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return -1;
    return long(cred.uid);
}

bool HandOverToRunningInstance(const std::string &commandLine, const QString &folder, int timeoutMs)
{
    if (!IsPrivateFolder(folder, ::getuid())) return false;
    for (const QFileInfo &f : InstanceSockets(folder))
        if (OfferTo(f.absoluteFilePath(), commandLine, timeoutMs)) return true;
    return false;
}

InstanceServer::InstanceServer(QString folder, QString name, uid_t uid, QObject *parent)
    : QObject(parent), folder_(std::move(folder)), name_(name.isEmpty() ? QString::number(::getpid()) : name),
      uid_(uid)
{
}

InstanceServer::~InstanceServer()
{
    if (server_) server_->close(); // removes the socket file
}

QString InstanceServer::socketPath() const { return folder_ + "/" + name_ + kSocketSuffix; }

bool InstanceServer::listen()
{
    if (server_) return server_->isListening();
    if (folder_.isEmpty()) return false;
    QByteArray path = QFile::encodeName(folder_);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (!IsPrivateFolder(folder_, ::getuid())) return false;
    RemoveStaleSockets(folder_, name_ + kSocketSuffix);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
    return server_->listen(socketPath());
}

void InstanceServer::accept()
{
    while (QLocalSocket *peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (PeerUid(peer->socketDescriptor()) != long(uid_)) {
            peer->abort();
            continue;
        }
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { serve(peer); });
        if (peer->bytesAvailable() > 0) serve(peer);
    }
}

void InstanceServer::serve(QLocalSocket *peer)
{
    QByteArray pending = peer->property("pending").toByteArray() + peer->readAll();
    while (!pending.isEmpty()) {
        char op = pending[0];
        if (op == kAskAllowsMore || op == kAskLocked) {
            const auto &ask = op == kAskAllowsMore ? allowsMoreInstances : locked;
            peer->putChar(ask && ask() ? 1 : 0);
            pending.remove(0, 1);
            continue;
        }
        if (op != kHandOver) {
            peer->abort();
            return;
        }
        if (pending.size() < 5) break;
        quint32 length = ReadLe32(pending, 1);
        if (length == 0 || length > kMaxCommandLine) {
            peer->abort();
            return;
        }
        if (quint32(pending.size()) < 5 + length) break;
        QByteArray text = pending.mid(5, int(length));
        pending.remove(0, 5 + int(length));
        int zero = text.indexOf('\0');
        if (zero >= 0) text.truncate(zero);
        // A locked instance takes nothing, whoever asks.
        bool take = !(locked && locked());
        peer->putChar(take ? 1 : 0);
        peer->flush();
        // Opening the address may run dialogs; out of this handler, so the peer is answered and
        // nothing here runs inside them.
        if (take)
            QMetaObject::invokeMethod(
                this, [this, address = text.toStdString()] {
                    if (handOver) handOver(address);
                },
                Qt::QueuedConnection);
    }
    peer->setProperty("pending", pending);
}

} // namespace vetra
