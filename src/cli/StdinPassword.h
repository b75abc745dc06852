#pragma once
// The program password for protected automatic replies, for the commands that open a site
// without a window (--password-stdin): one line of standard input, read once.
#include <iostream>
#include <optional>
#include <string>

#include "formats/Password.h"

namespace vetra::cli {

class StdinPasswordAsker : public PasswordAsker {
public:
    std::optional<std::string> askOnce(const std::string &) override
    {
        if (used_) return std::nullopt;
        used_ = true;
        std::string line;
        if (!std::getline(std::cin, line)) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) return std::nullopt;
        return line;
    }
    void showMismatch() override {}

private:
    bool used_ = false;
};

} // namespace vetra::cli
