#include "desktop/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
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

// The socket's address; false when the path does not fit.
bool UnixAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray bytes = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (size_t(bytes.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// A descriptor closed when it goes out of scope.
struct Fd {
    int fd;
    ~Fd() { if (fd >= 0) ::close(fd); }
};

// One request and its one-byte answer; -1 when the peer does not answer in time (the socket's
// send and receive time-outs).
int Ask(int fd, const QByteArray &request)
{
    for (qsizetype at = 0; at < request.size();) {
        const ssize_t n = ::send(fd, request.constData() + at, size_t(request.size() - at), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        at += n;
    }
    for (;;) {
        unsigned char answer = 0;
        const ssize_t n = ::recv(fd, &answer, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        return n == 1 ? answer : -1;
    }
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
    sockaddr_un address;
    if (!UnixAddress(path, address)) return false;
    const Fd socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (socket.fd < 0) return false;
    // Blocking, each step bounded: a connect to a full backlog, a send and an answer.
    const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(socket.fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(socket.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    int connected;
    do connected = ::connect(socket.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected != 0) return false;
    if (PeerUid(socket.fd) != long(::getuid())) return false;
    if (Ask(socket.fd, QByteArray(1, kAskAllowsMore)) != 0) return false;
    if (Ask(socket.fd, QByteArray(1, kAskLocked)) != 0) return false;
    QByteArray text(commandLine.data(), qsizetype(commandLine.size()));
    text.append('\0');
    return Ask(socket.fd, QByteArray(1, kHandOver) + Le32(quint32(text.size())) + text) == 1;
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

// One connected starting process: its requests as they come, answered byte by byte.
class InstanceServer::Peer : public QObject {
public:
    Peer(int descriptor, InstanceServer *server) : QObject(server), fd(descriptor), notifier(qintptr(fd), QSocketNotifier::Read)
    {
        connect(&notifier, &QSocketNotifier::activated, server, [this, server] { server->serve(this); });
    }
    ~Peer() override { ::close(fd); }
    // The peer's bytes so far; false when it has gone (or broke the link).
    bool take()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                pending.append(buffer, qsizetype(n));
                if (pending.size() > qsizetype(5 + kMaxCommandLine)) return false; // more than one request holds
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    // An answer is one byte, read by the peer before its next request: it always fits.
    bool answer(char byte) { return ::send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1; }
    void end()
    {
        notifier.setEnabled(false);
        deleteLater();
    }

    int fd;
    QSocketNotifier notifier;
    QByteArray pending;
};

InstanceServer::InstanceServer(QString folder, QString name, uid_t uid, QObject *parent)
    : QObject(parent), folder_(std::move(folder)), name_(name.isEmpty() ? QString::number(::getpid()) : name),
      uid_(uid)
{
}

InstanceServer::~InstanceServer()
{
    if (listenFd_ < 0) return;
    delete notifier_;
    ::close(listenFd_);
    QFile::remove(socketPath());
}

QString InstanceServer::socketPath() const { return folder_ + "/" + name_ + kSocketSuffix; }

bool InstanceServer::listen()
{
    if (listenFd_ >= 0) return true;
    if (folder_.isEmpty()) return false;
    QByteArray path = QFile::encodeName(folder_);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (!IsPrivateFolder(folder_, ::getuid())) return false;
    RemoveStaleSockets(folder_, name_ + kSocketSuffix);
    sockaddr_un address;
    if (!UnixAddress(socketPath(), address)) return false;
    const QByteArray socketFile = QFile::encodeName(socketPath());
    ::unlink(socketFile.constData()); // this process's own name: a file by it is left from a reused pid
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(socketFile.constData(), 0700) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        ::unlink(socketFile.constData());
        return false;
    }
    listenFd_ = fd;
    notifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InstanceServer::accept);
    return true;
}

void InstanceServer::accept()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return; // none left (or none to be had now: asked again while one waits)
        }
        if (PeerUid(fd) != long(uid_)) {
            ::close(fd);
            continue;
        }
        serve(new Peer(fd, this));
    }
}

void InstanceServer::serve(Peer *peer)
{
    const bool open = peer->take();
    QByteArray &pending = peer->pending;
    while (!pending.isEmpty()) {
        char op = pending[0];
        if (op == kAskAllowsMore || op == kAskLocked) {
            const auto &ask = op == kAskAllowsMore ? allowsMoreInstances : locked;
            if (!peer->answer(ask && ask() ? 1 : 0)) return peer->end();
            pending.remove(0, 1);
            continue;
        }
        if (op != kHandOver) return peer->end();
        if (pending.size() < 5) break;
        quint32 length = ReadLe32(pending, 1);
        if (length == 0 || length > kMaxCommandLine) return peer->end();
        if (quint32(pending.size()) < 5 + length) break;
        QByteArray text = pending.mid(5, int(length));
        pending.remove(0, 5 + int(length));
        int zero = text.indexOf('\0');
        if (zero >= 0) text.truncate(zero);
        // A locked instance takes nothing, whoever asks.
        bool take = !(locked && locked());
        peer->answer(take ? 1 : 0);
        // Opening the address may run dialogs; out of this handler, so the peer is answered and
        // nothing here runs inside them.
        if (take)
            QMetaObject::invokeMethod(
                this, [this, address = text.toStdString()] {
                    if (handOver) handOver(address);
                },
                Qt::QueuedConnection);
    }
    if (!open) peer->end();
}

} // namespace vetra
