#include "platform/qt/QtWebSocketTransport.h"

#include <QMetaObject>
#include <QNetworkRequest>
#include <QSslError>
#include <QUrl>
#include <QWebSocketHandshakeOptions>

#include <algorithm>
#include <cstring>
#include <deque>

namespace vetra {

// Lives until the event loop frees it, so a listener may destroy its transport from inside any of
// its own events.
class WebSocketRelay : public QObject {
public:
    WebSocketRelay(SocketListener *l, TransportAsker *a) : listener(l), asker(a)
    {
        connect(&socket, &QWebSocket::connected, this, [this] {
            connected = reported = true;
            if (listener) listener->OnSocketConnected(0);
        });
        connect(&socket, &QWebSocket::binaryFrameReceived, this, [this](const QByteArray &frame, bool) { Take(frame); });
        // A gateway that sends text frames sends the same stream as UTF-8 text: its bytes go on.
        connect(&socket, &QWebSocket::textFrameReceived, this, [this](const QString &text, bool) { Take(text.toUtf8()); });
        connect(&socket, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
            QStringList reasons;
            for (const QSslError &e : errors) reasons << e.errorString();
            failure = "证书无效，连线已拒绝：" + reasons.join("；").toStdString();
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
        if (unread() + bytes.size() > WebSocketTransport::kInboxMax) {
            socket.abort();
            closePending = true;
        } else {
            Append(bytes);
        }
        QueueReadable();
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
        listener = nullptr;
        socket.disconnect(this);
        socket.abort();
        deleteLater();
    }

    QWebSocket socket;
    SocketListener *listener;
    TransportAsker *asker;
    // The frames as Qt hands them over (shared, not copied), the first read up to frontPos.
    std::deque<QByteArray> inbox;
    qsizetype frontPos = 0, unreadBytes = 0;
    qsizetype unread() const { return unreadBytes; }
    void Append(const QByteArray &bytes)
    {
        if (bytes.isEmpty()) return;
        // Small frames join the last one, so a gateway of tiny frames costs no more than its bytes.
        if (bytes.size() < 4096 && !inbox.empty() && inbox.back().size() < 65536) inbox.back().append(bytes);
        else inbox.push_back(bytes);
        unreadBytes += bytes.size();
    }
    size_t ReadInto(uint8_t *buffer, size_t max)
    {
        size_t n = 0;
        while (n < max && !inbox.empty()) {
            const QByteArray &front = inbox.front();
            const size_t take = std::min(max - n, size_t(front.size() - frontPos));
            std::memcpy(buffer + n, front.constData() + frontPos, take);
            n += take;
            frontPos += qsizetype(take);
            if (frontPos == front.size()) {
                inbox.pop_front();
                frontPos = 0;
            }
        }
        unreadBytes -= qsizetype(n);
        return n;
    }
    qint64 unsent = 0; // frame bytes handed to the socket and not yet written out
    bool readsHeld = false;
    std::string failure; // why TLS refused, told with the failed connect
    bool connected = false, reported = false, failed = false, closePending = false, queued = false;
};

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
    relay_->socket.open(request, options);
}

long WebSocketTransport::Read(uint8_t *buffer, size_t max)
{
    WebSocketRelay &r = *relay_;
    const size_t n = r.ReadInto(buffer, max);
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

size_t WebSocketTransport::queued() const
{
    return size_t(relay_->unsent);
}

bool WebSocketTransport::readsHeld() const
{
    return relay_->readsHeld;
}

} // namespace vetra
