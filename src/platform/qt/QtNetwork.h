#pragma once
// Sockets and lookups over QtNetwork. QTcpSocket delivers its signals on the UI thread and
// QHostInfo reports there too, so the connections never see another thread.
#include <QObject>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include "platform/Network.h"

namespace vetra {

// Turns the QTcpSocket's signals into listener calls. Lives until the event loop frees it, so a
// listener may destroy its socket from inside any of its own events.
class SocketRelay : public QObject {
public:
    explicit SocketRelay(SocketListener *listener);
    // Qt buffers without bound by default, so a host sending faster than the screen takes it
    // would fill memory; past this the kernel's window holds the host back instead.
    static constexpr qint64 kReadBufferMax = 1 << 20;
    // Replies wait in the write queue while the host does not read. Past this much nothing more
    // is read from the host (whose requests make the replies) until half of it has gone out.
    static constexpr qint64 kWriteQueueMax = 256 << 10;
    QTcpSocket socket;
    SocketListener *listener; // null once the owner is gone
    bool connected = false;

    // One TCP connection per call, made here and handed to the socket once up. QTcpSocket's own
    // connect starts a new connection each time the kernel reports a reset of the one in progress,
    // so a host that accepts and resets at once saw a hundred connections per attempt.
    void ConnectTo(const QHostAddress &address, uint16_t port);
    void Detach();
    void QueueReadable();
    void Drained(); // the listener read; ask again while bytes remain
    bool readsHeld() const { return readsHeld_; }

    // A connect with no answer gives up after this, as QTcpSocket's own did.
    static constexpr int kConnectTimeoutMs = 30000;

private:
    void startConnect(const QHostAddress &address, uint16_t port);
    void connectDone(int error); // errno of the connect; 0: up
    void reportConnect(int code);
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void deliverClose();

    int connectingFd_ = -1;
    bool insideConnect_ = false;
    QSocketNotifier *connectNotifier_ = nullptr;
    QTimer *connectTimer_ = nullptr;
    bool connectReported_ = false;
    bool closePending_ = false; // the peer closed; tell once its bytes are read
    bool readQueued_ = false;
    bool readsHeld_ = false; // the write queue is over its bound
    bool holdReads();        // true (and held) while the write queue is over its bound
    void onBytesWritten();
};

class QtSocket : public Socket {
public:
    explicit QtSocket(SocketListener &listener);
    ~QtSocket() override;

    void Connect(const std::string &numericAddress, uint16_t port) override;
    long Read(uint8_t *buffer, size_t max) override;
    long Write(const uint8_t *data, size_t count) override;
    void ShutdownSend() override;
    // Bytes taken by Write and not yet handed to the kernel.
    size_t queued() const override { return size_t(relay_->socket.bytesToWrite()); }
    bool readsHeld() const override { return relay_->readsHeld(); }

private:
    SocketRelay *relay_;
};

int SocketErrorCode(QAbstractSocket::SocketError error);

class TransportAsker;

class QtNetwork : public Network {
public:
    // Who answers SSH's questions; null: unknown host keys and passwords count as refused.
    TransportAsker *asker = nullptr;
    std::unique_ptr<Transport> NewTransport(int kind, SocketListener &listener) override;
    bool MayGoOnline() override;
    std::unique_ptr<Socket> NewSocket(SocketListener &listener) override;
    void LookUp(const std::string &host, LookupDone done) override;
};

} // namespace vetra
