#pragma once
// A WebSocket gateway on 127.0.0.1 for the tests: sends a GBK banner in a binary frame to each
// client, keeps what it receives, and echoes it back. Optionally it demands an Origin, and it may
// speak TLS with a certificate the test made.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>
#include <string>

namespace vetra::test {

inline const QByteArray kWsBanner = QByteArray("\xBB\xB6\xD3\xAD ws gateway\r\n");

class WsHost {
public:
    struct Tls {
        QSslCertificate certificate;
        QSslKey key;
    };
    // requiredOrigin: empty takes any; tls: null for plain ws.
    explicit WsHost(std::string requiredOrigin = {}, const Tls *tls = nullptr);
    ~WsHost();

    uint16_t port() const { return server_.serverPort(); }
    bool listening() const { return server_.isListening(); }
    QByteArray received;      // everything clients sent
    int connections = 0;      // handshakes that completed
    QStringList protocolsAsked; // the subprotocols clients asked for
    // Sends bytes to every client in frames of at most frameSize.
    void SendToAll(const QByteArray &bytes, int frameSize = 64 * 1024);

private:
    QWebSocketServer server_;
    QList<QWebSocket *> clients_;
    std::string origin_;
};

// A self-signed certificate for 127.0.0.1 made with openssl in folder; false when openssl fails.
bool MakeTestCertificate(const std::string &folder, WsHost::Tls &out);

} // namespace vetra::test
