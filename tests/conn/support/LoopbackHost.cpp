#include "support/LoopbackHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace vetra::test {

LoopbackHost::LoopbackHost()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = server_.nextPendingConnection()) {
            size_t index = clients_.size();
            clients_.push_back({s, {}});
            connect(s, &QTcpSocket::readyRead, this, [this, index] {
                QByteArray b = clients_[index].socket->readAll();
                clients_[index].received.append(b.constData(), size_t(b.size()));
            });
        }
    });
}

LoopbackHost::~LoopbackHost()
{
    for (auto &c : clients_) {
        c.socket->disconnect(this);
        c.socket->abort();
        delete c.socket;
    }
}

std::string LoopbackHost::received() const
{
    return clients_.empty() ? std::string() : clients_.back().received;
}

bool LoopbackHost::clientConnected() const
{
    return !clients_.empty() && clients_.back().socket->state() == QAbstractSocket::ConnectedState;
}

void LoopbackHost::Send(const std::string &bytes)
{
    if (clients_.empty()) return;
    clients_.back().socket->write(bytes.data(), qint64(bytes.size()));
    clients_.back().socket->flush();
}

void LoopbackHost::HangUp()
{
    if (!clients_.empty()) clients_.back().socket->disconnectFromHost();
}

bool LoopbackHost::WaitForReceived(const std::string &needle, int timeoutMs)
{
    return WaitFor([&] { return received().find(needle) != std::string::npos; }, timeoutMs);
}

uint16_t RefusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    uint16_t port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace vetra::test
