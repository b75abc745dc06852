// The interpreter's in-place stretch of text and short sequences against the byte-at-a-time
// path: fed whole or one byte per receive (which leaves every sequence to the collector), the
// same host stream must leave the same cells, change marks and state.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/Interpreter.h"
#include "support/ScreenSnapshot.h"

using namespace vetra;

namespace {

struct Term {
    TermScreen screen;
    SeqCollector seq;
    InterpretOptions opts;
    Term(bool autoWrap, bool local, bool insert, int cols = 30)
    {
        opts.autoWrap = autoWrap;
        screen.localMode = local;
        screen.InitBuffer(40, cols, 8);
        screen.insertMode = insert;
    }
    void Feed(const std::string &bytes, size_t chunk)
    {
        const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
        for (size_t pos = 0; pos < bytes.size();) {
            const size_t n = std::min(chunk, bytes.size() - pos);
            const size_t used = Interpret(screen, seq, opts, p + pos, n, nullptr);
            pos += used > 0 ? used : 1; // a 0xFF stops the interpreter; the telnet layer eats it
        }
    }
};

std::string Snapshot(const Term &t) { return ScreenSnapshot(t.screen, t.seq, true); }

// Pieces of host data the stretch reads in place, and some it must hand back.
std::string RandomStream(std::mt19937 &rng)
{
    static const char *const kPieces[] = {
        "\x1b[31;44m", "\x1b[1;37;40m", "\x1b[m", "\x1b[7m", "\x1b[0;5m", "\x1b[;m", "\x1b[39;49m",
        "\x1b[38;5;12m", "\x1b[48;2;9;9;200m", "\x1b[123m", "\x1b[?25l", "\x1b[3;5H", "\x1b[K",
        "\x1b[2C", "\x1b[H", "\x1b[2;6r", "\x1b[r", "\x1b[4l", "\x1b[4h", "\x1b" "7", "\x1b" "8",
        "\xb0\xa1", "\xa1\xf6", "#", " ", "abcdefghijklmnopqrstuvwxyz", "word ", "\r\n", "\r", "\n",
        "\b", "\t", "\x07", "\x1b", "\xff", "\x1b[3\xff" "1m",
        "a run of text longer than one of the sixty-four byte steps that copy it \xb0\xa1\xb0\xa1 on",
    };
    std::string out;
    for (int i = 0; i < 400; ++i) out += kPieces[rng() % std::size(kPieces)];
    return out;
}

// Colour art: mostly a colour change and a character or two, long enough that the stretch reads
// whole windows of such pairs, with what must end a window among them (a control byte, 0xFF,
// inverse, extended colours, a cursor move, a text too long for one step, the right margin).
std::string RandomArt(std::mt19937 &rng)
{
    static const char *const kColours[] = {"\x1b[31;44m", "\x1b[1;32;45m", "\x1b[0m", "\x1b[m", "\x1b[37;40m",
                                           "\x1b[33m", "\x1b[1;5;36m", "\x1b[;41m", "\x1b[0;1;5;31;42m",
                                           "\x1b[49;39m", "\x1b[1;;44m", "\x1b[05;31m", "\x1b[32;m", "\x1b[99;4m"};
    static const char *const kOthers[] = {"\x1b[7m", "\x1b[27m", "\x1b[38;5;200m", "\x1b[2;3H", "\r\n", "\r",
                                          "\xff", "\x1b[K", "\x07", "abcdefghijklmnopqrstu", "\x1b[1;2;3;4;5m",
                                          "the words of a long line of text, longer than one of the 64-byte steps",
                                          "\x1b[100m", "\x1b[031m", "\x1b[1:2m", "\x1b[?7m", "\x1b[1 m",
                                          "\x1b[31;7;44m", "\x1b[48;5;3m", "\x1b" "7", "\x1b[31;44", "\x1b[3\xff" "2m",
                                          "\x1b[1;32;45;0;1;5;36;37;40;1;5;31;42;31;44;49;39;33m"};
    static const char *const kTexts[] = {"\xb0\xa1", "#", " ", "ab", "\xa1\xf6\xa1\xef", "", "12", ";", "m[", "\xfe"};
    std::string out;
    for (int i = 0; i < 600; ++i) {
        if (rng() % 12 == 0) out += kOthers[rng() % std::size(kOthers)];
        out += kColours[rng() % std::size(kColours)];
        out += kTexts[rng() % std::size(kTexts)];
    }
    return out;
}

TEST(InterpreterStretch, SameScreenWholeOrByteByByte)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 120; ++round) {
        const std::string in = round % 2 ? RandomArt(rng) : RandomStream(rng);
        for (int mode = 0; mode < 8; ++mode) {
            const bool wrap = mode & 1, local = mode & 2;
            const int cols = mode & 4 ? 160 : 30;
            for (bool insert : {false, true}) {
                Term bytes(wrap, local, insert, cols);
                bytes.Feed(in, 1);
                // Whole and in receives of 97 bytes, with text and colour art read by the wide
                // vector instructions (where the processor has them) and without.
                for (bool wide : {true, false}) {
                    for (size_t chunk : {in.size(), size_t(97)}) {
                        const bool was = UseWideArtScan(wide);
                        Term whole(wrap, local, insert, cols);
                        whole.Feed(in, chunk);
                        UseWideArtScan(was);
                        ASSERT_EQ(Snapshot(whole), Snapshot(bytes)) << "round " << round << " wrap " << wrap
                                                                    << " local " << local << " cols " << cols
                                                                    << " wide " << wide << " chunk " << chunk;
                    }
                }
            }
        }
    }
}

} // namespace
