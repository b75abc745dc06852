#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vetra {
namespace {

// Qt's own options, which QApplication takes out of the command line; the first group takes a value.
constexpr std::array<std::string_view, 10> kQtOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display", "-style",
    "-stylesheet", "-session", "-qwindowgeometry", "-qwindowtitle"};
constexpr std::array<std::string_view, 4> kQtFlags = {"-reverse", "-widgetcount", "-nograb", "-dograb"};

bool In(const auto &list, std::string_view word) { return std::find(list.begin(), list.end(), word) != list.end(); }

// "--style=fusion" is Qt's as much as "-style fusion".
std::string_view OptionName(std::string_view arg)
{
    if (arg.size() > 2 && arg[1] == '-') arg.remove_prefix(1);
    return arg.substr(0, arg.find('='));
}

} // namespace

CommandLineRequest ReadCommandLine(const std::vector<std::string> &args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h" || a == "-?") return {CommandLineRequest::Help, {}};
        if (a == "--version" || a == "-v") return {CommandLineRequest::Version, {}};
        // An address never starts with a dash; a lone "-" is not an option either.
        if (a.size() < 2 || a[0] != '-') continue;
        std::string_view name = OptionName(a);
        if (In(kQtFlags, name)) continue;
        if (In(kQtOptionsWithValue, name)) {
            if (a.find('=') == std::string::npos) ++i;
            continue;
        }
        return {CommandLineRequest::UnknownOption, a};
    }
    return {};
}

std::string ProgramUsage()
{
    return "usage: vetra [ADDRESS]\n"
           "Opens ADDRESS in a new tab of the running Vetra, or starts Vetra with it.\n"
           "ADDRESS: a board (telnet://host:port, bbs:host port, host port, ssh://[user@]host[:port],\n"
           "ws:// or wss:// addresses), a web page (http://, https://, ftp://) or an ANSI art file (.ans).\n"
           "\n"
           "  -h, --help     print this text and exit\n"
           "  -v, --version  print the version and exit\n"
           "\n"
           "vetra-cli --help lists the commands of the headless tool.\n";
}

std::string ProgramVersion() { return "Vetra " VETRA_VERSION "\n"; }

std::string UnknownOptionLine(const std::string &option)
{
    return "vetra: unknown option '" + option + "'; see 'vetra --help'\n";
}

} // namespace vetra
