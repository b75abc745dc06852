#pragma once
// vetra-cli itself links no Qt, so that replaying, converting and the other byte-only commands
// start in a few milliseconds. What needs Qt (real sockets for "connect", painting for the "png"
// format) lives in vetra-cli-qt beside it, which holds every command; vetra-cli hands such a
// command over to it with the same arguments.
#include <string>
#include <vector>

namespace vetra::cli {

inline constexpr const char *kConnectUsage =
    "connect ADDRESS [--site FILE] [--config FILE] [--send TEXT]... [--seconds N] "
    "[--password-stdin] [--accept-host-key FINGERPRINT] [--code-page gb|big5|utf8-gb|utf8-big5] [--download-dir DIR] [--upload FILE]... "
    "[--format json|text]";

inline constexpr const char *kScriptUsage = "script FILE ADDRESS [--site FILE] [--seconds N] [--password-stdin] [--accept-host-key FINGERPRINT]";

// Replaces this process with vetra-cli-qt (beside this program) COMMAND ARGS...; returns only on failure, with Fail's
// status and message.
int RunQtProgram(const std::string &command, const std::vector<std::string> &args);

} // namespace vetra::cli
