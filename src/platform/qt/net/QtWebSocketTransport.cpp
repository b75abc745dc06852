#include "platform/qt/net/QtWebSocketTransport.h"
#include "core/UiText.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <QNetworkRequest>
#include <QSslError>
#include <QUrl>
#include <QWebSocketHandshakeOptions>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "conn/TransportInbox.h"

namespace vetra {

// Lives until the event loop frees it, so a listener may destroy its transport from inside any of
// its own events.
class WebSocketRelay : public QObject {
public:
    WebSocketRelay(SocketListener *l, TransportAsker *a) : listener(l), asker(a)
    {
        connect(&socket, &QWebSocket::connected, this, [this] {
            connected = reported = true;
            keepAlive.start(WebSocketTransport::pingMs);
            if (listener) listener->OnSocketConnected(0);
        });
        // Any pong answers: the gateway is there.
        connect(&socket, &QWebSocket::pong, this, [this](quint64, const QByteArray &) { unanswered = 0; });
        connect(&keepAlive, &QTimer::timeout, this, [this] {
            if (!connected || closePending) return keepAlive.stop();
            if (unanswered >= WebSocketTransport::kPingsUnanswered) {
                keepAlive.stop();
                return Drop(VETRA_TR_NOOP("vetra", "网关没有回应，连线已中断"));
            }
            ++unanswered;
            socket.ping();
        });
        connect(&socket, &QWebSocket::binaryFrameReceived, this, [this](const QByteArray &frame, bool) { Take(frame); });
        // A gateway that sends text frames sends the same stream as UTF-8 text: its bytes go on.
        connect(&socket, &QWebSocket::textFrameReceived, this, [this](const QString &text, bool) { Take(text.toUtf8()); });
        connect(&socket, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
            QStringList reasons;
            for (const QSslError &e : errors) reasons << e.errorString();
            failure = QCoreApplication::translate("vetra::WebSocketRelay", "证书无效，连线已拒绝：%1")
                          .arg(reasons.join(QCoreApplication::translate("vetra::WebSocketRelay", "；")))
                          .toStdString();
        });
        connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError error) {
            if (reported) return;
            reported = true;
            failed = true;
            // A refused certificate is said with its reason; other failures look like telnet's.
            if (listener && asker && !failure.empty()) asker->Tell(failure);
            if (listener) listener->OnSocketConnected(failure.empty() ? ErrorCode(error) : kErrRefusedHere);
        });
        connect(&socket, &QWebSocket::bytesWritten, this, [this](qint64 n) {
            unsent = std::max<qint64>(0, unsent - n);
            if (!readsHeld || unsent > WebSocketTransport::kUnsentMax / 2) return;
            readsHeld = false;
            if (unread() > 0 || closePending) QueueReadable();
        });
        connect(&socket, &QWebSocket::disconnected, this, [this] {
            if (!reported) { // closed before the handshake ended, without an error
                reported = failed = true;
                if (listener) listener->OnSocketConnected(kErrConnAborted);
                return;
            }
            if (!connected) return;
            closePending = true;
            QueueReadable();
        });
    }

    static int ErrorCode(QAbstractSocket::SocketError error)
    {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError: return kErrConnRefused;
        case QAbstractSocket::HostNotFoundError: return kErrAddrNotAvail;
        case QAbstractSocket::SocketTimeoutError: return kErrTimedOut;
        case QAbstractSocket::NetworkError: return kErrNetUnreachable;
        default: return kErrConnAborted;
        }
    }

    // Qt WebSockets cannot stop reading: a host that outruns the screen by this much is cut off
    // rather than let fill memory.
    void Take(const QByteArray &bytes)
    {
        if (!inbox.Take(std::string_view(bytes.constData(), size_t(bytes.size()))))
            Drop(VETRA_TR_NOOP("vetra", "主机送来的数据太多，连线已中断"));
        else
            CheckQueues();
        QueueReadable();
    }

    // Qt answers every ping with a pong of its own, queued to write whether or not the gateway
    // reads; a gateway that floods pings and reads nothing would grow that queue without end.
    void CheckQueues()
    {
        if (connected && !closePending &&
            GatewayQueueOverBound(socket.bytesToWrite(), unsent, WebSocketTransport::kQtQueueMax))
            Drop(VETRA_TR_NOOP("vetra", "网关发来的 ping 太多，连线已中断"));
    }

    void Drop(const char *reason)
    {
        if (closeReason.empty()) closeReason = reason;
        closePending = true;
        socket.abort();
        QueueReadable();
    }

    // Qt's socket inside the QWebSocket, made by open(): its reads are where pings are answered.
    void WatchInnerSocket()
    {
        if (auto *inner = socket.findChild<QAbstractSocket *>()) connect(inner, &QIODevice::readyRead, this, [this] { CheckQueues(); });
        watch.setInterval(WebSocketTransport::kQueueCheckMs);
        connect(&watch, &QTimer::timeout, this, [this] { CheckQueues(); });
        watch.start();
    }

    void QueueReadable()
    {
        if (queued) return;
        queued = true;
        QMetaObject::invokeMethod(this, [this] {
            queued = false;
            if (!listener || holdReads()) return;
            if (unread() > 0) listener->OnSocketReadable();
            else if (closePending && connected) {
                connected = false;
                listener->OnSocketClosed();
            }
        }, Qt::QueuedConnection);
    }

    // Replies wait unsent while the host does not read, and Qt WebSockets cannot stop reading:
    // past the bound the host's bytes wait in the inbox instead (which cuts it off when full)
    // until half of them have gone out.
    bool holdReads()
    {
        if (closePending) return readsHeld = false;
        if (unsent > WebSocketTransport::kUnsentMax) readsHeld = true;
        return readsHeld;
    }

    void Detach()
    {
        watch.stop();
        keepAlive.stop();
        listener = nullptr;
        socket.disconnect(this);
        socket.abort();
        deleteLater();
    }

    QWebSocket socket;
    SocketListener *listener;
    TransportAsker *asker;
    TransportInbox inbox{size_t(WebSocketTransport::kInboxMax)};
    qsizetype unread() const { return qsizetype(inbox.unread()); }
    QTimer watch;           // the queue check while nothing else happens
    QTimer keepAlive;       // the pings
    int unanswered = 0;     // pings sent since the last pong
    std::string closeReason; // why this side ended it
    qint64 unsent = 0; // frame bytes handed to the socket and not yet written out
    bool readsHeld = false;
    std::string failure; // why TLS refused, told with the failed connect
    bool connected = false, reported = false, failed = false, closePending = false, queued = false;
};

int WebSocketTransport::pingMs = WebSocketTransport::kPingMs;

WebSocketTransport::WebSocketTransport(SocketListener &listener, TransportAsker *asker)
    : relay_(new WebSocketRelay(&listener, asker))
{
}

WebSocketTransport::~WebSocketTransport()
{
    relay_->Detach();
}

void WebSocketTransport::Open(const TransportTarget &t)
{
    QUrl url;
    url.setScheme(t.secure ? "wss" : "ws");
    url.setHost(QString::fromStdString(t.host));
    url.setPort(t.port);
    const std::string path = t.path.empty() ? "/" : t.path;
    const size_t q = path.find('?');
    url.setPath(QString::fromStdString(path.substr(0, q)), QUrl::TolerantMode);
    if (q != std::string::npos) url.setQuery(QString::fromStdString(path.substr(q + 1)), QUrl::TolerantMode);
    QNetworkRequest request(url);
    if (!t.origin.empty()) request.setRawHeader("Origin", QByteArray::fromStdString(t.origin));
    QWebSocketHandshakeOptions options;
    if (!t.subprotocol.empty()) options.setSubprotocols({QString::fromStdString(t.subprotocol)});
    // Qt keeps every frame of a message until its last one as well: a message that never ends
    // would grow without bound even while its frames are read.
    relay_->socket.setMaxAllowedIncomingFrameSize(quint64(kMessageMax));
    relay_->socket.setMaxAllowedIncomingMessageSize(quint64(kMessageMax));
    // Qt reads whatever the kernel has while the window is busy; bounded, the kernel's window
    // holds the gateway back instead.
    relay_->socket.setReadBufferSize(kReadBufferMax);
    relay_->socket.open(request, options);
    relay_->WatchInnerSocket();
}

long WebSocketTransport::Read(uint8_t *buffer, size_t max)
{
    WebSocketRelay &r = *relay_;
    const size_t n = r.inbox.Read(buffer, max);
    if (r.unread() > 0 || r.closePending) r.QueueReadable();
    return long(n);
}

long WebSocketTransport::Write(const uint8_t *data, size_t count)
{
    if (!relay_->connected || relay_->socket.state() != QAbstractSocket::ConnectedState) return -1;
    relay_->socket.sendBinaryMessage(QByteArray(reinterpret_cast<const char *>(data), qsizetype(count)));
    // As the socket counts them: a client frame's header and mask come with its payload.
    relay_->unsent += qint64(count) + (count < 126 ? 6 : count < 65536 ? 8 : 14);
    return long(count);
}

void WebSocketTransport::ShutdownSend()
{
    if (relay_->connected) relay_->socket.close();
}

std::string WebSocketTransport::closeReason() const
{
    return relay_->closeReason;
}

size_t WebSocketTransport::queued() const
{
    return size_t(relay_->unsent);
}

bool WebSocketTransport::readsHeld() const
{
    return relay_->readsHeld;
}

} // namespace vetra
