#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/BufferFind.h"
#include "core/TermScreen.h"

namespace vetra {
namespace {

// A terminal of 72 lines (48 of scroll-back above a 24-row screen), 40 columns.
class FindTest : public ::testing::Test {
protected:
    void SetUp() override { screen.InitBuffer(72, 40, 24); }

    void Put(int line, int col, const std::string &text)
    {
        TermLine *l = screen.line(line);
        std::memcpy(l->chars() + col, text.data(), text.size());
    }
    // Find next as the dialog drives it: continuing while the text stays the same.
    std::optional<FindMatch> Next(const std::string &text, bool down = true, bool matchCase = false,
                                  bool wholeBuffer = false)
    {
        const bool continuing = start != end && text == lastText;
        auto m = FindInBuffer(screen, start, end, {text, matchCase, down, wholeBuffer}, continuing);
        if (m) {
            start = m->start;
            end = m->end;
        }
        lastText = text;
        return m;
    }

    TermScreen screen;
    CellPoint start, end;
    std::string lastText;
};

TEST_F(FindTest, DownFindsEachOccurrenceOnALineInTurnWithOrWithoutCase)
{
    for (bool matchCase : {false, true}) {
        SetUp();
        start = end = {};
        lastText.clear();
        Put(50, 3, "word and word");
        auto first = Next("word", true, matchCase);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->start, (CellPoint{3, 50}));
        EXPECT_EQ(first->end, (CellPoint{7, 50}));
        auto second = Next("word", true, matchCase);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->start, (CellPoint{12, 50}));
        // Past the last one nothing is found and the last match stays selected.
        EXPECT_FALSE(Next("word", true, matchCase));
        EXPECT_EQ(start, (CellPoint{12, 50}));
    }
}

TEST_F(FindTest, CaseIsIgnoredOnlyForAsciiLettersUnlessAsked)
{
    Put(60, 0, "Hello HELLO");
    auto m = Next("hello");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.col, 0);
    start = end = {};
    lastText.clear();
    m = Next("HELLO", true, true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.col, 6);
}

TEST_F(FindTest, UpFromAFreshStartFindsTheLastOccurrenceThenEarlierOnes)
{
    Put(49, 0, "ab");
    Put(70, 2, "ab ab");
    auto m = Next("ab", false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, (CellPoint{5, 70}));
    m = Next("ab", false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, (CellPoint{2, 70}));
    m = Next("ab", false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, (CellPoint{0, 49}));
}

TEST_F(FindTest, ScrollBackIsSearchedOnlyForTheWholeBuffer)
{
    Put(10, 0, "old");
    Put(55, 0, "old");
    auto m = Next("old");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.line, 55);
    start = end = {};
    lastText.clear();
    m = Next("old", true, false, true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.line, 10);
    // Upwards the live screen's top is the limit too.
    start = end = {};
    lastText.clear();
    m = Next("old", false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.line, 55);
    EXPECT_FALSE(Next("old", false));
}

TEST_F(FindTest, NewTextRestartsFromTheTop)
{
    Put(50, 0, "cat dog cat");
    ASSERT_TRUE(Next("cat"));
    ASSERT_TRUE(Next("cat"));
    EXPECT_EQ(start.col, 8);
    auto m = Next("dog");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.col, 4);
    m = Next("cat");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.col, 0) << "a changed text starts afresh";
}

TEST_F(FindTest, DoubleByteCharactersNeverMatchHalfWay)
{
    // "中文" is D6 D0 CE C4; searching D0 CE straddles the two characters.
    Put(50, 0, "\xD6\xD0\xCE\xC4 \xD0\xCE");
    auto m = Next("\xD0\xCE");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start.col, 5);
    // A trail byte that is a letter ("\xB0\x41") matches neither 'a' nor 'A' alone, and the
    // character with a lower-case trail byte is a different character.
    start = end = {};
    lastText.clear();
    Put(51, 0, "\xB0\x41");
    EXPECT_FALSE(FindInBuffer(screen, {}, {}, {"a", false, true, false}, false));
    EXPECT_FALSE(FindInBuffer(screen, {}, {}, {"\xB0\x61", false, true, false}, false));
    auto exact = FindInBuffer(screen, {}, {}, {"\xB0\x41", false, true, false}, false);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->start, (CellPoint{0, 51}));
}

TEST_F(FindTest, AMatchEndsAtTheLastColumnAndEmptyTextFindsNothing)
{
    Put(71, 37, "end");
    auto m = Next("end");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->end, (CellPoint{40, 71}));
    EXPECT_FALSE(FindInBuffer(screen, {}, {}, {"", false, true, true}, false));
}

TEST_F(FindTest, ViewJumpsByWholePagesNeverPastTheEnd)
{
    screen.viewTop = 48;
    EXPECT_EQ(ViewTopShowing(screen, 60), 48) << "in view: unchanged";
    EXPECT_EQ(ViewTopShowing(screen, 30), 24);
    EXPECT_EQ(ViewTopShowing(screen, 5), 0);
    screen.viewTop = 0;
    EXPECT_EQ(ViewTopShowing(screen, 71), 48) << "the last page ends at the buffer's end";
    TermScreen odd;
    odd.InitBuffer(50, 40, 24);
    odd.viewTop = 0;
    EXPECT_EQ(ViewTopShowing(odd, 49), 26);
}

} // namespace
} // namespace vetra
