#pragma once
// Hosts on 127.0.0.1 that misbehave on purpose, driven by the test's Qt event loop.
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vetra::test {

// Sends option requests (DO TTYPE, DO NAWS, WILL ECHO, WILL SGA, WILL 7) over and over, as fast as
// the client takes them, and never reads what the client answers.
class OptionLoopHost : public QObject {
public:
    OptionLoopHost();
    uint16_t port() const { return server_.serverPort(); }
    bool clientConnected() const { return client_ != nullptr; }
    long long sent() const { return sent_; } // bytes handed to the client's side so far

private:
    void feed();
    QTcpServer server_;
    QTcpSocket *client_ = nullptr;
    std::string chunk_;
    long long sent_ = 0;
};

// Accepts every connection and closes it at once; counts them.
class ClosingHost : public QObject {
public:
    ClosingHost();
    uint16_t port() const { return server_.serverPort(); }
    int accepted() const { return accepted_; }

private:
    QTcpServer server_;
    int accepted_ = 0;
};

// Accepts every connection on a thread of its own and resets it at once (RST, not FIN), so the
// reset may reach the client before its event loop sees the connect finish; counts them.
class ResettingHost {
public:
    ResettingHost();
    ~ResettingHost();
    uint16_t port() const { return port_; }
    int accepted() const { return accepted_; }

private:
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<int> accepted_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace vetra::test
