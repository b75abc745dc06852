#include "platform/qt/QtNetwork.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>

#include <sys/socket.h>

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

QtSocket::QtSocket(SocketListener &listener) : listener_(listener), socket_(new QTcpSocket)
{
    connect(socket_, &QTcpSocket::connected, this, &QtSocket::onConnected);
    connect(socket_, &QTcpSocket::errorOccurred, this, &QtSocket::onError);
    connect(socket_, &QTcpSocket::disconnected, this, &QtSocket::onDisconnected);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { listener_.OnSocketReadable(); });
}

QtSocket::~QtSocket()
{
    // May run inside one of the socket's own signals: detach it and let the event loop free it.
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
    }
}

void QtSocket::Connect(const std::string &numericAddress, uint16_t port)
{
    connected_ = connectReported_ = closePending_ = false;
    socket_->connectToHost(QHostAddress(QString::fromStdString(numericAddress)), port);
}

long QtSocket::Read(uint8_t *buffer, size_t max)
{
    if (!socket_) return -1;
    qint64 n = socket_->read(reinterpret_cast<char *>(buffer), qint64(max));
    // readyRead is not repeated for bytes already buffered, so a burst larger than one read
    // asks for the next read itself.
    if (socket_->bytesAvailable() > 0) queueReadable();
    else if (closePending_) deliverClose();
    return n < 0 ? -1 : long(n);
}

long QtSocket::Write(const uint8_t *data, size_t count)
{
    if (!socket_ || !connected_ || socket_->state() != QAbstractSocket::ConnectedState) return -1;
    qint64 n = socket_->write(reinterpret_cast<const char *>(data), qint64(count));
    return n < 0 ? -1 : long(n);
}

void QtSocket::ShutdownSend()
{
    if (!socket_ || !connected_) return;
    socket_->flush();
    ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
}

void QtSocket::onConnected()
{
    connected_ = connectReported_ = true;
    listener_.OnSocketConnected(0);
}

void QtSocket::onError(QAbstractSocket::SocketError error)
{
    if (!connectReported_) {
        connectReported_ = true;
        listener_.OnSocketConnected(SocketErrorCode(error));
        return;
    }
    // After the connect, a broken link ends in disconnected(); RemoteHostClosed is that too.
    if (socket_ && socket_->state() == QAbstractSocket::UnconnectedState) onDisconnected();
}

void QtSocket::onDisconnected()
{
    if (!connected_ || closePending_) return;
    closePending_ = true;
    if (socket_ && socket_->bytesAvailable() > 0) queueReadable();
    else deliverClose();
}

void QtSocket::queueReadable()
{
    if (readQueued_) return;
    readQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
        readQueued_ = false;
        if (socket_ && socket_->bytesAvailable() > 0) listener_.OnSocketReadable();
        else if (closePending_) deliverClose();
    }, Qt::QueuedConnection);
}

void QtSocket::deliverClose()
{
    if (!connected_) return;
    connected_ = false;
    QMetaObject::invokeMethod(this, [this] { listener_.OnSocketClosed(); }, Qt::QueuedConnection);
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

void QtNetwork::LookUp(const std::string &host, LookupDone done)
{
    QHostInfo::lookupHost(QString::fromStdString(host), QCoreApplication::instance(),
                          [done = std::move(done)](const QHostInfo &info) {
        QString address;
        for (const QHostAddress &a : info.addresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) { address = a.toString(); break; }
            if (address.isEmpty()) address = a.toString();
        }
        bool ok = info.error() == QHostInfo::NoError && !address.isEmpty();
        done(ok, ok ? address.toStdString() : std::string());
    });
}

} // namespace vetra
