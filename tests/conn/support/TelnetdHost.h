#pragma once
// The real telnet server of inetutils on 127.0.0.1: a listener accepts one connection at a time
// and runs `/usr/sbin/telnetd -h -E PROGRAM` with the connection on its fds 0-2.
#include <atomic>
#include <string>
#include <thread>

namespace vetra::test {

class TelnetdHost {
public:
    static constexpr const char *kTelnetd = "/usr/sbin/telnetd";
    static bool Available();

    // program: what telnetd runs in place of login (a path; no arguments).
    explicit TelnetdHost(std::string program);
    ~TelnetdHost();
    TelnetdHost(const TelnetdHost &) = delete;
    TelnetdHost &operator=(const TelnetdHost &) = delete;

    bool listening() const { return listenFd_ >= 0; }
    uint16_t port() const { return port_; }
    std::string portText() const { return std::to_string(port_); }

private:
    void AcceptLoop();
    void Spawn(int connFd);

    std::string program_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::atomic<int> children_[8] = {};
    std::atomic<int> childCount_{0};
};

} // namespace vetra::test
