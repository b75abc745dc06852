// WebSocket boards against a gateway run by the test on 127.0.0.1: the banner shown, typed keys
// received in binary frames, the telnet layer on or off per site, the Origin a gateway demands,
// and TLS with a certificate trusted only inside this test.
#include <gtest/gtest.h>

#include <QSslConfiguration>

#include "WaitFor.h"
#include "conn/ConnAddress.h"
#include "support/ConnFixture.h"
#include "support/FakeTransportAsker.h"
#include "support/WsHost.h"

namespace vetra::test {
namespace {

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
        return c.state == kStateClosed && Row(c, 0).substr(0, kConnectFailedText.size()) == kConnectFailedText;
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
    QSslConfiguration::setDefaultConfiguration(saved);
}

} // namespace
} // namespace vetra::test
