#include <gtest/gtest.h>

#include <string>

#include "core/AnsiText.h"
#include "core/Interpreter.h"
#include "core/TermScreen.h"

namespace vetra {
namespace {

void Feed(TermScreen &screen, SeqCollector &seq, const std::string &bytes)
{
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    size_t done = 0;
    while (done < bytes.size()) {
        size_t n = Interpret(screen, seq, {}, p + done, bytes.size() - done, nullptr);
        if (n == 0) break;
        done += n;
    }
}

struct TransitionCase {
    CharAttr from, to;
    const char *expected;
};

TEST(AttrTransition, GivesTheDocumentedSequences)
{
    const TransitionCase cases[] = {
        {0x07, 0x0F, "\x1b[1m"},      {0x07, 0x01, "\x1b[31m"},     {0x0F, 0x01, "\x1b[;31;40m"},
        {0x07, 0x87, "\x1b[5m"},      {0x87, 0x01, "\x1b[;31;40m"}, {0x07, 0x14, "\x1b[34;41m"},
        {0x01, 0x09, "\x1b[1m"},      {0x31, 0x07, "\x1b[m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AttrTransition(c.from, c.to), c.expected) << int(c.from) << " -> " << int(c.to);
}

// Every pair: the sequence, interpreted on a screen whose attribute is the old one, leaves
// exactly the new attribute on the next character written.
TEST(AttrTransition, InterpretedItTurnsEveryAttributeIntoEveryOther)
{
    TermScreen screen;
    screen.InitBuffer(24, 80, 24);
    SeqCollector seq;
    int failures = 0;
    for (int from = 0; from < 256; ++from) {
        for (int to = 0; to < 256; ++to) {
            screen.curAttr = CharAttr(from);
            screen.inverseOn = false;
            screen.SetCursor(1, 1);
            Feed(screen, seq, AttrTransition(CharAttr(from), CharAttr(to)) + "X");
            CharAttr got = screen.line(screen.screenTop)->attrAt(0);
            if (got != to && ++failures <= 5)
                ADD_FAILURE() << from << " -> " << to << " gave " << int(got);
        }
    }
    EXPECT_EQ(failures, 0);
}

// A screen with cells placed directly, so the coloured text is checked on its own.
class SelectionText : public ::testing::Test {
protected:
    void SetUp() override { screen.InitBuffer(30, 80, 24); }
    void Put(int line, int col, const std::string &text, CharAttr attr)
    {
        for (size_t i = 0; i < text.size(); ++i)
            screen.line(line)->setCell(col + int(i), uint8_t(text[i]), attr);
    }
    TermScreen screen;
};

TEST_F(SelectionText, FollowsTheColoursAndTrimsOnlyBlackTrailingSpaces)
{
    Put(0, 0, "hello world", 7);
    Put(1, 0, "ab", 7);
    Put(1, 2, "   ", 0x17); // a red bar of spaces
    Put(2, 0, "ab", 7);
    Put(2, 2, "   ", 0x01); // red spaces on black: invisible, dropped
    Put(3, 0, "A", 0x0F);
    Put(3, 1, "b", 7);
    Put(4, 0, "A", 0x01);
    Put(5, 0, "B", 0x01);
    Put(6, 0, std::string("a\0b", 3), 7);

    struct Case {
        CellPoint start, end;
        bool block;
        const char *expected;
    };
    const Case cases[] = {
        {{0, 0}, {5, 0}, false, "\x1b[mhello"},
        {{0, 1}, {80, 1}, false, "\x1b[mab\x1b[41m   \x1b[m"},
        {{0, 2}, {80, 2}, false, "\x1b[mab"},
        {{0, 3}, {80, 3}, false, "\x1b[m\x1b[1mA\x1b[mb"},
        // each line ends in the default attribute and the next starts from it
        {{0, 4}, {80, 5}, false, "\x1b[m\x1b[31mA\x1b[m\r\n\x1b[31mB\x1b[m"},
        // stream from the middle of one line to the middle of the next, either direction
        {{6, 0}, {2, 1}, false, "\x1b[mworld\r\nab"},
        {{2, 1}, {6, 0}, false, "\x1b[mworld\r\nab"},
        // block: the same columns of each line, whichever corners are given
        {{1, 0}, {4, 1}, true, "\x1b[mell\r\nb\x1b[41m  \x1b[m"},
        {{4, 0}, {1, 1}, true, "\x1b[mell\r\nb\x1b[41m  \x1b[m"},
        // a line selected only over blanks is an empty piece; the line end stays
        {{40, 0}, {50, 1}, true, "\x1b[m\r\n"},
        {{0, 6}, {80, 6}, false, "\x1b[mab"},
        {{3, 0}, {3, 0}, false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelectionAnsiText(screen, c.start, c.end, c.block), c.expected)
            << "(" << c.start.col << "," << c.start.line << ")-(" << c.end.col << "," << c.end.line
            << ") block " << c.block;
}

TEST_F(SelectionText, KeepsItselfInsideTheBuffer)
{
    Put(29, 0, "end", 0x02);
    // Columns past the margin and lines past the buffer are clamped or contribute nothing.
    EXPECT_EQ(SelectionAnsiText(screen, {-5, 29}, {500, 31}, false), "\x1b[m\x1b[32mend\x1b[m\r\n\r\n");
    EXPECT_EQ(AnsiTextOfLines(screen, 29, 100), "\x1b[m\x1b[32mend\x1b[m");
    EXPECT_EQ(NonBlankLines(screen).first, 29);
}

// Expected cell after a round trip: trailing spaces on black come back as blanks.
CharAttr VisibleAttr(const TermLine &line, int col)
{
    int end = line.cols();
    while (end > 0 && line.charAt(end - 1) == ' ' && Background(line.attrAt(end - 1)) == 0) --end;
    return col >= end ? kDefaultAttr : line.attrAt(col);
}

TEST(AnsiTextRoundTrip, InterpretingTheTextReproducesTheCells)
{
    const std::string picture =
        "\x1b[1;33;44m\xbb\xb6\xd3\xad\x1b[0m plain \x1b[5;31mblink\x1b[m\r\n"
        "\x1b[41m          \x1b[m tail bar:\x1b[42m   \r\n"
        "\x1b[7mreverse\x1b[m\x1b[1;37;46m bright on cyan \x1b[;35mmagenta\x1b[32m   \r\n"
        "\r\n"
        "\x1b[30;47mblack on white\x1b[1mbold\x1b[5mblink\x1b[22;25m?\x1b[m\r\n"
        "\x1b[78C\x1b[1;36mZZ";
    TermScreen original;
    original.InitBuffer(24, 80, 24);
    SeqCollector seq;
    Feed(original, seq, picture);

    LineRange range = NonBlankLines(original);
    ASSERT_EQ(range.first, original.screenTop);
    ASSERT_EQ(range.last, original.screenTop + 5);
    std::string text = AnsiTextOfLines(original, range.first, range.last);

    TermScreen copy;
    copy.InitBuffer(24, 80, 24);
    SeqCollector seq2;
    Feed(copy, seq2, text);
    for (int r = 0; r < 24; ++r) {
        const TermLine &a = *original.line(original.screenTop + r);
        const TermLine &b = *copy.line(copy.screenTop + r);
        for (int c = 0; c < 80; ++c) {
            ASSERT_EQ(a.charAt(c), b.charAt(c)) << "row " << r << " col " << c;
            ASSERT_EQ(VisibleAttr(a, c), b.attrAt(c)) << "row " << r << " col " << c;
        }
    }
}

} // namespace
} // namespace vetra
