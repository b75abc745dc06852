// vetra-cli ctrl: the text form of byte strings used in settings ("^M", "\x7f"), both ways.
// The command line speaks UTF-8; settings hold the program code page, so text is converted at
// this edge only.
#include "cli/CliCommand.h"
#include "cli/CliInput.h"
#include "core/CodePage.h"
#include "core/ControlString.h"

namespace vetra::cli {
namespace {

int RunCtrl(const std::vector<std::string> &args)
{
    if (args.size() != 2) return Fail("ctrl: expected 'decode TEXT' or 'encode HEX'");
    const std::string &verb = args[0];
    if (verb == "decode") return Emit(ToHex(DecodeControlString(Utf8ToGbk(args[1]))) + "\n");
    if (verb == "encode") {
        auto bytes = FromHex(args[1]);
        if (!bytes) return Fail("ctrl encode: '" + args[1] + "' is not hexadecimal bytes");
        return Emit(GbkToUtf8(EncodeControlString(*bytes)) + "\n");
    }
    return Fail("ctrl: unknown action '" + verb + "' (decode or encode)");
}

const CliCommand kCtrl("ctrl", "ctrl decode TEXT | ctrl encode HEX", RunCtrl);

} // namespace
} // namespace vetra::cli
