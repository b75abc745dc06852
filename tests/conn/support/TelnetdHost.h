#pragma once
// The real telnet server of inetutils on 127.0.0.1: a listener accepts one connection at a time
// and runs `/usr/sbin/telnetd -h -E PROGRAM` with the connection on its fds 0-2.
#include <atomic>
#include <string>
#include <thread>

namespace vetra::test {

// A program for telnetd to run in place of login: reports TERM and the pty size, then the size
// again for every line it reads. The size may reach the pty just after the program starts, so it
// waits a little for it.
inline constexpr const char *kShowTermAndSize =
    "#!/bin/sh\n"
    "for i in 1 2 3 4 5 6 7 8 9 10; do s=$(stty size); [ \"$s\" != \"0 0\" ] && break; sleep 0.3; done\n"
    "echo \"TERM=$TERM SIZE=$s\"\n"
    "while read line; do echo \"NOW=$(stty size)\"; done\n";

// Writes a shell script to path and makes it executable; returns path.
std::string WriteProgram(const std::string &path, const std::string &script);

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
