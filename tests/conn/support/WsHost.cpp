#include "support/WsHost.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QWebSocketCorsAuthenticator>

namespace vetra::test {

WsHost::WsHost(std::string requiredOrigin, const Tls *tls)
    : server_("vetra-test", tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode),
      origin_(std::move(requiredOrigin))
{
    if (tls) {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(tls->certificate);
        c.setPrivateKey(tls->key);
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(c);
    }
    if (!origin_.empty()) {
        QObject::connect(&server_, &QWebSocketServer::originAuthenticationRequired,
                         [this](QWebSocketCorsAuthenticator *a) { a->setAllowed(a->origin().toStdString() == origin_); });
    }
    QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
        while (QWebSocket *ws = server_.nextPendingConnection()) {
            ++connections;
            clients_.append(ws);
            protocolsAsked << ws->request().rawHeader("Sec-WebSocket-Protocol");
            QObject::connect(ws, &QWebSocket::binaryMessageReceived, [this, ws](const QByteArray &m) {
                received += m;
                ws->sendBinaryMessage(m);
            });
            ws->sendBinaryMessage(kWsBanner);
        }
    });
    server_.listen(QHostAddress::LocalHost, 0);
}

WsHost::~WsHost()
{
    for (QWebSocket *ws : clients_) {
        ws->abort();
        delete ws;
    }
    server_.close();
}

void WsHost::SendToAll(const QByteArray &bytes, int frameSize)
{
    for (QWebSocket *ws : clients_)
        for (qsizetype i = 0; i < bytes.size(); i += frameSize) ws->sendBinaryMessage(bytes.mid(i, frameSize));
}

bool MakeTestCertificate(const std::string &folder, WsHost::Tls &out)
{
    const QString key = QString::fromStdString(folder + "/key.pem"), cert = QString::fromStdString(folder + "/cert.pem");
    QProcess p;
    p.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return false;
    QFile k(key), c(cert);
    if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly)) return false;
    out.key = QSslKey(k.readAll(), QSsl::Rsa);
    out.certificate = QSslCertificate(c.readAll());
    return !out.key.isNull() && !out.certificate.isNull();
}

} // namespace vetra::test
