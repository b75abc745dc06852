// Only in vetra-cli (not in vetra-cli-qt): the commands and formats that need Qt, handed over.
#include "cli/CliCommand.h"
#include "cli/QtProgram.h"
#include "cli/Replay.h"

namespace vetra::cli {

namespace {

const CliCommand kConnect("connect", kConnectUsage,
                          [](const std::vector<std::string> &args) { return RunQtProgram("connect", args); });
const CliCommand kScript("script", kScriptUsage,
                         [](const std::vector<std::string> &args) { return RunQtProgram("script", args); });
// No function: the replay runs in vetra-cli-qt.
const ReplayFormat kPng("png", nullptr);

} // namespace
} // namespace vetra::cli
