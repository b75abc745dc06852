#pragma once
// WebSocket over Qt WebSockets (in the network module): binary frames carry the byte stream both
// ways. Runs on the UI thread through its event loop, as the TCP socket does.
#include <QByteArray>
#include <QObject>
#include <QWebSocket>

#include "platform/Transport.h"

namespace vetra {

class WebSocketRelay;

class WebSocketTransport : public Transport {
public:
    // Frames received and not yet read; a host that gets this far ahead of the screen is cut off.
    static constexpr qint64 kInboxMax = 64 << 20;
    // Sent and not yet written out, as the TCP socket's write queue: past this nothing more is
    // read from the host (whose requests make the replies) until half of it has gone out.
    static constexpr qint64 kUnsentMax = 256 << 10;
    // The largest frame, and the largest message (all its frames), a gateway may send.
    static constexpr qint64 kMessageMax = 16 << 20;
    // What Qt may read ahead of the frames it has handed over.
    static constexpr qint64 kReadBufferMax = 1 << 20;
    // What Qt may hold to write beyond the connection's own frames (its pongs); past it the
    // gateway is dropped with a reason.
    static constexpr qint64 kQtQueueMax = 1 << 20;
    static constexpr int kQueueCheckMs = 100;
    // While connected a ping goes out this often; three in a row without a pong lose the
    // connection (as a dropped telnet one: the reconnect rules hold). Tests shorten it.
    static constexpr int kPingMs = 30000;
    static constexpr int kPingsUnanswered = 3;
    static int pingMs;

    WebSocketTransport(SocketListener &listener, TransportAsker *asker);
    ~WebSocketTransport() override;

    void Open(const TransportTarget &target) override;
    long Read(uint8_t *buffer, size_t max) override;
    long Write(const uint8_t *data, size_t count) override;
    void ShutdownSend() override;
    size_t queued() const override;
    std::string closeReason() const override;
    bool readsHeld() const override; // the unsent bytes are over their bound

private:
    WebSocketRelay *relay_;
};

} // namespace vetra
