#include "platform/qt/QtNetwork.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>

#include <sys/socket.h>

#include "platform/qt/QtSsh.h"
#include "platform/qt/QtWebSocketTransport.h"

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

void SocketRelay::Detach()
{
    listener = nullptr;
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
    relay_->socket.connectToHost(QHostAddress(QString::fromStdString(numericAddress)), port);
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
    case TransportKind::Ssh: return std::make_unique<SshTransport>(listener, asker);
    case TransportKind::WebSocket: return std::make_unique<WebSocketTransport>(listener, asker);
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
