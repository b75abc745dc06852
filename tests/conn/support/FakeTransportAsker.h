#pragma once
// Answers the transports' questions as a test sets them, and keeps what was asked and told.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Transport.h"

namespace vetra::test {

struct FakeAsker : TransportAsker {
    HostKeyAnswer answer = HostKeyAnswer::Cancel;
    std::vector<HostKeyQuestion> questions;
    std::vector<std::string> told;
    std::vector<std::string> secrets; // answers given in turn; none left: cancel
    int secretAsks = 0;
    std::vector<std::string> prompts; // as asked, with "*" after one the answer may be shown to
    std::vector<std::string> titles;
    void AskHostKey(const HostKeyQuestion &q, std::function<void(HostKeyAnswer)> done) override
    {
        questions.push_back(q);
        done(answer);
    }
    void AskSecret(const std::string &title, const std::string &prompt, bool echo,
                   std::function<void(std::optional<std::string>)> done) override
    {
        ++secretAsks;
        titles.push_back(title);
        prompts.push_back(prompt + (echo ? "*" : ""));
        if (secrets.empty()) return done(std::nullopt);
        std::string s = secrets.front();
        secrets.erase(secrets.begin());
        done(s);
    }
    void Tell(const std::string &m) override { told.push_back(m); }
};

} // namespace vetra::test
