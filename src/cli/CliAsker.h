#pragma once
// Scripts answer SSH without a person: the host key named by --accept-host-key is accepted for
// this run (never written to known_hosts), any other is refused and said on stderr; a password
// is the next line of standard input with --password-stdin.
#include <iostream>
#include <string>

#include "platform/Transport.h"

namespace vetra::cli {

class CliTransportAsker : public TransportAsker {
public:
    CliTransportAsker(std::string acceptHostKey, bool passwordStdin)
        : acceptHostKey_(std::move(acceptHostKey)), passwordStdin_(passwordStdin)
    {
    }
    void AskHostKey(const HostKeyQuestion &q, std::function<void(HostKeyAnswer)> done) override
    {
        if (!acceptHostKey_.empty() && q.fingerprint == acceptHostKey_) {
            done(HostKeyAnswer::AcceptOnce);
            return;
        }
        std::cerr << "vetra-cli: " << HostKeyQuestionText(q) << "\nvetra-cli: not accepted; pass --accept-host-key "
                  << q.fingerprint << " to accept it\n";
        done(HostKeyAnswer::Cancel);
    }
    void AskSecret(const std::string &, const std::string &, bool, std::function<void(std::optional<std::string>)> done) override
    {
        std::string line;
        if (!passwordStdin_ || !std::getline(std::cin, line)) {
            done(std::nullopt);
            return;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        done(line);
        WipeSecret(line);
    }
    void Tell(const std::string &message) override { std::cerr << "vetra-cli: " << message << "\n"; }

private:
    std::string acceptHostKey_;
    bool passwordStdin_;
};

} // namespace vetra::cli
