#include <cstdio>
#include <map>
#include <string>

#include "cli/CliCommand.h"

namespace vetra::cli {
namespace {
struct Entry {
    std::string usage;
    CommandFn run;
};
std::map<std::string, Entry> &Registry()
{
    static std::map<std::string, Entry> registry;
    return registry;
}
} // namespace

CliCommand::CliCommand(const char *name, const char *usage, CommandFn run)
{
    Registry()[name] = Entry{usage, std::move(run)};
}

int Fail(const std::string &message)
{
    std::fprintf(stderr, "vetra-cli: %s\n", message.c_str());
    return 2;
}

const CommandFn *FindCommand(const std::string &name)
{
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second.run;
}

std::vector<std::string> CommandUsages()
{
    std::vector<std::string> out;
    for (auto &[name, e] : Registry()) out.push_back(e.usage);
    return out;
}

} // namespace vetra::cli

namespace {

std::string Usage()
{
    std::string usage = "usage: vetra-cli COMMAND ...";
    for (auto &u : vetra::cli::CommandUsages()) usage += "\n  vetra-cli " + u;
    return usage + "\n  vetra-cli --help | --version\n";
}

} // namespace

int main(int argc, char **argv)
{
    using namespace vetra::cli;
    if (argc < 2) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    const std::string first = argv[1];
    // Asked for, the usage is the answer: standard output and success.
    if (first == "--help" || first == "-h" || first == "help") {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (first == "--version") {
        std::fputs("vetra-cli " VETRA_VERSION "\n", stdout);
        return 0;
    }
    if (first.size() > 1 && first[0] == '-') return Fail("unknown option '" + first + "'; see 'vetra-cli --help'");
    const CommandFn *run = FindCommand(first);
    if (!run) return Fail("unknown command '" + first + "'; see 'vetra-cli --help'");
    return (*run)(std::vector<std::string>(argv + 2, argv + argc));
}
