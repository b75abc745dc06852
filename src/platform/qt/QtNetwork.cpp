#include "platform/qt/QtNetwork.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/qt/QtSshLoader.h"
#include "platform/qt/QtNetLoader.h"

namespace vetra {

int SocketErrorCode(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return kErrConnRefused;
    case QAbstractSocket::HostNotFoundError: return kErrAddrNotAvail;
    case QAbstractSocket::SocketTimeoutError: return kErrTimedOut;
    case QAbstractSocket::NetworkError: return kErrNetUnreachable;
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::SocketResourceError: return kErrNetDown;
    default: return kErrConnAborted;
    }
}

SocketRelay::SocketRelay(SocketListener *l) : listener(l)
{
    socket.setReadBufferSize(kReadBufferMax);
    connect(&socket, &QTcpSocket::connected, this, [this] {
        connected = connectReported_ = true;
        if (listener) listener->OnSocketConnected(0);
    });
    connect(&socket, &QTcpSocket::errorOccurred, this, &SocketRelay::onError);
    connect(&socket, &QTcpSocket::disconnected, this, &SocketRelay::onDisconnected);
    connect(&socket, &QTcpSocket::readyRead, this, [this] {
        if (listener && !holdReads()) listener->OnSocketReadable();
    });
    connect(&socket, &QTcpSocket::bytesWritten, this, &SocketRelay::onBytesWritten);
}

bool SocketRelay::holdReads()
{
    // Once the host has closed, nothing queued will go out: its last bytes are read all the same.
    if (closePending_) return readsHeld_ = false;
    if (socket.bytesToWrite() > kWriteQueueMax) readsHeld_ = true;
    return readsHeld_;
}

void SocketRelay::onBytesWritten()
{
    if (!readsHeld_ || socket.bytesToWrite() > kWriteQueueMax / 2) return;
    readsHeld_ = false;
    if (socket.bytesAvailable() > 0 || closePending_) QueueReadable();
}

void SocketRelay::ConnectTo(const QHostAddress &address, uint16_t port)
{
    insideConnect_ = true;
    startConnect(address, port);
    insideConnect_ = false;
}

void SocketRelay::startConnect(const QHostAddress &address, uint16_t port)
{
    sockaddr_storage sa{};
    socklen_t length = 0;
    bool ok = false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto *in = reinterpret_cast<sockaddr_in *>(&sa);
        in->sin_family = AF_INET;
        in->sin_port = htons(port);
        in->sin_addr.s_addr = htonl(address.toIPv4Address(&ok));
        length = sizeof *in;
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&sa);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, sizeof bytes.c);
        in6->sin6_scope_id = address.scopeId().toUInt();
        length = sizeof *in6;
        ok = true;
    }
    if (!ok) {
        connectDone(EADDRNOTAVAIL);
        return;
    }
    connectingFd_ = ::socket(sa.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (connectingFd_ < 0) {
        connectDone(errno);
        return;
    }
    // A telnet host's Synch (IAC DM, as inetutils' telnetd sends when the pty's modes change) is
    // sent urgent: out of line, the kernel would take its IAC away and leave the DM in the data.
    const int on = 1;
    ::setsockopt(connectingFd_, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
    if (::connect(connectingFd_, reinterpret_cast<sockaddr *>(&sa), length) == 0) {
        connectDone(0);
        return;
    }
    if (errno != EINPROGRESS) {
        connectDone(errno);
        return;
    }
    connectNotifier_ = new QSocketNotifier(qintptr(connectingFd_), QSocketNotifier::Write, this);
    connect(connectNotifier_, &QSocketNotifier::activated, this, [this] {
        int error = 0;
        socklen_t size = sizeof error;
        // SO_ERROR tells how the one connection ended; connect() again would start another.
        if (::getsockopt(connectingFd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        connectDone(error);
    });
    connectTimer_ = new QTimer(this);
    connectTimer_->setSingleShot(true);
    connect(connectTimer_, &QTimer::timeout, this, [this] { connectDone(ETIMEDOUT); });
    connectTimer_->start(kConnectTimeoutMs);
}

void SocketRelay::connectDone(int error)
{
    delete connectNotifier_;
    connectNotifier_ = nullptr;
    delete connectTimer_;
    connectTimer_ = nullptr;
    const int fd = connectingFd_;
    connectingFd_ = -1;
    if (error == 0 && socket.setSocketDescriptor(qintptr(fd), QAbstractSocket::ConnectedState)) {
        connected = true;
        reportConnect(0);
        return;
    }
    if (fd >= 0) ::close(fd);
    switch (error) {
    case 0: // the socket would not take the descriptor
    case EACCES:
    case EPERM:
    case EMFILE:
    case ENFILE:
    case ENOBUFS: reportConnect(kErrNetDown); break;
    case ETIMEDOUT: reportConnect(kErrTimedOut); break;
    case ENETUNREACH:
    case EHOSTUNREACH: reportConnect(kErrNetUnreachable); break;
    case EADDRNOTAVAIL: reportConnect(kErrAddrNotAvail); break;
    default: reportConnect(kErrConnRefused); break; // refused, or accepted and reset at once
    }
}

void SocketRelay::reportConnect(int code)
{
    connectReported_ = true;
    if (!insideConnect_) {
        if (listener) listener->OnSocketConnected(code);
        return;
    }
    // The caller is still inside its own Connect: told from the event loop.
    QMetaObject::invokeMethod(this, [this, code] {
        if (listener) listener->OnSocketConnected(code);
    }, Qt::QueuedConnection);
}

void SocketRelay::Detach()
{
    listener = nullptr;
    delete connectNotifier_;
    connectNotifier_ = nullptr;
    delete connectTimer_;
    connectTimer_ = nullptr;
    if (connectingFd_ >= 0) ::close(connectingFd_);
    connectingFd_ = -1;
    socket.disconnect(this);
    socket.abort();
    deleteLater();
}

void SocketRelay::onError(QAbstractSocket::SocketError error)
{
    if (!connectReported_) {
        connectReported_ = true;
        if (listener) listener->OnSocketConnected(SocketErrorCode(error));
        return;
    }
    // After the connect, a broken link or the peer's close ends the connection.
    if (socket.state() == QAbstractSocket::UnconnectedState) onDisconnected();
}

void SocketRelay::onDisconnected()
{
    if (!connected || closePending_) return;
    closePending_ = true;
    if (socket.bytesAvailable() > 0) QueueReadable();
    else deliverClose();
}

void SocketRelay::Drained()
{
    // readyRead is not repeated for bytes already buffered, so a burst larger than one read asks
    // for the next read itself; the close is told only after the last byte was read.
    if (socket.bytesAvailable() > 0) QueueReadable();
    else if (closePending_) deliverClose();
}

void SocketRelay::QueueReadable()
{
    if (readQueued_) return;
    readQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
        readQueued_ = false;
        if (!listener || holdReads()) return;
        if (socket.bytesAvailable() > 0) listener->OnSocketReadable();
        else if (closePending_) deliverClose();
    }, Qt::QueuedConnection);
}

void SocketRelay::deliverClose()
{
    if (!connected) return;
    connected = false;
    QMetaObject::invokeMethod(this, [this] {
        if (listener) listener->OnSocketClosed();
    }, Qt::QueuedConnection);
}

QtSocket::QtSocket(SocketListener &listener) : relay_(new SocketRelay(&listener)) {}

QtSocket::~QtSocket()
{
    relay_->Detach();
}

void QtSocket::Connect(const std::string &numericAddress, uint16_t port)
{
    relay_->ConnectTo(QHostAddress(QString::fromStdString(numericAddress)), port);
}

long QtSocket::Read(uint8_t *buffer, size_t max)
{
    qint64 n = relay_->socket.read(reinterpret_cast<char *>(buffer), qint64(max));
    relay_->Drained();
    return n < 0 ? -1 : long(n);
}

long QtSocket::Write(const uint8_t *data, size_t count)
{
    QTcpSocket &s = relay_->socket;
    if (!relay_->connected || s.state() != QAbstractSocket::ConnectedState) return -1;
    qint64 n = s.write(reinterpret_cast<const char *>(data), qint64(count));
    return n < 0 ? -1 : long(n);
}

void QtSocket::ShutdownSend()
{
    QTcpSocket &s = relay_->socket;
    if (!relay_->connected) return;
    s.flush();
    ::shutdown(int(s.socketDescriptor()), SHUT_WR);
}

bool QtNetwork::MayGoOnline()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces())
        if (i.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning)) return true;
    return false;
}

std::unique_ptr<Socket> QtNetwork::NewSocket(SocketListener &listener)
{
    return std::make_unique<QtSocket>(listener);
}

std::unique_ptr<Transport> QtNetwork::NewTransport(int kind, SocketListener &listener)
{
    switch (TransportKind(kind)) {
    case TransportKind::Ssh: return NewSshTransport(listener, asker);
    case TransportKind::WebSocket: return NewWebSocketTransport(listener, asker);
    default: return nullptr;
    }
}

void QtNetwork::LookUp(const std::string &host, LookupDone done)
{
    QHostInfo::lookupHost(QString::fromStdString(host), QCoreApplication::instance(),
                          [done = std::move(done)](const QHostInfo &info) {
        QString address;
        for (const QHostAddress &a : info.addresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                address = a.toString();
                break;
            }
            if (address.isEmpty()) address = a.toString();
        }
        bool ok = info.error() == QHostInfo::NoError && !address.isEmpty();
        done(ok, ok ? address.toStdString() : std::string());
    });
}

} // namespace vetra
