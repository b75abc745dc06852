#pragma once
// What the program's command line asks for, decided before anything of the window system starts,
// so that --help and --version work without a display and never reach a running Vetra.
#include <string>
#include <vector>

namespace vetra {

struct CommandLineRequest {
    enum Kind { Open, Help, Version, UnknownOption } kind = Open;
    std::string option; // UnknownOption: the option as given
};

// `args` without the program's name. Qt's own options (-platform, -display, ...) are left for Qt.
CommandLineRequest ReadCommandLine(const std::vector<std::string> &args);

// The texts printed for Help and Version, and the one line for an unknown option.
std::string ProgramUsage();
std::string ProgramVersion();
std::string UnknownOptionLine(const std::string &option);

} // namespace vetra
