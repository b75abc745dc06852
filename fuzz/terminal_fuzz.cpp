// Host bytes of any shape, in receives of any size, through the telnet layer and the interpreter
// into screens of every allowed size, terminal and local mode, resized in between. After every
// step the screen's indices must still describe its buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "conn/Telnet.h"
#include "conn/TelnetConn.h"
#include "core/AnsiText.h"
#include "core/Interpreter.h"
#include "core/TermScreen.h"

namespace {

using vetra::TelnetConn;
using vetra::TermScreen;

struct Size {
    int lines, cols, rows;
};

// Mostly small buffers, so that runs are fast (every line is an allocation); the largest the
// settings allow only behind a 16-bit mark, as a zero byte, which fuzzing makes everywhere, once
// made a third of the runs build 32767 lines.
Size PickSize(FuzzedDataProvider &in, bool local)
{
    int cols = in.ConsumeIntegralInRange(40, local ? 200 : 160);
    int rows = in.ConsumeIntegralInRange(24, 64);
    int lines = in.ConsumeIntegral<uint16_t>() == 0x7FFF ? in.ConsumeIntegralInRange(24, 32767)
                                                          : in.ConsumeIntegralInRange(24, 160);
    return {lines, cols, rows};
}

void Check(bool ok)
{
    if (!ok) std::abort();
}

void CheckLines(const TermScreen &s, int first, int last)
{
    for (int i = std::max(first, 0); i <= std::min(last, s.lastLine); ++i) {
        const vetra::TermLine *line = s.line(i);
        Check(line && line->cols() == s.cols && line->chars()[s.cols] == 0);
        Check(!line->dirty || (line->dirtyMin <= line->dirtyMax && line->dirtyMax <= s.cols));
    }
}

// After each step the numbers and the lines in sight; the whole buffer at the end.
void CheckScreen(const TermScreen &s, bool allLines = false)
{
    Check(s.lineCount >= s.rows && s.lastLine == s.lineCount - 1);
    Check(s.screenTop >= 0 && s.screenTop <= s.lastLine);
    Check(s.cursorX >= 0 && s.cursorX <= s.cols);
    Check(s.cursorY >= 0 && s.cursorY <= s.lastLine);
    Check(s.viewTop >= 0 && s.viewTop <= s.lastLine);
    if (allLines) {
        CheckLines(s, 0, s.lastLine);
    } else {
        CheckLines(s, s.screenTop, s.lastLine);
        CheckLines(s, s.viewTop, s.viewTop + s.rows - 1);
        CheckLines(s, s.cursorY - 1, s.cursorY + 1);
    }
}

// The editor feeds what it sends straight to its interpreter; 0xFF is only ever seen by the
// telnet layer, so a local feed passes over it.
void FeedLocal(TelnetConn &conn, const uint8_t *data, size_t len)
{
    for (size_t pos = 0; pos < len;) {
        pos += vetra::Interpret(conn.screen, conn.seq, conn.interpretOptions(), data + pos, len - pos,
                                conn.hooks);
        if (pos < len) ++pos;
    }
}

void ApplySize(TelnetConn &conn, const Size &size)
{
    conn.settings.columns = uint16_t(size.cols);
    conn.settings.rows = uint16_t(size.rows);
    conn.settings.scrollbackLines = size.lines;
}

// The live screen as ANSI text, replayed on a fresh screen of the same size, gives the same
// cells (trailing spaces on black are not stored and come back blank).
void CheckAnsiRoundTrip(const TermScreen &s)
{
    std::string text = vetra::AnsiTextOfLines(s, s.screenTop, s.lastLine);
    TermScreen copy;
    copy.InitBuffer(s.rows, s.cols, s.rows);
    vetra::SeqCollector seq;
    const auto *p = reinterpret_cast<const uint8_t *>(text.data());
    size_t done = vetra::Interpret(copy, seq, {}, p, text.size(), nullptr);
    Check(done == text.size());
    for (int r = 0; r < s.rows; ++r) {
        const vetra::TermLine &a = *s.line(s.screenTop + r);
        const vetra::TermLine &b = *copy.line(r);
        int end = a.cols();
        while (end > 0 && a.charAt(end - 1) == ' ' && vetra::Background(a.attrAt(end - 1)) == 0) --end;
        for (int c = 0; c < a.cols(); ++c) {
            Check(a.charAt(c) == b.charAt(c));
            Check((c < end ? a.attrAt(c) : vetra::kDefaultAttr) == b.attrAt(c));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    TelnetConn conn;
    bool local = in.ConsumeBool();
    conn.settings.autoWrap = in.ConsumeBool();
    conn.settings.localEcho = in.ConsumeBool();
    conn.settings.terminalType = in.ConsumeBool() ? "VT100" : "ANSI";
    ApplySize(conn, PickSize(in, local));
    std::vector<uint8_t> sent;
    conn.rawSink = [&sent](const uint8_t *p, size_t n) {
        if (sent.size() < 4096) sent.insert(sent.end(), p, p + n);
    };
    conn.InitScreen(local);
    CheckScreen(conn.screen);

    while (in.remaining_bytes() > 0) {
        uint8_t op = in.ConsumeIntegral<uint8_t>();
        if (op < 8) {
            Size s = PickSize(in, local);
            ApplySize(conn, s);
            conn.screen.Resize(s.lines, s.cols, s.rows);
            if (!local) vetra::SendWindowSize(conn);
        } else if (op < 12) {
            // The view scrolls on its own too.
            conn.screen.viewTop = in.ConsumeIntegralInRange(0, conn.screen.lastLine);
        } else {
            std::vector<uint8_t> chunk = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(1, 512));
            if (chunk.empty()) break;
            if (local && op >= 128) FeedLocal(conn, chunk.data(), chunk.size());
            else vetra::ScanReceived(conn, chunk.data(), chunk.size());
        }
        CheckScreen(conn.screen);
    }
    CheckScreen(conn.screen, true);
    const TermScreen &s = conn.screen;
    vetra::CellPoint a{in.ConsumeIntegralInRange(-2, s.cols + 2), in.ConsumeIntegralInRange(-2, s.lineCount + 2)};
    vetra::CellPoint b{in.ConsumeIntegralInRange(-2, s.cols + 2), in.ConsumeIntegralInRange(-2, s.lineCount + 2)};
    (void)vetra::SelectionAnsiText(s, a, b, in.ConsumeBool());
    if (!local) CheckAnsiRoundTrip(s);
    return 0;
}
