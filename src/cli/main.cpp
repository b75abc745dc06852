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

int main(int argc, char **argv)
{
    using namespace vetra::cli;
    if (argc < 2) {
        std::string usage = "usage: vetra-cli COMMAND ...";
        for (auto &u : CommandUsages()) usage += "\n  vetra-cli " + u;
        std::fprintf(stderr, "%s\n", usage.c_str());
        return 2;
    }
    const CommandFn *run = FindCommand(argv[1]);
    if (!run) return Fail(std::string("unknown command '") + argv[1] + "'");
    return (*run)(std::vector<std::string>(argv + 2, argv + argc));
}
