#pragma once
// A small SSH server over libssh's server side on 127.0.0.1 that takes one password (no keys), so
// password authentication is tested without an account on the machine; with keyboardInteractive
// it also offers that method, whose one prompt takes the same password. Serves one connection at
// a time on its own thread: after the password it opens a shell channel, sends "PASSWORD OK" and
// closes when the client does.
#include <atomic>
#include <string>
#include <thread>

#include "TempDir.h"

namespace vetra::test {

class PasswordSshHost {
public:
    PasswordSshHost(std::string user, std::string password, bool keyboardInteractive = false);
    ~PasswordSshHost();

    bool listening() const { return port_ != 0; }
    int port() const { return port_; }
    std::string knownHostsLine() const { return knownHostsLine_; }
    std::atomic<int> passwordsTried{0}; // by either method
    std::atomic<int> promptsAnswered{0}; // keyboard-interactive answers among them

private:
    void Serve();

    TempDir dir_;
    std::string user_, password_, knownHostsLine_;
    int methods_;
    void *bind_ = nullptr; // ssh_bind
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace vetra::test
