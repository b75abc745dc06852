// WebSocket boards against a gateway run by the test on 127.0.0.1: the banner shown, typed keys
// received in binary frames, the telnet layer on or off per site, the Origin a gateway demands,
// TLS with a certificate trusted only inside this test, and a gateway whose message never ends.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "WaitFor.h"
#include "conn/ConnAddress.h"
#include "platform/qt/QtNetLoader.h"
#include "platform/qt/net/QtWebSocketTransport.h" // its bounds
#include "support/ConnFixture.h"
#include "support/FakeTransportAsker.h"
#include "support/WsHost.h"

namespace vetra::test {
namespace {

// The gateway's answer to a client's opening request, once the request is whole; empty before.
QByteArray HandshakeReply(const QByteArray &request)
{
    if (!request.contains("\r\n\r\n")) return {};
    QByteArray key;
    for (const QByteArray &line : request.split('\n'))
        if (line.toLower().startsWith("sec-websocket-key:")) key = line.mid(18).trimmed();
    const QByteArray accept =
        QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " + accept + "\r\n\r\n";
}

class WebSocketTransportTest : public ConnFixture {
protected:
    void SetUp() override
    {
        ConnFixture::SetUp();
        network.asker = &asker;
    }
    TelnetConn *OpenWs(const std::string &url) { return OpenConnection(context, url, HostNameOfUrl(url), "23", ""); }
    bool Settled(const TelnetConn *c) { return c->state == kStateConnected || c->state == kStateClosed; }
    bool FailedLikeTelnet(const TelnetConn &c)
    {
        return c.state == kStateClosed && Row(c, 0).substr(0, ConnectFailedRow().size()) == ConnectFailedRow();
    }
    FakeAsker asker;
};

TEST_F(WebSocketTransportTest, BannerShownAndKeysReceived)
{
    auto gateway = std::make_unique<WsHost>();
    WsHost &host = *gateway;
    ASSERT_TRUE(host.listening());
    const std::string port = std::to_string(host.port());
    TelnetConn *conn = OpenWs("ws://127.0.0.1:" + port + "/bbs?room=1#protocol=telnet");
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->name, "127.0.0.1");
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected; }));
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).substr(0, 15) == "\xBB\xB6\xD3\xAD ws gateway"; })) << Row(*conn, 0);
    EXPECT_EQ(history.shown.back(), "ws://127.0.0.1:" + port + "/bbs?room=1#protocol=telnet");
    EXPECT_EQ(host.protocolsAsked.value(0), "telnet");
    conn->SendRaw(std::string_view("\xC4\xE3hi\r"));
    ASSERT_TRUE(WaitFor([&] { return host.received.contains("\xC4\xE3hi\r"); }));
    // Frames of any size make the same stream, a character split across two of them included.
    QByteArray line;
    for (int i = 0; i < 16; ++i) line += "\xC4\xE3" "ab";
    host.SendToAll("\x1b[5;1H" + line, 7);
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 4) == line.toStdString() + std::string(80 - line.size(), ' '); })) << Row(*conn, 4);

    // The gateway goes: the tab closes as a telnet tab does.
    gateway.reset();
    ASSERT_TRUE(WaitFor([&] { return conn->state != kStateConnected; }));
}

// Through the telnet layer the gateway's negotiation is answered; straight to the interpreter
// (#telnet=0) it is not: the bytes are data.
TEST_F(WebSocketTransportTest, TelnetLayerPerSite)
{
    for (bool layer : {true, false}) {
        WsHost host;
        TelnetConn *conn = OpenWs("ws://127.0.0.1:" + std::to_string(host.port()) + "/" + (layer ? "" : "#telnet=0"));
        ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected && host.connections == 1; }));
        host.SendToAll(QByteArray("\xFF\xFD\x18" "after", 8));
        // Without the layer the command's bytes are data (0xFF, no character, is passed over).
        const std::string want = layer ? "after" : "\xFD" "after";
        ASSERT_TRUE(WaitFor([&] { return Row(*conn, 1).substr(0, want.size()) == want; })) << Row(*conn, 1);
        Pump(100);
        EXPECT_EQ(host.received.contains("\xFF\xFB\x18"), layer);
        conn->Destroy();
    }
}

TEST_F(WebSocketTransportTest, OriginTheGatewayDemands)
{
    WsHost host("https://term.example.org");
    const std::string base = "ws://127.0.0.1:" + std::to_string(host.port()) + "/";
    TelnetConn *right = OpenWs(base + "#origin=https%3A%2F%2Fterm.example.org");
    TelnetConn *wrong = OpenWs(base + "#origin=https%3A%2F%2Fevil.example.org");
    TelnetConn *none = OpenWs(base);
    ASSERT_TRUE(WaitFor([&] { return Settled(right) && Settled(wrong) && Settled(none); }));
    EXPECT_EQ(right->state, kStateConnected);
    EXPECT_TRUE(FailedLikeTelnet(*wrong));
    EXPECT_TRUE(FailedLikeTelnet(*none));
    EXPECT_EQ(host.connections, 1);
}

TEST_F(WebSocketTransportTest, TlsVerifiedAgainstTrustedCertificates)
{
    TempDir trustedDir, otherDir;
    WsHost::Tls trusted, other;
    ASSERT_TRUE(MakeTestCertificate(trustedDir.path().string(), trusted));
    ASSERT_TRUE(MakeTestCertificate(otherDir.path().string(), other));
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration withTest = saved;
    withTest.addCaCertificate(trusted.certificate); // trusted in this process only
    QSslConfiguration::setDefaultConfiguration(withTest);

    WsHost good({}, &trusted), bad({}, &other);
    TelnetConn *ok = OpenWs("wss://127.0.0.1:" + std::to_string(good.port()) + "/bbs");
    TelnetConn *refused = OpenWs("wss://127.0.0.1:" + std::to_string(bad.port()) + "/bbs");
    ASSERT_TRUE(WaitFor([&] { return Settled(ok) && Settled(refused); }));
    EXPECT_EQ(ok->state, kStateConnected);
    EXPECT_TRUE(WaitFor([&] { return Row(*ok, 0).substr(0, 4) == "\xBB\xB6\xD3\xAD"; }));
    EXPECT_TRUE(FailedLikeTelnet(*refused));
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_NE(asker.told[0].find("证书"), std::string::npos) << asker.told[0];
    EXPECT_EQ(bad.connections, 0);
    // Refused here, not by the network: not tried again on its own, so not told again.
    for (int i = 0; i < 3 && refused->state == kStateClosed; ++i) refused->Tick();
    EXPECT_EQ(refused->state, kStateClosed);
    QSslConfiguration::setDefaultConfiguration(saved);
}

// A gateway that opens one binary message and never finishes it: frame after frame without the
// final bit. Each frame's bytes reach the screen, but the client does not keep the growing message
// for ever: past its bound it is cut off, as a telnet host that floods is.
TEST_F(WebSocketTransportTest, AMessageThatNeverEndsIsCutOff)
{
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost, 0));
    qint64 sent = 0;
    const qint64 kMost = 48 << 20; // three times the bound
    QTcpSocket *peer = nullptr;
    QByteArray request;
    const QByteArray chunk(60000, 'x');
    auto frame = [&](bool first) {
        QByteArray f;
        f.append(char(first ? 0x02 : 0x00)); // binary, then continuation; never final
        f.append(char(126));
        f.append(char(chunk.size() >> 8));
        f.append(char(chunk.size() & 0xFF));
        return f + chunk;
    };
    // Paced so the client keeps up: what grows is the one unfinished message, not unread bytes.
    QTimer pace;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (!peer || peer->state() != QAbstractSocket::ConnectedState || sent >= kMost) return;
        peer->write(frame(false));
        sent += chunk.size();
    });
    QObject::connect(&gateway, &QTcpServer::newConnection, [&] {
        peer = gateway.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            if (request.contains("\r\n\r\n")) return void(peer->readAll());
            request += peer->readAll();
            const QByteArray reply = HandshakeReply(request);
            if (reply.isEmpty()) return;
            peer->write(reply);
            QByteArray banner = frame(true);
            banner.replace(4, kWsBanner.size(), kWsBanner);
            peer->write(banner);
            sent += chunk.size();
            pace.start(4);
        });
    });
    TelnetConn *conn = OpenWs("ws://127.0.0.1:" + std::to_string(gateway.serverPort()) + "/#telnet=0");
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected; }));
    EXPECT_TRUE(WaitFor([&] { return Row(*conn, 0).substr(0, 4) == "\xBB\xB6\xD3\xAD"; })) << Row(*conn, 0);
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed || sent >= kMost; }, 60000));
    EXPECT_EQ(conn->state, kStateClosed) << "took " << (sent >> 20) << " MB of one message";
    EXPECT_LT(sent, kMost);
}

// While connected the client pings; a gateway that answers stays, one that stops answering is
// lost after three unanswered pings, like a telnet host that drops. No subprotocol is asked for
// unless the address names one.
TEST_F(WebSocketTransportTest, PingsKeepTheConnectionAndThreeUnansweredLoseIt)
{
    struct ShortPings {
        ShortPings() { SetWebSocketPingMs(40); }
        ~ShortPings() { SetWebSocketPingMs(0); }
    } shortPings;

    WsHost answering; // Qt's server answers every ping
    TelnetConn *kept = OpenWs("ws://127.0.0.1:" + std::to_string(answering.port()) + "/");
    ASSERT_TRUE(WaitFor([&] { return kept->state == kStateConnected; }));
    Pump(400); // ten pings
    EXPECT_EQ(kept->state, kStateConnected);
    ASSERT_EQ(answering.protocolsAsked.size(), 1);
    EXPECT_EQ(answering.protocolsAsked[0], "") << "no subprotocol asked for";

    QTcpServer silent; // completes the handshake, then never answers a ping
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QTcpSocket *peer = nullptr;
    QByteArray request, after;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        peer = silent.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            if (request.contains("\r\n\r\n")) return void(after += peer->readAll());
            request += peer->readAll();
            if (const QByteArray reply = HandshakeReply(request); !reply.isEmpty()) peer->write(reply);
        });
    });
    TelnetConn *lost = OpenWs("ws://127.0.0.1:" + std::to_string(silent.serverPort()) + "/#telnet=0");
    ASSERT_TRUE(WaitFor([&] { return lost->state == kStateConnected; }));
    ASSERT_TRUE(WaitFor([&] { return lost->state == kStateClosed; }, 3000));
    EXPECT_EQ(lost->closeReason(), "网关没有回应，连线已中断");
    // The client's frames, one after another (masked: a 4-byte key before each payload): three
    // pings before it gave up.
    int pings = 0;
    for (qsizetype at = 0; at + 2 <= after.size();) {
        const uint8_t opcode = uint8_t(after[at]) & 0x0F;
        qsizetype length = uint8_t(after[at + 1]) & 0x7F, header = 2;
        if (length == 126) {
            length = (qsizetype(uint8_t(after[at + 2])) << 8) | uint8_t(after[at + 3]);
            header = 4;
        }
        if (opcode == 0x9) ++pings;
        at += header + 4 + length;
    }
    EXPECT_EQ(pings, 3);
    EXPECT_FALSE(request.toLower().contains("sec-websocket-protocol"));
}

// A gateway that floods pings and reads nothing: Qt queued a pong for each, without bound (3 GB in
// a load test). Past the bound on Qt's queues the gateway is dropped, and the status bar says why.
TEST_F(WebSocketTransportTest, APingFloodIsDroppedWithAReason)
{
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost, 0));
    QTcpSocket *peer = nullptr;
    QByteArray request;
    bool open = false;
    qint64 sent = 0;
    const qint64 kMost = 512 << 20;
    QByteArray pings;
    for (int i = 0; i < 512; ++i) pings += QByteArray("\x89\x7d", 2) + QByteArray(125, 'p'); // ping, 125 bytes
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        while (open && peer->state() == QAbstractSocket::ConnectedState && peer->bytesToWrite() < (1 << 20) && sent < kMost) {
            peer->write(pings);
            sent += pings.size();
        }
    });
    QObject::connect(&gateway, &QTcpServer::newConnection, [&] {
        peer = gateway.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            if (open) return; // the pongs are never read
            request += peer->readAll();
            const QByteArray reply = HandshakeReply(request);
            if (reply.isEmpty()) return;
            peer->write(reply + QByteArray("\x82\x05hello", 7));
            peer->setReadBufferSize(1);
            open = true;
            flood.start(1);
        });
    });
    TelnetConn *conn = OpenWs("ws://127.0.0.1:" + std::to_string(gateway.serverPort()) + "/#telnet=0");
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected; }));
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed || sent >= kMost; }, 90000));
    EXPECT_EQ(conn->state, kStateClosed) << "took " << (sent >> 20) << " MB of pings";
    EXPECT_EQ(conn->closeReason(), "网关发来的 ping 太多，连线已中断");
    RecordProperty("pingKiB", int(sent >> 10));
}

// Writes four times what it reads, as a telnet layer answering a host that loops its requests.
struct Amplifier : SocketListener {
    Transport *socket = nullptr;
    bool connected = false;
    long long read = 0;
    void OnSocketConnected(int error) override { connected = error == 0; }
    void OnSocketReadable() override
    {
        uint8_t buffer[4096];
        const long n = socket->Read(buffer, sizeof buffer);
        if (n <= 0) return;
        read += n;
        const std::string replies(size_t(n) * 4, 'r');
        socket->Write(reinterpret_cast<const uint8_t *>(replies.data()), replies.size());
    }
    void OnSocketClosed() override {}
};

// A gateway that floods frames and, past its handshake, never reads: the replies wait unsent,
// and once they are past their bound nothing more is read from it (so no more replies are made).
TEST_F(WebSocketTransportTest, AGatewayThatDoesNotReadStopsBeingReadPastTheUnsentBound)
{
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost, 0));
    QTcpSocket *peer = nullptr;
    QByteArray request;
    bool open = false;
    QByteArray frame("\x82\x7e\xea\x60", 4); // binary, final, 60000 bytes
    frame += QByteArray(60000, 'x');
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        if (open && peer->state() == QAbstractSocket::ConnectedState && peer->bytesToWrite() < (1 << 20)) peer->write(frame);
    });
    QObject::connect(&gateway, &QTcpServer::newConnection, [&] {
        peer = gateway.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            if (open) return; // left unread: the kernel's buffers fill, then the client's queue
            request += peer->readAll();
            const QByteArray reply = HandshakeReply(request);
            if (reply.isEmpty()) return;
            peer->write(reply);
            peer->setReadBufferSize(1);
            open = true;
            flood.start(2);
        });
    });
    Amplifier client;
    const std::unique_ptr<Transport> made = NewWebSocketTransport(client, nullptr);
    ASSERT_NE(made, nullptr);
    Transport &socket = *made;
    client.socket = &socket;
    TransportTarget target;
    target.kind = TransportKind::WebSocket;
    target.host = "127.0.0.1";
    target.port = gateway.serverPort();
    socket.Open(target);
    ASSERT_TRUE(WaitFor([&] { return client.connected; }));
    long long before = -1;
    ASSERT_TRUE(WaitFor([&] {
        const bool still = socket.readsHeld() && client.read == before;
        before = client.read;
        Pump(300);
        return still;
    }, 30000)) << "never held back";
    const long long readWhenHeld = client.read;
    Pump(1000);
    EXPECT_TRUE(socket.readsHeld());
    EXPECT_EQ(client.read, readWhenHeld) << "read on while the replies waited";
    EXPECT_LT(client.read, 64ll << 20) << "replies for everything the gateway sent went into memory";
    EXPECT_LE(socket.queued(), size_t(WebSocketTransport::kUnsentMax + 4 * 4096 + 14));
}

} // namespace
} // namespace vetra::test
