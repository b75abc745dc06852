// vetra-cli replay: a capture of host output (or an ".ans" picture) replayed into a fresh screen
// and printed as json, text, ansi or html (and whatever other format registers itself).
#include "cli/CliCommand.h"
#include "cli/CliInput.h"
#include "cli/QtProgram.h"
#include "cli/Replay.h"
#include "cli/ScreenJson.h"
#include "formats/WholeFile.h"

namespace vetra::cli {
namespace {

// The built-in formats: the screen printers shared with "connect".
bool Register(const char *name)
{
    ReplayFormat(name, [format = std::string(name)](const ReplayContext &c, std::string &out, std::string &) {
        out = *FormatScreen(format, c.conn, c.sent);
        return true;
    });
    return true;
}
const bool kBuiltIn = Register("json") && Register("text") && Register("ansi") && Register("html");

int RunReplayCommand(const std::vector<std::string> &args)
{
    std::string error;
    auto options = ParseReplayArgs(args, error);
    if (!options) return Fail("replay: " + error);
    const ReplayFormatFn &format = *FindReplayFormat(options->format);
    if (!format) return RunQtProgram("replay", args); // painted by the Qt program
    const std::string name = options->input.empty() || options->input == "-" ? "standard input" : options->input;
    InputStream input;
    if (!input.Open(options->input)) return Fail("replay: cannot read " + name);
    ReplaySession session;
    if (!RunReplay(*options, input, session)) return Fail("replay: cannot read " + name);
    std::string out;
    if (!format({session.conn, session.sent, *options}, out, error))
        return Fail("replay: " + error);
    if (options->outputPath.empty()) return Emit(out);
    if (!WriteWholeFile(options->outputPath, out)) return Fail("replay: cannot write " + options->outputPath);
    return 0;
}

const CliCommand kReplay("replay",
                         "replay [--cols N] [--rows N] [--lines N] [--autowrap] [--local-echo] [--editor|--terminal] "
                         "[--no-telnet] [--terminal-type T] [--code-page gb|big5|utf8-gb|utf8-big5] [--chunk N] "
                         "[--format json|text|ansi|html|png] "
                         "[-o|--output FILE] [--font-size PX] [--cell-painter] [FILE|-]",
                         RunReplayCommand);

} // namespace
} // namespace vetra::cli
