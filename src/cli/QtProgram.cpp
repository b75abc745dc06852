#include "cli/QtProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cli/CliCommand.h"

namespace vetra::cli {

int RunQtProgram(const std::string &command, const std::vector<std::string> &args)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string program = (ec ? std::filesystem::path(".") : self.parent_path()).string() + "/vetra-cli-qt";
    std::vector<std::string> all{program, command};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    ::execv(program.c_str(), argv.data());
    return Fail("cannot start " + program + ": " + std::strerror(errno));
}

} // namespace vetra::cli
