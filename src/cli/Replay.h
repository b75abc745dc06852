#pragma once
// vetra-cli replay: bytes from a file fed into a fresh connection's screen the way a host's
// receives are, then printed in one of the registered formats. Formats register themselves
// (ReplayFormat below), so a new one lives in a file of its own.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conn/TelnetConn.h"

namespace vetra::cli {

struct ReplayOptions {
    int cols = 80;
    int rows = 24;
    int lines = 72;         // lineCount; with editor, 2 x rows unless given
    bool autoWrap = false;
    bool localEcho = false;
    bool editor = false;    // the ANSI editor's local mode; the default for a FILE ending in ".ans"
    bool terminal = false;  // a host's screen even for an ".ans" FILE
    bool noTelnet = false;  // straight into the interpreter
    std::string terminalType = "VT100";
    SiteCodePage codePage = SiteCodePage::Gb; // --code-page gb|big5|utf8-gb|utf8-big5
    size_t chunk = 4096;    // bytes per receive
    std::string format = "json";
    std::string input;      // FILE, or "-"/empty for standard input
    std::string outputPath; // empty: standard output
    int fontSize = 16;      // character height in pixels, for pictures
    bool cellPainter = false; // pictures: paint cell by cell instead of in runs
};

// The arguments after "replay"; on failure nullopt and a one-line reason in error.
std::optional<ReplayOptions> ParseReplayArgs(const std::vector<std::string> &args, std::string &error);

// A fresh connection set up from the options, with every byte it sends collected in sent.
struct ReplaySession {
    TelnetConn conn;
    std::string sent;
};

class InputStream;

// Sets up the session and feeds the input in receives of options.chunk bytes as it is read, so
// memory stays the same whatever the input's size. False when reading failed.
bool RunReplay(const ReplayOptions &options, InputStream &input, ReplaySession &session);

// Feeds one receive: through the telnet stage, or all of it as data (a 0xFF byte is then
// passed over on the screen).
void FeedReceive(TelnetConn &conn, const uint8_t *data, size_t len, bool throughTelnet);

// What a format gets: the replayed connection, the bytes it sent, the options.
struct ReplayContext {
    const TelnetConn &conn;
    const std::string &sent;
    const ReplayOptions &options;
};

// A format writes its whole output into out; false with a reason in error on failure. The
// replay command writes out to standard output or to options.outputPath. A format registered
// without a function is painted by vetra-cli-qt (QtProgram.h).
using ReplayFormatFn = std::function<bool(const ReplayContext &, std::string &out, std::string &error)>;

struct ReplayFormat {
    ReplayFormat(const char *name, ReplayFormatFn fn);
};

const ReplayFormatFn *FindReplayFormat(const std::string &name);
std::vector<std::string> ReplayFormatNames();

} // namespace vetra::cli
