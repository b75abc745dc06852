#pragma once
// OpenSSH's sshd on 127.0.0.1, run by the test on a free port with its own host key, user key and
// configuration in a temporary folder. Only public-key authentication; every session runs the
// forced command. The client side's ~/.ssh is `home`/.ssh: the test points HOME there.
#include <QProcess>
#include <string>

#include "TempDir.h"

namespace vetra::test {

// A GBK banner ("欢迎" and the host's TERM and pty size), then for every line read: "GOT:" and
// the line, and the pty size as it is then.
inline constexpr const char *kSshBannerAndEcho =
    "#!/bin/sh\n"
    "printf '\\273\\266\\323\\255 '\n"
    "for i in 1 2 3 4 5 6 7 8 9 10; do s=$(stty size); [ \"$s\" != \"0 0\" ] && break; sleep 0.3; done\n"
    "echo \"TERM=$TERM SIZE=$s\"\n"
    "while read line; do echo \"GOT:$line NOW=$(stty size)\"; done\n";

class SshdHost {
public:
    static constexpr const char *kSshd = "/usr/sbin/sshd";
    static bool Available();

    explicit SshdHost(const std::string &forcedCommandScript = kSshBannerAndEcho);
    ~SshdHost();

    bool running() const { return running_; }
    int port() const { return port_; }
    std::string user() const;      // the account the test runs as
    std::string home() const;      // the client's HOME, with .ssh/id_ed25519 authorized here
    std::string knownHosts() const { return home() + "/.ssh/known_hosts"; }
    // The known_hosts line of this host's key, and of another key (a "changed" host key).
    std::string knownHostsLine() const { return KnownHostsLine(hostKeyPub_); }
    std::string otherKnownHostsLine() const { return KnownHostsLine(otherKeyPub_); }
    std::string fingerprint() const { return fingerprint_; } // "SHA256:…", as ssh-keygen -l says
    std::string url() const;                                 // ssh://user@127.0.0.1:port
    std::string log() const;

private:
    std::string KnownHostsLine(const std::string &pubFile) const;

    TempDir dir_;
    QProcess sshd_;
    int port_ = 0;
    bool running_ = false;
    std::string hostKeyPub_, otherKeyPub_, fingerprint_;
};

} // namespace vetra::test
