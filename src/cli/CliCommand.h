#pragma once
// vetra-cli's subcommands register themselves by name, so each lives in a file of its own.
#include <functional>
#include <string>
#include <vector>

namespace vetra::cli {

using CommandFn = std::function<int(const std::vector<std::string> &args)>;

struct CliCommand {
    CliCommand(const char *name, const char *usage, CommandFn run);
};

// Every failure: one line on stderr, exit status 2.
int Fail(const std::string &message);

const CommandFn *FindCommand(const std::string &name);
std::vector<std::string> CommandUsages();

} // namespace vetra::cli
