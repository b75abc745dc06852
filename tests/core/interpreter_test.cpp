// The escape interpreter: control characters, CSI and ESC sequences, SGR, the margin, state kept
// across receives, and the refresh hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Interpreter.h"
#include "support/ScreenSnapshot.h"

using namespace vetra;

namespace {

std::string Text(const TermLine *l)
{
    std::string s(reinterpret_cast<const char *>(l->chars()), l->cols());
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

struct Term {
    TermScreen screen;
    SeqCollector seq;
    InterpretOptions opts;
    explicit Term(bool autoWrap = false, bool local = false)
    {
        opts.autoWrap = autoWrap;
        screen.localMode = local;
        screen.InitBuffer(local ? 48 : 72, 80, 24);
    }
    size_t Feed(const std::string &bytes, InterpreterHooks *hooks = nullptr)
    {
        return Interpret(screen, seq, opts, reinterpret_cast<const uint8_t *>(bytes.data()),
                         bytes.size(), hooks);
    }
    std::string Row(int r) const { return Text(screen.line(screen.screenTop + r - 1)); }
    int row() const { return screen.cursorY - screen.screenTop + 1; }
    int col() const { return screen.cursorX + 1; }
};

std::string Snapshot(const Term &t) { return ScreenSnapshot(t.screen, t.seq, false); }

TEST(Interpreter, CursorSequences)
{
    struct Case {
        const char *input;
        int row, col;
    } cases[] = {
        {"\x1b[5;10H", 5, 10},
        {"\x1b[5;10f", 5, 10},
        {"\x1b[H", 1, 1},
        {"\x1b[;7H", 1, 7},
        {"\x1b[99;999H", 24, 80},
        {"\x1b[10;10H\x1b[3A", 7, 10},
        {"\x1b[10;10H\x1b[A", 9, 10},
        {"\x1b[10;10H\x1b[0B", 11, 10},
        {"\x1b[10;10H\x1b[5C", 10, 15},
        {"\x1b[10;10H\x1b[4D", 10, 6},
        {"\x1b[10;10H\x1b[2E", 12, 10}, // CSI E keeps the column
        {"\x1b[10;13H\x1b[Z", 10, 9},
        {"\x1b[10;10H\x1b[s\x1b[1;1H\x1b[u", 10, 10},
        {"\x1b[10;10H\x1b" "7\x1b[1;1H\x1b" "8", 10, 10},
        {"\x1b[10;10H\x1b" "8", 1, 1}, // nothing saved: the screen's home, not the scroll-back
        {"\x1b[10;10H\x1b[u", 1, 1},
        {"\x1b[10;10H\x1b(B\x1b)0", 10, 10}, // designations move nothing
        {"\x1b[3;79H\t", 3, 80}, // HT stops at the last column
        {"\x1b[3;3H\t", 3, 9},
        {"\x1b[3;9H\t", 3, 17},
        {"abc\r", 1, 1},
        {"abc\x08", 1, 3},
        {"\x1b[5;5r\x1b[9;9H\n", 9, 9}, // below the region: the region scrolls, the cursor stays
        {"\x1b[5;8r\x1b[6;9H\n\n\n\n", 8, 9},
        {"\x1b[?25h\x1b[?25l", 1, 1},
        {"\x1b[5;5H\x1b[6n", 5, 5},
    };
    for (const Case &c : cases) {
        Term t;
        t.Feed(c.input);
        EXPECT_EQ(t.row(), c.row) << c.input + 1;
        EXPECT_EQ(t.col(), c.col) << c.input + 1;
    }
}

TEST(Interpreter, EditingSequences)
{
    struct Case {
        const char *input;
        int row;
        const char *expected;
    } cases[] = {
        {"abcdef\x1b[1;3H\x1b[K", 1, "ab"},
        {"abcdef\x1b[1;3H\x1b[1K", 1, "  cdef"}, // the cursor cell survives
        {"abcdef\x1b[1;3H\x1b[2K", 1, ""},
        {"abcdef\x1b[1;3H\x1b[2@", 1, "ab  cdef"},
        {"abcdef\x1b[1;3H\x1b[2P", 1, "abef"},
        {"abcdef\x1b[1;3H\x1b[P", 1, "abdef"},
        {"one\r\ntwo\x1b[1;1H\x1b[L", 2, "one"},
        {"one\r\ntwo\x1b[1;1H\x1b[M", 1, "two"},
        {"one\r\ntwo\x1b[2J", 1, ""},
        {"one\r\ntwo\x1b[2;2H\x1b[J", 1, "one"},
        {"one\r\ntwo\x1b[2;2H\x1b[J", 2, "t"},
        {"one\r\ntwo\x1b[2;2H\x1b[1J", 2, " wo"}, // kept from the cursor cell on
        {"one\r\ntwo\x1b[2;2H\x1b[1J", 1, ""},
        {"\x1b\x1b[2Jx", 1, "x"},            // ESC ESC [ acts as ESC [
        {"ab\x1b" "cd", 1, "abd"},          // an unknown ESC c eats its byte
        {"hello\x1b" "8world", 1, "world"}, // restore before any save: home, and text is kept
        {"hello\x1b" "8world\r\n\x1b[Bnext", 3, "next"},
        {"x\x1b[u\x1b[Ky", 1, "y"},
        // ESC, intermediates (0x20-0x2F), final: all consumed, nothing printed or done.
        {"\x1b(B\x1b)0$ ", 1, "$"},         // what a vt100 ncurses program sends first
        {"a\x1b*Ab\x1b+<c", 1, "abc"},
        {"one\x1b#8two", 1, "onetwo"},
        {"a\x1b$)Ab", 1, "ab"},             // two intermediates, one final
        {"a\x1b \x46" "b", 1, "ab"},        // ESC SP F
        {"a\x1b\x1b(0b", 1, "ab"},          // ESC ESC ( acts as ESC (
        {"a\x1b(\x1b" "8b", 1, "a8b"},      // the byte after the intermediates ends it, even ESC
        // Control strings (a window title, terminal queries) run to BEL or ESC \ and show nothing.
        {"a\x1b]0;user@host: ~\x07" "b", 1, "ab"},
        {"a\x1b]10;?\x1b\\b", 1, "ab"},      // ended by ESC \ (ST)
        {"a\x1bP+q6b75\x1b\\b\x1b_x\x07" "c\x1b^y\x07" "d\x1bXz\x07" "e", 1, "abcde"},
        {"a\x1b]0;t\x1b[31mb", 1, "ab"},     // an ESC inside ends it and starts its own sequence
        {"a\x1b]0;t\x18" "b\x1b]2;u\x1a" "c", 1, "abc"}, // CAN and SUB end it too
        {"a\x1b]0;\xb0\xa1\x07" "b", 1, "ab"},  // double-byte text in a title
        {"ab\x1b[1;2\x07\nH!", 1, "a!"},    // control bytes inside CSI are parameters
        {"\x1b[4lx\x1b[1;1Hy", 1, "y"},     // insert mode only matters in local mode
        {"a\x01\x02" "b", 1, "ab"},         // other control bytes write nothing
        {"\x80\xa1\xfe", 1, "\x80\xa1\xfe"}, // high bytes one per cell
    };
    for (const Case &c : cases) {
        Term t;
        t.Feed(c.input);
        EXPECT_EQ(t.Row(c.row), c.expected) << c.input;
    }
}

// Printable runs are scanned several bytes at a time: a control byte or 0xFF at any offset of a
// run, among high bytes too, must end it exactly there (0xFF is no character: passed over).
TEST(Interpreter, RunsEndAtTheFirstNonPrintableByte)
{
    for (int k = 0; k <= 20; ++k) {
        for (const char *filler : {"x", "\xb0", "\x7f", "\xfe"}) {
            const std::string run(size_t(k), filler[0]);
            Term t;
            t.Feed(run + "\x01" + "yz" + "\x1f" + "w");
            EXPECT_EQ(t.Row(1), run + "yzw") << k << " " << int(uint8_t(filler[0]));
            Term u;
            EXPECT_EQ(u.Feed(run + "\xff" + "q"), size_t(k) + 2);
            EXPECT_EQ(u.Row(1), run + "q") << k << " " << int(uint8_t(filler[0]));
            EXPECT_EQ(u.screen.cursorX, k + 1);
        }
    }
}

TEST(Interpreter, LongSequenceKeepsItsFirst63BytesAndEnds)
{
    // The sequence still ends at its real final byte, but runs with the 63rd byte (a digit or
    // ';') as its final, which does nothing.
    Term t;
    t.Feed("\x1b[5;5H\x1b[" + std::string(70, '1') + "Hok");
    EXPECT_EQ(t.Row(5), "    ok");
    EXPECT_EQ(t.seq.writePos, 0);
    EXPECT_FALSE(t.seq.inEscape);

    Term u;
    u.Feed("\x1b[" + std::string(100, ';') + "31mX");
    EXPECT_EQ(u.Row(1), "X");
    EXPECT_EQ(u.screen.curAttr, kDefaultAttr);

    Term exact; // exactly 63 bytes stored, the last one the real final
    exact.Feed("\x1b[" + std::string(57, '0') + "12;3HX");
    EXPECT_EQ(exact.row(), 12);
    EXPECT_EQ(exact.Row(12), "  X");
}

TEST(Interpreter, Sgr)
{
    struct Case {
        const char *input;
        CharAttr attr;
        bool inverse;
    } cases[] = {
        {"\x1b[31m", 0x01, false},
        {"\x1b[1;31m", 0x09, false},
        {"\x1b[1;;31m", 0x01, false}, // the empty piece is SGR 0
        {"\x1b[44;33m", 0x43, false},
        {"\x1b[5m", 0x87, false},
        {"\x1b[31;1m\x1b[m", 0x07, false},
        {"\x1b[34;42m\x1b[7m", 0x42, true},
        {"\x1b[1;5;34;42m\x1b[7m", 0xCA, true}, // bright and blink stay
        {"\x1b[7m\x1b[31m", 0x10, true},  // while inverse a foreground goes to the background
        {"\x1b[7m\x1b[41m", 0x71, true},
        {"\x1b[7;7m", 0x07, true},        // every 7 swaps
        {"\x1b[4;2;3;8;22;27m", 0x07, false},
        {"\x1b[65566m", 0x00, false},     // 16-bit: 65566 is 30
        {"\x1b[31;39m", 0x07, false},
        {"\x1b[1;31;39m", 0x0F, false},   // 39 keeps bright, like 30-37
        {"\x1b[44;49m", 0x07, false},
        {"\x1b[38;5;1m", 0x01, false},
        {"\x1b[38;5;9m", 0x09, false},
        {"\x1b[38;5;196m", 0x09, false},  // cube red: nearest is bright red
        {"\x1b[38;5;21m", 0x0C, false},
        {"\x1b[38;5;232m", 0x00, false},
        {"\x1b[38;5;250m", 0x07, false},
        {"\x1b[48;5;9m", 0x17, false},    // the background has no bright colours
        {"\x1b[48;5;4m", 0x47, false},
        {"\x1b[48;5;226m", 0x37, false},
        {"\x1b[38;2;250;10;10m", 0x09, false},
        {"\x1b[48;2;0;120;130m", 0x67, false},
        {"\x1b[38;2;1;2m", 0x07, false},  // missing channels: nothing
        {"\x1b[38;5;300m", 0x07, false},
        {"\x1b[38;5m", 0x07, false},
        {"\x1b[38m", 0x07, false},
        {"\x1b[38;5;5;1m", 0x0D, false},  // the parameter after the colour is its own
        {"\x1b[7m\x1b[38;5;9m", 0x10, true},
        {"\x1b[7m\x1b[48;5;9m", 0x09 | 0x70, true},
    };
    for (const Case &c : cases) {
        Term t;
        t.Feed(c.input);
        EXPECT_EQ(int(t.screen.curAttr), int(c.attr)) << c.input + 1;
        EXPECT_EQ(t.screen.inverseOn, c.inverse) << c.input + 1;
    }
}

TEST(Interpreter, ExtendedColoursNeverBlink)
{
    for (int n = 0; n < 256; ++n) {
        for (const char *kind : {"38", "48"}) {
            Term t;
            t.Feed(std::string("\x1b[") + kind + ";5;" + std::to_string(n) + "m");
            EXPECT_FALSE(Blinks(t.screen.curAttr)) << kind << ";5;" << n;
            if (kind[0] == '4') {
                EXPECT_EQ(t.screen.curAttr & 0x0F, 7) << n;
            }
        }
    }
}

TEST(Interpreter, WritesAttributeWithEachCell)
{
    Term t;
    t.Feed("a\x1b[1;32mb\x1b[0mc");
    const TermLine *l = t.screen.line(t.screen.screenTop);
    EXPECT_EQ(l->attrAt(0), 0x07);
    EXPECT_EQ(l->attrAt(1), 0x0A);
    EXPECT_EQ(l->attrAt(2), 0x07);
    EXPECT_TRUE(l->dirty);
    EXPECT_EQ(l->dirtyMin, 0);
    EXPECT_EQ(l->dirtyMax, 2);
}

TEST(Interpreter, RightMargin)
{
    const std::string line80(80, 'x');
    Term off(false);
    off.Feed(line80 + "yz");
    EXPECT_EQ(off.Row(1), line80); // dropped, the last column not overwritten
    EXPECT_EQ(off.Row(2), "");
    EXPECT_EQ(off.screen.cursorX, 80);

    Term on(true);
    on.Feed(line80);
    EXPECT_EQ(on.row(), 1); // the wrap waits for the next byte
    on.Feed("yz");
    EXPECT_EQ(on.Row(1), line80);
    EXPECT_EQ(on.Row(2), "yz");

    Term ctl(true);
    ctl.Feed(line80 + "\x01");
    EXPECT_EQ(ctl.row(), 2); // control bytes take the pending wrap too
    EXPECT_EQ(ctl.screen.cursorX, 0);

    Term full(true);
    full.Feed("\x1b[24;1H" + line80 + "z");
    EXPECT_EQ(full.Row(23), line80);
    EXPECT_EQ(full.Row(24), "z");
}

TEST(Interpreter, BytesWithTheCursorAboveTheScreenAreDropped)
{
    Term t;
    t.screen.Resize(100, 80, 24); // the cursor stays at line 48, above the new screen
    ASSERT_LT(t.screen.cursorY, t.screen.screenTop);
    t.Feed("lost");
    EXPECT_EQ(Text(t.screen.line(48)), "");
    t.Feed("\x1b[1;1Hkept");
    EXPECT_EQ(t.Row(1), "kept");
}

// The saved place is a place on the screen: it starts at home and moves with the screen when
// the buffer is set up again or resized, and a restore never lands in the scroll-back.
TEST(Interpreter, SavedPlaceFollowsTheScreen)
{
    struct Case {
        const char *before;      // fed before the buffer changes
        int lines, cols, rows;   // the Resize, or lines 0 for InitBuffer (72, 80, 24)
        const char *after;
        int row, col;            // where the cursor ends, on the new screen
    } cases[] = {
        {"", 100, 80, 24, "\x1b" "8", 1, 1},
        {"", 30, 80, 24, "\x1b[u", 1, 1},
        {"\x1b[5;3H\x1b" "7", 100, 80, 24, "\x1b[H\x1b" "8", 5, 3},
        {"\x1b[5;3H\x1b[s", 40, 80, 30, "\x1b[H\x1b[u", 5, 3},
        {"\x1b[20;70H\x1b" "7", 72, 60, 10, "\x1b[H\x1b" "8", 10, 61}, // clamped to the screen
        {"\x1b[5;3H\x1b" "7", 0, 0, 0, "\x1b[9;9H\x1b" "8", 1, 1},       // a new buffer: home
    };
    for (const Case &c : cases) {
        Term t;
        t.Feed(c.before);
        if (c.lines) t.screen.Resize(c.lines, c.cols, c.rows);
        else t.screen.InitBuffer(72, 80, 24);
        t.Feed(c.after);
        EXPECT_EQ(t.row(), c.row) << c.before << " " << c.lines << " " << c.after;
        EXPECT_EQ(t.col(), c.col) << c.before << " " << c.lines << " " << c.after;
        t.Feed("\rtext");
        EXPECT_EQ(t.Row(c.row), "text") << c.before << " " << c.lines << " " << c.after;
    }
}

// A byte 0xFF is no character: inside a sequence too it is passed over and the sequence goes on.
TEST(Interpreter, PassesOverTheByteFFAndKeepsTheSequence)
{
    Term t;
    EXPECT_EQ(t.Feed("ab\x1b[3\xff"), 6u);
    EXPECT_EQ(t.seq.writePos, 2);
    EXPECT_TRUE(t.seq.inEscape);
    EXPECT_EQ(t.Feed("1m\xff" "c\xff"), 5u);
    EXPECT_EQ(t.Row(1), "abc");
    EXPECT_EQ(t.screen.line(t.screen.screenTop)->attrAt(2), 0x01);
    struct Case {
        std::string input, row1;
    } cases[] = {
        {"\x1b\xff[1;1Hx", "x"},                  // between ESC and '['
        {"a\x1b]0;ti\xfftle\x07" "b", "ab"},      // in a control string
        {"a\x1b(\xff" "Bb", "ab"},                // between an intermediate and the final
        {"a\x1b\x1b\xff" "7b\x1b" "8c", "ac"},    // ESC ESC, then the byte after the skipped ESC
    };
    for (const Case &c : cases) {
        Term u;
        u.Feed(c.input);
        EXPECT_EQ(u.Row(1), c.row1) << c.input;
        EXPECT_FALSE(u.seq.inEscape) << c.input;
    }
}

// Splitting the input anywhere gives the same screen as feeding it whole.
TEST(Interpreter, EverySplitPointGivesTheSameScreen)
{
    const std::string inputs[] = {
        "\x1b[1;31mred\x1b[0m \x1b[5;10Hxy\x1b[2K\x1b[1;44;33mq\x1b[m",
        "\x1b\x1b[2J\x1b[3;4H\xb0\xa1\xb0\xa2\x1b" "7\x1b[10;1Hz\x1b" "8w",
        "\x1b\x1b\x1b[31mA\x1b\x1b" "7B",
        "top\r\n\x1b[5;20r\x1b[20;1H\n\n\x1b[r\x1b[L\x1b[2M\x1b[3@\x1b[P\x1bM\x1b" "D",
        "\x1b[38;5;196;48;2;0;0;255mX\x1b[39;49mY\x1b[?25l\x1b[6n",
        "\x1b[" + std::string(70, '9') + "m after",
        // SGR pieces the in-place reader leaves to the collector's way: long, signed, spaced,
        // extended colours.
        "\x1b[1234567890;31mA\x1b[65566;4mB\x1b[ +32;-1mC\x1b[7;38;5;9mD\x1b[48;2;1;2;3;0mE",
        "\x1b[0000000031mF\x1b[5;38mG\x1b[48mH\x1b[;;7;m",
        "\x1b[12;40Ha\x1b[100;5Hb\x1b[?7h\x1b[3;;5Hc\x1b[;5Hd\x1b[05;007He\x1b[2;3;4Hf\x1b[-3Cg",
        // Restores before any save; designations and other sequences with intermediates.
        "\x1b[5;5Hhello\x1b" "8world\r\n\x1b[Bnext\x1b[9;9H\x1b[u!",
        "\x1b(B\x1b)0ab\x1b#8c\x1b$)Ad\x1b\x1b(Be\x1b( \x1b" "7f\x1b*\x1b[31mg",
        "a\x1b]0;title\x07" "b\x1b]10;?\x1b\\c\x1bPzz\x1b\\d\x1b]2;t\x1b[32me\x1b\x1b]0;x\x07" "f",
    };
    for (const std::string &in : inputs) {
        for (bool wrap : {false, true}) {
            Term whole(wrap);
            whole.Feed(in);
            const std::string expected = Snapshot(whole);
            for (size_t cut = 1; cut < in.size(); ++cut) {
                Term parts(wrap);
                parts.Feed(in.substr(0, cut));
                parts.Feed(in.substr(cut));
                ASSERT_EQ(Snapshot(parts), expected) << "cut at " << cut << " of " << in;
            }
        }
    }
}

// ----- local mode -----

TEST(InterpreterLocal, CrSplitsTheLineAndLfIsIgnored)
{
    Term t(false, true);
    t.Feed("helloworld\x1b[1;6H\r\n");
    EXPECT_EQ(t.Row(1), "hello");
    EXPECT_EQ(t.Row(2), "world");
    EXPECT_EQ(t.screen.cursorY, 1);
    EXPECT_EQ(t.screen.cursorX, 0);
}

TEST(InterpreterLocal, InsertModeShiftsTheLineRight)
{
    Term t(false, true);
    t.Feed("abc\x1b[1;2HX");
    EXPECT_EQ(t.Row(1), "aXbc");
    t.Feed("\x1b[4lY");
    EXPECT_EQ(t.Row(1), "aXYc");
    t.Feed("\x1b[4h\x1b[1;80HZ");
    EXPECT_EQ(t.screen.line(0)->charAt(79), 'Z');
    t.Feed("more"); // at the margin local text is dropped, never wrapped
    EXPECT_EQ(t.Row(2), "");
}

// ----- refresh -----

struct Hooks : InterpreterHooks {
    bool scansLinks = true;
    bool ScansLinks() const override { return scansLinks; }
    int alerts = 0;
    std::vector<std::string> scanned;
    std::string replies;
    void NewMessageAlert() override { ++alerts; }
    bool LineHasLink(const TermLine &l) override
    {
        scanned.push_back(Text(&l));
        return Text(&l).find("http") != std::string::npos;
    }
    void CheckAutoReplies(const uint8_t *d, size_t n) override
    {
        replies.append(reinterpret_cast<const char *>(d), n);
    }
};

struct Observer : ScreenObserver {
    std::string log;
    void PlaceCaret() override { log += "P"; }
    void RepaintAll() override { log += "A"; }
    void ScrollView(ScrollCode) override { log += "S"; }
    void UpdateScrollBar() override { log += "U"; }
    void RepaintChangedRows() override { log += "R"; }
    void HideCaret() override { log += "h"; }
    void ShowCaret() override { log += "s"; }
};

TEST(InterpreterRefresh, ScansDirtyViewLinesAndPassesTheData)
{
    Term t;
    Hooks hooks;
    t.Feed("see http://x\r\n\x07plain\xff tail", &hooks);
    EXPECT_EQ(hooks.alerts, 1);
    EXPECT_EQ(hooks.replies, "see http://x\r\n\x07plain\xff tail");
    EXPECT_EQ(t.Row(2), "plain tail");
    ASSERT_EQ(hooks.scanned.size(), 2u); // only the two changed lines of the view
    EXPECT_EQ(t.screen.line(t.screen.screenTop)->hasLink, 1);
    EXPECT_EQ(t.screen.line(t.screen.screenTop + 1)->hasLink, 0);
}

TEST(InterpreterRefresh, HooksThatScanNoLinksKeepTheMarksAndStillSeeTheData)
{
    Term t;
    Hooks hooks;
    hooks.scansLinks = false;
    t.screen.line(t.screen.screenTop + 1)->hasLink = 1; // left as it was: "plain" is not scanned
    t.Feed("see http://x\r\n\x07plain", &hooks);
    EXPECT_TRUE(hooks.scanned.empty());
    EXPECT_EQ(t.screen.line(t.screen.screenTop)->hasLink, 0);
    EXPECT_EQ(t.screen.line(t.screen.screenTop + 1)->hasLink, 1);
    EXPECT_EQ(hooks.alerts, 1);
    EXPECT_EQ(hooks.replies, "see http://x\r\n\x07plain");
}

TEST(InterpreterRefresh, ShownScreenRepaintsBetweenHiddenAndShownCaret)
{
    Term t;
    Observer obs;
    t.screen.observer = &obs;
    t.Feed("x");
    EXPECT_EQ(obs.log, "PhRs");
    t.screen.observer = nullptr;
    t.Feed("y"); // not shown: no view calls, the marks stay for the next repaint
    EXPECT_EQ(obs.log, "PhRs");
    EXPECT_TRUE(t.screen.line(t.screen.screenTop)->dirty);
}

} // namespace
