#pragma once
// A host on 127.0.0.1 that the tests run: accepts connections, records what each client sent,
// sends bytes and hangs up on request. Driven by the Qt event loop of the test.
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <string>
#include <vector>

#include "WaitFor.h"

namespace vetra::test {


class LoopbackHost : public QObject {
public:
    LoopbackHost();
    ~LoopbackHost() override;

    uint16_t port() const { return server_.serverPort(); }
    std::string portText() const { return std::to_string(port()); }

    int accepted() const { return int(clients_.size()); } // connections accepted so far
    // What the newest client sent (every byte, as received).
    std::string received() const;
    bool clientConnected() const;

    void Send(const std::string &bytes);   // to the newest client
    void HangUp();                         // closes the newest client's connection
    bool WaitForReceived(const std::string &needle, int timeoutMs = 5000);

private:
    struct Client {
        QTcpSocket *socket;
        std::string received;
    };
    QTcpServer server_;
    std::vector<Client> clients_;
};

// A port on 127.0.0.1 with nothing listening (bound and closed again).
uint16_t RefusedPort();

} // namespace vetra::test
