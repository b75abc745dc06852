#include "cli/Replay.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "cli/CliInput.h"
#include "cli/ScreenJson.h"
#include "conn/Telnet.h"

namespace vetra::cli {
namespace {

std::map<std::string, ReplayFormatFn> &Formats()
{
    static std::map<std::string, ReplayFormatFn> formats;
    return formats;
}

// Limits of the settings each option stands for; the editor allows wider and taller pictures.
struct Limits {
    int maxCols, maxRows;
};
constexpr Limits kTerminalLimits{160, 64};
constexpr Limits kEditorLimits{200, 16383}; // 2 x rows lines must stay within 32767
constexpr int kMinCols = 40, kMinRows = 24, kMinLines = 24, kMaxLines = 32767;
constexpr int kMaxChunk = 1 << 24;
constexpr int kMinFontSize = 6, kMaxFontSize = 128;

struct RawOptions {
    std::map<std::string, std::string> values; // option -> value text
    ReplayOptions flags;
    bool haveInput = false;
};

const char *const kValueOptions[] = {"--cols",   "--rows",   "--lines",     "--terminal-type", "--chunk",
                                     "--format", "--output", "--font-size", "--code-page"};

bool TakesValue(const std::string &name)
{
    for (const char *o : kValueOptions)
        if (name == o) return true;
    return false;
}

bool SetFlag(const std::string &name, ReplayOptions &o)
{
    struct Flag {
        const char *name;
        bool ReplayOptions::*field;
    };
    static constexpr Flag kFlags[] = {{"--autowrap", &ReplayOptions::autoWrap},
                                      {"--local-echo", &ReplayOptions::localEcho},
                                      {"--editor", &ReplayOptions::editor},
                                      {"--terminal", &ReplayOptions::terminal},
                                      {"--no-telnet", &ReplayOptions::noTelnet},
                                      {"--cell-painter", &ReplayOptions::cellPainter}};
    for (const Flag &f : kFlags)
        if (name == f.name) return o.*(f.field) = true;
    return false;
}

bool Collect(const std::vector<std::string> &args, RawOptions &raw, std::string &error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i] == "-o" ? "--output" : args[i];
        if (arg.size() < 2 || arg[0] != '-') {
            if (raw.haveInput) return error = "more than one input file", false;
            raw.flags.input = arg;
            raw.haveInput = true;
            continue;
        }
        std::string value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }
        if (TakesValue(arg)) {
            if (!inlineValue) {
                if (++i == args.size()) return error = arg + " needs a value", false;
                value = args[i];
            }
            raw.values[arg] = value;
        } else if (inlineValue || !SetFlag(arg, raw.flags)) {
            return error = "unknown option '" + args[i] + "'", false;
        }
    }
    return true;
}

bool Number(const RawOptions &raw, const char *name, int min, int max, int &out, std::string &error)
{
    auto it = raw.values.find(name);
    if (it == raw.values.end()) return true;
    auto v = ParseInt(it->second, min, max);
    if (!v) {
        error = std::string(name) + " must be a number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not '" + it->second + "'";
        return false;
    }
    out = *v;
    return true;
}

bool EndsWithAns(const std::string &path)
{
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char &c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".ans";
}

} // namespace

std::optional<ReplayOptions> ParseReplayArgs(const std::vector<std::string> &args, std::string &error)
{
    RawOptions raw;
    if (!Collect(args, raw, error)) return std::nullopt;
    ReplayOptions o = raw.flags;
    if (o.editor && o.terminal) return error = "--editor and --terminal exclude each other", std::nullopt;
    // A picture saved by the editor is shown as the editor shows it; a capture of a board is
    // replayed as the board sent it.
    if (!o.terminal && EndsWithAns(o.input)) o.editor = true;
    Limits lim = o.editor ? kEditorLimits : kTerminalLimits;
    int chunk = int(o.chunk);
    if (!Number(raw, "--cols", kMinCols, lim.maxCols, o.cols, error) ||
        !Number(raw, "--rows", kMinRows, lim.maxRows, o.rows, error) ||
        !Number(raw, "--lines", kMinLines, kMaxLines, o.lines, error) ||
        !Number(raw, "--chunk", 1, kMaxChunk, chunk, error) ||
        !Number(raw, "--font-size", kMinFontSize, kMaxFontSize, o.fontSize, error))
        return std::nullopt;
    o.chunk = size_t(chunk);
    if (o.editor && !raw.values.count("--lines")) o.lines = 2 * o.rows;
    if (auto it = raw.values.find("--terminal-type"); it != raw.values.end()) o.terminalType = it->second;
    if (auto it = raw.values.find("--output"); it != raw.values.end()) o.outputPath = it->second;
    if (auto it = raw.values.find("--code-page"); it != raw.values.end()) {
        const auto page = ParseCodePageName(it->second);
        if (!page) {
            error = "--code-page must be gb, big5, utf8-gb or utf8-big5, not '" + it->second + "'";
            return std::nullopt;
        }
        o.codePage = *page;
    }
    if (auto it = raw.values.find("--format"); it != raw.values.end()) o.format = it->second;
    if (!FindReplayFormat(o.format)) {
        std::string known;
        for (const std::string &name : ReplayFormatNames()) known += (known.empty() ? "" : ", ") + name;
        error = "unknown format '" + o.format + "' (" + known + ")";
        return std::nullopt;
    }
    return o;
}

void FeedReceive(TelnetConn &conn, const uint8_t *data, size_t len, bool throughTelnet)
{
    if (throughTelnet) ScanReceived(conn, data, len);
    else InterpretStream(conn, data, len);
}

namespace {

// The connection's hooks without the link scan of every refresh: the output shows only the last
// screen, so its lines are scanned once, at the end.
struct LinksAtTheEnd : InterpreterHooks {
    explicit LinksAtTheEnd(TelnetConn &c) : conn(c) {}
    void NewMessageAlert() override { conn.NewMessageAlert(); }
    bool ScansLinks() const override { return false; }
    void CheckAutoReplies(const uint8_t *data, size_t len) override { conn.CheckAutoReplies(data, len); }
    TelnetConn &conn;
};

void ScanLinks(TelnetConn &conn)
{
    for (int i = 0; i < conn.screen.lineCount; ++i)
        if (TermLine *line = conn.screen.line(i)) line->hasLink = conn.LineHasLink(*line) ? 1 : 0;
}

} // namespace

bool RunReplay(const ReplayOptions &options, InputStream &input, ReplaySession &session)
{
    TelnetConn &conn = session.conn;
    LinksAtTheEnd hooks(conn);
    conn.hooks = &hooks;
    conn.settings.columns = uint16_t(options.cols);
    conn.settings.rows = uint16_t(options.rows);
    conn.settings.scrollbackLines = options.lines;
    conn.settings.terminalType = options.terminalType;
    conn.settings.autoWrap = options.autoWrap;
    conn.settings.localEcho = options.localEcho;
    conn.settings.extras.codePage = options.codePage;
    conn.rawSink = [&session](const uint8_t *data, size_t len) {
        RecordSent(session.sent, data, len);
    };
    conn.InitScreen(options.editor);
    conn.UseTelnetLayer(!options.noTelnet);
    conn.screen.localEcho = options.localEcho;
    // Read in blocks of whole receives (at least 64 KB, for few reads), each fed as it comes.
    const size_t chunk = std::max<size_t>(options.chunk, 1);
    std::vector<uint8_t> block(chunk * std::max<size_t>(1, (size_t(1) << 16) / chunk));
    bool read = true;
    for (;;) {
        const long long got = input.Fill(block.data(), block.size());
        if (got < 0) {
            read = false;
            break;
        }
        const size_t n = size_t(got);
        for (size_t pos = 0; pos < n; pos += chunk)
            FeedReceive(conn, block.data() + pos, std::min(chunk, n - pos), !options.noTelnet);
        if (n < block.size()) break;
    }
    conn.hooks = &conn;
    if (read) ScanLinks(conn);
    return read;
}

ReplayFormat::ReplayFormat(const char *name, ReplayFormatFn fn) { Formats()[name] = std::move(fn); }

const ReplayFormatFn *FindReplayFormat(const std::string &name)
{
    auto it = Formats().find(name);
    return it == Formats().end() ? nullptr : &it->second;
}

std::vector<std::string> ReplayFormatNames()
{
    std::vector<std::string> names;
    for (const auto &entry : Formats()) names.push_back(entry.first);
    return names;
}

} // namespace vetra::cli
