#pragma once
// Sockets and lookups over QtNetwork. QTcpSocket delivers its signals on the UI thread and
// QHostInfo reports there too, so the connections never see another thread.
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include "platform/Network.h"

namespace vetra {

class QtSocket : public QObject, public Socket {
    Q_OBJECT
public:
    explicit QtSocket(SocketListener &listener);
    ~QtSocket() override;

    void Connect(const std::string &numericAddress, uint16_t port) override;
    long Read(uint8_t *buffer, size_t max) override;
    long Write(const uint8_t *data, size_t count) override;
    void ShutdownSend() override;

private:
    void onConnected();
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void queueReadable();
    void deliverClose();

    SocketListener &listener_;
    QPointer<QTcpSocket> socket_;
    bool connected_ = false;
    bool connectReported_ = false;
    bool closePending_ = false; // the peer closed; report it once its bytes are read
    bool readQueued_ = false;
};

int SocketErrorCode(QAbstractSocket::SocketError error);

class QtNetwork : public Network {
public:
    bool MayGoOnline() override;
    std::unique_ptr<Socket> NewSocket(SocketListener &listener) override;
    void LookUp(const std::string &host, LookupDone done) override;
};

} // namespace vetra
