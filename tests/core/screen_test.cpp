// The screen buffer: scrolling, erasing, editing, local-mode line operations, resizing, and the
// bounds every reachable state keeps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/TermScreen.h"

using namespace vetra;

namespace {

std::string Text(const TermLine *l)
{
    if (!l) return "<none>";
    std::string s(reinterpret_cast<const char *>(l->chars()), l->cols());
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Writes text at column 0 of a buffer line, as a host would have.
void Put(TermScreen &s, int index, const std::string &text, CharAttr attr = kDefaultAttr)
{
    for (size_t i = 0; i < text.size(); ++i)
        s.line(index)->setCell(int(i), uint8_t(text[i]), attr);
}

// Screen row r (1-based) text.
std::string Row(const TermScreen &s, int r) { return Text(s.line(s.screenTop + r - 1)); }

// Fills every screen row with "rN" so moves can be followed.
void LabelRows(TermScreen &s)
{
    for (int r = 1; r <= s.rows; ++r) Put(s, s.screenTop + r - 1, "r" + std::to_string(r));
}

struct RecordingObserver : ScreenObserver {
    std::vector<std::string> calls;
    TermScreen *screen = nullptr;
    void PlaceCaret() override { calls.push_back("caret"); }
    void RepaintAll() override { calls.push_back("all"); }
    void ScrollView(ScrollCode c) override
    {
        calls.push_back(c == ScrollCode::LineDown ? "down" : "up");
        if (screen) screen->viewTop += c == ScrollCode::LineDown ? 1 : -1;
    }
    void UpdateScrollBar() override { calls.push_back("bar"); }
    void RepaintChangedRows() override { calls.push_back("rows"); }
    int count(const std::string &c) const { return int(std::count(calls.begin(), calls.end(), c)); }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Scroll and clear first, so that the cases also run on a buffer whose line order has
        // moved away from the order it was created in.
        s.InitBuffer(72, 80, 24);
        s.SetCursor(24, 1);
        for (int i = 0; i < 30; ++i) s.LineFeed();
        s.EraseDisplay(2);
        s.SetCursor(1, 1);
        for (int i = 0; i < s.lineCount; ++i) s.line(i)->clearMarks();
    }
    TermScreen s;
};

TEST_F(ScreenTest, LineFeedAtBottomMovesTheTopRowIntoScrollBackAndRecyclesTheOldest)
{
    LabelRows(s);
    Put(s, 0, "oldest");
    const TermLine *oldest = s.line(0);
    s.SetCursor(24, 1);
    s.LineFeed();
    EXPECT_EQ(Text(s.line(47)), "r1");
    EXPECT_EQ(Row(s, 1), "r2");
    EXPECT_EQ(s.line(71), oldest);
    EXPECT_EQ(Row(s, 24), "");
    EXPECT_EQ(s.cursorY, 71);
    EXPECT_TRUE(s.line(60)->dirty);
}

TEST_F(ScreenTest, LineFeedInsideARegionScrollsOnlyTheRegion)
{
    LabelRows(s);
    Put(s, 47, "scrollback");
    s.SetScrollRegion(5, 20);
    s.SetCursor(23, 1); // below the region: the region still scrolls and the cursor stays
    s.LineFeed();
    EXPECT_EQ(s.cursorY, s.screenTop + 22);
    EXPECT_EQ(Row(s, 4), "r4");
    EXPECT_EQ(Row(s, 5), "r6");
    EXPECT_EQ(Row(s, 19), "r20");
    EXPECT_EQ(Row(s, 20), "");
    EXPECT_EQ(Row(s, 21), "r21");
    EXPECT_EQ(Text(s.line(47)), "scrollback");

    s.SetCursor(10, 1); // inside the region, above its bottom: just moves down
    s.LineFeed();
    EXPECT_EQ(s.cursorY, s.screenTop + 10);
}

TEST_F(ScreenTest, LineFeedMarksTheWholeRangeScrollBackIncluded)
{
    // As the view does after a repaint: the screen lines' marks are cleared, the scroll-back's
    // are not.
    auto repaint = [&] {
        for (int i = s.screenTop; i <= s.lastLine; ++i) s.line(i)->clearMarks();
    };
    s.SetCursor(24, 1);
    for (int round = 0; round < 3; ++round) {
        s.LineFeed();
        for (int i = 0; i <= s.lastLine; ++i) {
            ASSERT_TRUE(s.line(i)->dirty) << round << " line " << i;
            ASSERT_EQ(s.line(i)->dirtyMin, 0);
            ASSERT_EQ(s.line(i)->dirtyMax, 79);
        }
        repaint();
    }
    s.EraseDisplay(2); // clears the scroll-back's marks
    repaint();
    s.SetScrollRegion(1, 23); // above a status line
    s.SetCursor(23, 1);
    s.LineFeed();
    for (int i = 0; i < s.screenTop + 23; ++i) ASSERT_TRUE(s.line(i)->dirty) << i;
    EXPECT_FALSE(s.line(s.lastLine)->dirty);
}

TEST_F(ScreenTest, EraseDisplayLeavesTheScrollBackWithoutMarks)
{
    auto scrollbackClean = [&] {
        for (int i = 0; i < s.screenTop; ++i) {
            if (s.line(i)->dirty || s.line(i)->dirtyMin || s.line(i)->dirtyMax) return false;
        }
        return true;
    };
    s.SetCursor(24, 1);
    s.LineFeed(); // marks the whole buffer
    s.EraseDisplay(2);
    EXPECT_TRUE(scrollbackClean());
    s.SetCursor(3, 1);
    s.EraseLine(2); // a screen line marked: it reaches the scroll-back with the next clear
    s.EraseDisplay(0);
    EXPECT_TRUE(scrollbackClean());
    s.SetScrollRegion(2, 24); // a region below the top row leaves the scroll-back alone
    s.SetCursor(24, 1);
    s.LineFeed();
    s.EraseDisplay(1);
    EXPECT_TRUE(scrollbackClean());
    s.SetScrollRegion(1, 24);
    s.LineFeed();
    s.EraseDisplay(2);
    EXPECT_TRUE(scrollbackClean());
    for (int i = s.screenTop; i <= s.lastLine; ++i) EXPECT_TRUE(s.line(i)->dirty) << i;
}

TEST_F(ScreenTest, RegionAboveAStatusLineScrollsIntoTheScrollBack)
{
    LabelRows(s);
    s.SetScrollRegion(1, 22);
    s.SetCursor(22, 1);
    for (int i = 0; i < 3; ++i) s.LineFeed();
    EXPECT_EQ(Text(s.line(s.screenTop - 1)), "r3");
    EXPECT_EQ(Text(s.line(s.screenTop - 3)), "r1");
    EXPECT_EQ(Row(s, 1), "r4");
    EXPECT_EQ(Row(s, 19), "r22");
    EXPECT_EQ(Row(s, 20), "");
    EXPECT_EQ(Row(s, 22), "");
    EXPECT_EQ(Row(s, 23), "r23");
    EXPECT_EQ(Row(s, 24), "r24");
    s.LineFeeds(30); // more than the range holds below the scroll-back: the region is blank
    for (int r = 1; r <= 22; ++r) EXPECT_EQ(Row(s, r), "") << r;
    EXPECT_EQ(Row(s, 23), "r23");
}

TEST_F(ScreenTest, LineFeedsScrollLikeRepeatedLineFeeds)
{
    for (int n : {1, 3, 23, 24, 30, 71, 72, 500}) {
        TermScreen a, b;
        a.InitBuffer(72, 80, 24);
        b.InitBuffer(72, 80, 24);
        for (TermScreen *t : {&a, &b}) {
            for (int i = 0; i < 72; ++i) Put(*t, i, "L" + std::to_string(i));
            t->SetCursor(20, 3);
        }
        for (int i = 0; i < n; ++i) a.LineFeed();
        b.LineFeeds(n);
        for (int i = 0; i < 72; ++i) ASSERT_EQ(Text(a.line(i)), Text(b.line(i))) << n << " line " << i;
        EXPECT_EQ(a.cursorY, b.cursorY);
    }
}

TEST_F(ScreenTest, EraseDisplayKeepsTheErasedScreenInTheScrollBack)
{
    LabelRows(s);
    s.EraseDisplay(2);
    s.EraseDisplay(2);
    // Newest scroll-back: the screen before the first erase, then a blank screen.
    for (int r = 1; r <= 24; ++r) {
        EXPECT_EQ(Text(s.line(s.screenTop - 48 + r - 1)), "r" + std::to_string(r));
        EXPECT_EQ(Text(s.line(s.screenTop - 24 + r - 1)), "");
        EXPECT_EQ(Row(s, r), "");
    }
}

TEST_F(ScreenTest, EraseDisplayModesKeepTheirSideOfTheCursor)
{
    struct Case {
        int mode;
        std::string row9, row10, row11;
    } cases[] = {
        {0, "r9", "abcde", ""},
        {5, "r9", "abcde", ""}, // unknown modes act as 0
        {1, "", "     fghij", "r11"},
        {2, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        s.InitBuffer(72, 80, 24);
        LabelRows(s);
        Put(s, s.screenTop + 9, "abcdefghij", 0x1E);
        s.SetCursor(10, 6);
        s.EraseDisplay(c.mode);
        EXPECT_EQ(Row(s, 9), c.row9);
        EXPECT_EQ(Row(s, 10), c.row10);
        EXPECT_EQ(Row(s, 11), c.row11);
        EXPECT_EQ(s.cursorY, s.screenTop + 9);
        EXPECT_EQ(s.cursorX, 5);
        if (c.mode == 0) {
            EXPECT_EQ(s.line(s.screenTop + 9)->attrAt(4), 0x1E);
        }
    }
}

TEST_F(ScreenTest, EraseLineModes)
{
    struct Case {
        int mode;
        std::string expected;
    } cases[] = {{0, "abcd"}, {1, "    efghij"}, {2, ""}, {9, "abcd"}};
    for (const Case &c : cases) {
        Put(s, s.screenTop, "abcdefghij");
        s.SetCursor(1, 5);
        s.line(s.screenTop)->clearMarks();
        s.EraseLine(c.mode);
        EXPECT_EQ(Row(s, 1), c.expected) << c.mode;
        EXPECT_TRUE(s.line(s.screenTop)->dirty);
    }
}

TEST_F(ScreenTest, InsertAndDeleteCharsShiftCellsWithTheirAttributes)
{
    struct Case {
        bool insert;
        int col, n;
        std::string expected;
    } cases[] = {
        {true, 3, 2, "ab  cdefghij"}, {true, 3, 0, "ab cdefghij"},  {true, 78, 10, "abcdefghij"},
        {false, 3, 2, "abefghij"},   {false, 3, -4, "abdefghij"}, {false, 1, 500, ""},
    };
    for (const Case &c : cases) {
        s.InitBuffer(72, 80, 24);
        Put(s, s.screenTop, "abcdefghij");
        s.line(s.screenTop)->setCell(5, 'f', 0x4F);
        s.SetCursor(1, c.col);
        if (c.insert) s.InsertChars(c.n);
        else s.DeleteChars(c.n);
        EXPECT_EQ(Row(s, 1), c.expected) << c.insert << " " << c.col << " " << c.n;
        const std::string row = Row(s, 1);
        const size_t f = row.find('f');
        if (f != std::string::npos) {
            EXPECT_EQ(s.line(s.screenTop)->attrAt(int(f)), 0x4F);
        }
    }
}

TEST_F(ScreenTest, InsertAndDeleteLines)
{
    LabelRows(s);
    s.SetCursor(5, 1);
    s.InsertLines(3);
    EXPECT_EQ(Row(s, 4), "r4");
    for (int r = 5; r <= 7; ++r) EXPECT_EQ(Row(s, r), "");
    EXPECT_EQ(Row(s, 8), "r5");
    EXPECT_EQ(Row(s, 24), "r21");

    s.InitBuffer(72, 80, 24);
    LabelRows(s);
    s.SetCursor(24, 1);
    s.DeleteLines(10);
    EXPECT_EQ(Row(s, 23), "r23");
    EXPECT_EQ(Row(s, 24), "");

    s.InitBuffer(72, 80, 24);
    LabelRows(s);
    s.SetCursor(3, 1);
    s.DeleteLines(2);
    EXPECT_EQ(Row(s, 3), "r5");
    EXPECT_EQ(Row(s, 22), "r24");
    EXPECT_EQ(Row(s, 23), "");
}

TEST_F(ScreenTest, IndexUpAndDownScrollTheRegionWithoutMovingTheCursor)
{
    LabelRows(s);
    s.SetScrollRegion(3, 6);
    s.SetCursor(10, 4);
    s.IndexUp();
    EXPECT_EQ(Row(s, 3), "r4");
    EXPECT_EQ(Row(s, 6), "");
    EXPECT_EQ(Row(s, 7), "r7");
    s.IndexDown();
    EXPECT_EQ(Row(s, 3), "");
    EXPECT_EQ(Row(s, 4), "r4");
    EXPECT_EQ(Row(s, 6), "r6");
    EXPECT_EQ(s.cursorY, s.screenTop + 9);
    EXPECT_EQ(s.cursorX, 3);
}

TEST_F(ScreenTest, CursorMovesClamp)
{
    struct Case {
        const char *what;
        void (*op)(TermScreen &);
        int x, row; // expected cursorX and 1-based screen row
    } cases[] = {
        {"right 200", [](TermScreen &t) { t.CursorRight(200); }, 80, 1},
        {"left 5", [](TermScreen &t) { t.SetCursor(3, 3); t.CursorLeft(5); }, 0, 3},
        {"up 100", [](TermScreen &t) { t.SetCursor(3, 3); t.CursorUp(100); }, 2, 1},
        {"down 100", [](TermScreen &t) { t.CursorDown(100); }, 0, 24},
        {"set 0,0", [](TermScreen &t) { t.SetCursor(0, 0); }, 0, 1},
        {"set big", [](TermScreen &t) { t.SetCursor(99, 999); }, 79, 24},
        {"set negative", [](TermScreen &t) { t.SetCursor(-5, -7); }, 0, 1},
        {"down huge", [](TermScreen &t) { t.CursorDown(2147483647); }, 0, 24},
        {"right huge", [](TermScreen &t) { t.CursorRight(2147483647); }, 80, 1},
        {"up huge", [](TermScreen &t) { t.SetCursor(5, 1); t.CursorUp(2147483647); }, 0, 1},
    };
    for (const Case &c : cases) {
        s.InitBuffer(72, 80, 24);
        c.op(s);
        EXPECT_EQ(s.cursorX, c.x) << c.what;
        EXPECT_EQ(s.cursorY, s.screenTop + c.row - 1) << c.what;
    }
}

TEST_F(ScreenTest, ScrollRegionRequests)
{
    struct Case {
        int top, bottom;
        int expectTop, expectBottom;
    } cases[] = {
        {5, 20, 4, 19}, {0, 0, 0, 23}, {-3, 100, 0, 23}, {1, 24, 0, 23},
        {20, 5, 2, 9},  // inverted: ignored, the old region stays
        {30, 40, 2, 9}, // a top below the screen is inverted too
        {7, 7, 6, 6},
    };
    for (const Case &c : cases) {
        s.SetScrollRegion(3, 10);
        s.SetCursor(12, 7);
        s.SetScrollRegion(c.top, c.bottom);
        EXPECT_EQ(s.scrollTop, c.expectTop) << c.top << "," << c.bottom;
        EXPECT_EQ(s.scrollBottom, c.expectBottom) << c.top << "," << c.bottom;
        EXPECT_EQ(s.cursorY, s.screenTop + 11);
    }
}

TEST_F(ScreenTest, BackspaceDeletesOnlyWithLocalEchoOrLocalMode)
{
    struct Case {
        bool localEcho;
        std::string expected;
    } cases[] = {{false, "abcdef"}, {true, "abcef"}};
    for (const Case &c : cases) {
        s.InitBuffer(72, 80, 24);
        s.localEcho = c.localEcho;
        Put(s, s.screenTop, "abcdef");
        s.SetCursor(1, 5);
        s.Backspace(1);
        EXPECT_EQ(s.cursorX, 3);
        EXPECT_EQ(Row(s, 1), c.expected);
    }
    s.SetCursor(2, 1);
    s.Backspace(1); // column 0 outside local mode: nothing
    EXPECT_EQ(s.cursorY, s.screenTop + 1);
}

TEST_F(ScreenTest, ResizeGrowingKeepsLinesAtTheirIndexAndAddsBlankScreenLines)
{
    LabelRows(s);
    s.Resize(100, 80, 24);
    EXPECT_EQ(s.lineCount, 100);
    EXPECT_EQ(s.screenTop, 76);
    for (int r = 1; r <= 24; ++r) {
        EXPECT_EQ(Row(s, r), "");
        EXPECT_EQ(Text(s.line(47 + r)), "r" + std::to_string(r));
    }
}

TEST_F(ScreenTest, ResizeKeepsEveryPositionInsideTheBuffer)
{
    LabelRows(s);
    s.SetScrollRegion(20, 24);
    s.SetCursor(24, 80);
    s.CursorRight(1);
    s.SaveCursor(true);
    s.Resize(30, 40, 24); // fewer lines, narrower
    EXPECT_EQ(s.cursorY, 29);
    EXPECT_LE(s.cursorX, 40);
    EXPECT_EQ(s.line(0)->cols(), 40);
    s.Resize(24, 40, 10); // the kept region top would lie below the new bottom
    EXPECT_LE(s.scrollTop, s.scrollBottom);
    EXPECT_EQ(s.scrollBottom, 9);
    s.RestoreCursor(true); // saved on the last row, column 80
    EXPECT_EQ(s.cursorY, s.lastLine);
    EXPECT_EQ(s.cursorX, 40);
    s.Resize(5, 40, 24); // a buffer is never shorter than its screen
    EXPECT_EQ(s.lineCount, 24);
    EXPECT_EQ(s.screenTop, 0);
    s.LineFeed();
    s.InsertLines(3);
    s.EraseDisplay(0);
    EXPECT_NE(s.line(s.cursorY), nullptr);
}

TEST_F(ScreenTest, ResizeWidensLinesWithBlanksAndKeepsTheirLinkFlag)
{
    Put(s, 50, "abc", 0x21);
    s.line(50)->hasLink = 1;
    s.Resize(72, 120, 24);
    EXPECT_EQ(Text(s.line(50)), "abc");
    EXPECT_EQ(s.line(50)->attrAt(2), 0x21);
    EXPECT_EQ(s.line(50)->attrAt(100), kDefaultAttr);
    EXPECT_EQ(s.line(50)->chars()[120], 0);
    EXPECT_EQ(s.line(50)->hasLink, 1);
    EXPECT_FALSE(s.line(50)->dirty);
}

TEST(DoubleByteLead, PairsFromColumnZero)
{
    struct Case {
        const char *text;
        int col;
        bool lead;
    } cases[] = {
        {"a\xb0\xa1", 1, true},  {"a\xb0\xa1", 2, false}, {"a\xb0\xa1", 0, false},
        {"\xb0\xa1\xb0\xa1", 2, true}, {"\xb0\xa1\xb0\xa1", 3, false},
        {"\x7f" "ab", 0, true},  {"\x7f" "ab", 1, false}, {"\x7f" "ab", 2, false},
        {"ab", -1, false},       {"ab", 80, false},
    };
    for (const Case &c : cases) {
        TermLine l(80);
        for (int i = 0; c.text[i]; ++i) l.setCell(i, uint8_t(c.text[i]), kDefaultAttr);
        EXPECT_EQ(IsDoubleByteLead(l, c.col), c.lead) << c.text << " @" << c.col;
    }
    TermLine zero(80);
    zero.setCell(0, 0x00, kDefaultAttr); // 0x00 starts a pair too
    EXPECT_TRUE(IsDoubleByteLead(zero, 0));
    EXPECT_FALSE(IsDoubleByteLead(zero, 1));
}

TEST(ChangeMarks, MarkCellWidensTheSpanAndMarkRowCoversTheLine)
{
    TermLine l(80);
    l.markCell(10);
    EXPECT_EQ(l.dirtyMin, 10);
    EXPECT_EQ(l.dirtyMax, 10);
    l.markCell(3);
    l.markCell(7);
    EXPECT_EQ(l.dirtyMin, 3);
    EXPECT_EQ(l.dirtyMax, 10);
    l.markCell(80);
    EXPECT_EQ(l.dirtyMax, 80);
    l.clearMarks();
    l.markRow();
    EXPECT_EQ(l.dirtyMin, 0);
    EXPECT_EQ(l.dirtyMax, 79);
}

// ----- local mode (the ANSI editor) -----

class LocalScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.localMode = true;
        s.InitBuffer(48, 80, 24);
        s.EraseDisplay(2); // turns the line order (see ScreenTest)
        s.cursorX = 0;
    }
    TermScreen s;
};

TEST_F(LocalScreenTest, OpenLineAtTheEndGrowsByOneScreen)
{
    s.cursorY = 47;
    const int viewTop = s.viewTop;
    const uint8_t chars[] = {'x', 'y'}, attrs[] = {0x1F, 0x1F};
    s.OpenLine(chars, attrs, 2);
    EXPECT_EQ(s.lineCount, 72);
    EXPECT_EQ(s.screenTop, 0);
    EXPECT_EQ(s.cursorY, 48);
    EXPECT_EQ(Text(s.line(48)), "xy");
    EXPECT_EQ(s.line(48)->attrAt(1), 0x1F);
    EXPECT_EQ(s.viewTop, viewTop + 1); // not shown: the screen scrolls its own view
}

TEST_F(LocalScreenTest, SplitLineMovesTheTailToANewLineBelow)
{
    Put(s, 0, "hello world");
    Put(s, 1, "next");
    s.cursorX = 5;
    s.SplitLine();
    EXPECT_EQ(Text(s.line(0)), "hello");
    EXPECT_EQ(Text(s.line(1)), " world");
    EXPECT_EQ(Text(s.line(2)), "next");
    EXPECT_EQ(s.cursorY, 1);
}

TEST_F(LocalScreenTest, SplitAtColumnZeroInsertsABlankLineAbove)
{
    struct Case {
        int at;
        bool lastLineUsed; // the blank line taken from the end must be made first
    } cases[] = {{1, false}, {0, false}, {0, true}};
    for (const Case &c : cases) {
        SetUp();
        Put(s, 0, "first");
        Put(s, 1, "second");
        if (c.lastLineUsed) Put(s, 47, "last");
        s.cursorY = c.at;
        s.SplitLine();
        EXPECT_EQ(Text(s.line(c.at)), "") << c.at;
        EXPECT_EQ(Text(s.line(c.at == 0 ? 1 : 0)), "first") << c.at;
        EXPECT_EQ(Text(s.line(2)), "second") << c.at;
        EXPECT_EQ(s.cursorY, c.at + 1);
        EXPECT_EQ(s.lineCount, c.lastLineUsed ? 72 : 48);
        if (c.lastLineUsed) {
            EXPECT_EQ(Text(s.line(48)), "last");
        }
    }
}

TEST_F(LocalScreenTest, BackspaceAtColumnZeroJoinsWithTheLineAbove)
{
    Put(s, 0, "abc");
    Put(s, 1, "def");
    Put(s, 2, "ghi");
    s.cursorY = 1;
    s.cursorX = 0;
    s.Backspace(1);
    EXPECT_EQ(s.cursorY, 0);
    EXPECT_EQ(s.cursorX, 3);
    EXPECT_EQ(Text(s.line(0)), "abcdef");
    EXPECT_EQ(Text(s.line(1)), "ghi");
    EXPECT_EQ(Text(s.line(s.lastLine)), "");
}

TEST_F(LocalScreenTest, JoinThatDoesNotFitMovesOnlyWhatFits)
{
    Put(s, 0, std::string(76, 'a'));
    Put(s, 1, "bcdefg");
    s.cursorX = 76;
    s.JoinLine(s.line(1)->chars(), s.line(1)->attrs(), 6);
    EXPECT_EQ(Text(s.line(0)), std::string(76, 'a') + "bcde");
    EXPECT_EQ(Text(s.line(1)), "fg");
}

TEST_F(LocalScreenTest, ObserverHearsViewChangesOnlyWhileShown)
{
    RecordingObserver obs;
    obs.screen = &s;
    s.observer = &obs;
    s.cursorY = 22;
    s.OpenLine(nullptr, nullptr, 0); // cursor reaches viewTop + rows - 1: a plain repaint
    EXPECT_EQ(obs.count("all"), 1);
    s.OpenLine(nullptr, nullptr, 0); // now on viewTop + rows: the view scrolls
    EXPECT_EQ(obs.count("down"), 1);
    EXPECT_EQ(s.viewTop, 1);
    s.Resize(100, 80, 24);
    EXPECT_EQ(obs.count("bar"), 1);
}

// One random operation with random, often hostile, arguments.
void RandomOperation(TermScreen &s, std::mt19937 &rng)
{
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int a = any(-5, 300), b = any(-5, 300);
    switch (any(0, 23)) {
    case 0: s.LineFeed(); break;
    case 1: s.EraseDisplay(any(0, 3)); break;
    case 2: s.EraseLine(any(0, 3)); break;
    case 3: s.InsertChars(a); break;
    case 4: s.DeleteChars(a); break;
    case 5: s.InsertLines(a); break;
    case 6: s.DeleteLines(a); break;
    case 7: s.IndexUp(); break;
    case 8: s.IndexDown(); break;
    case 9: s.Backspace(any(1, 2)); break;
    case 10: s.SetCursor(a, b); break;
    case 11: s.SetScrollRegion(a % 70, b % 70); break;
    case 12: s.CursorUp(a); break;
    case 13: s.CursorDown(a); break;
    case 14: s.CursorLeft(a); break;
    case 15: s.CursorRight(a); break;
    case 16: s.SaveCursor(true); break;
    case 17: s.RestoreCursor(true); break;
    case 18: s.Resize(any(1, 150), any(40, 200), any(24, 64)); break;
    case 19: if (s.localMode) s.SplitLine(); break;
    case 20: if (s.localMode) s.OpenLine(nullptr, nullptr, 0); break;
    case 21: s.EndOfText(); break;
    case 22: s.LineFeeds(a); break;
    case 23: // text, as the interpreter writes it
        if (TermLine *l = s.cursorLine()) l->setCell(s.cursorX, uint8_t('a' + a % 26), CharAttr(b));
        break;
    }
}

// Every cell, mark and link flag, and the cursor and region.
std::string State(const TermScreen &s)
{
    std::string out;
    for (int i = 0; i <= s.lastLine; ++i) {
        const TermLine *l = s.line(i);
        out.append(reinterpret_cast<const char *>(l->chars()), l->cols() + 1);
        out.append(reinterpret_cast<const char *>(l->attrs()), l->cols());
        out += char(l->dirty);
        out += char(l->dirtyMin);
        out += char(l->dirtyMax);
        out += char(l->hasLink);
    }
    for (int v : {s.cursorX, s.cursorY, s.scrollTop, s.scrollBottom, s.viewTop, s.lineCount})
        out += std::to_string(v) + ",";
    return out;
}

// Every state keeps the cursor, the region and the lines inside the buffer (ASan guards the
// memory behind it).
TEST(ScreenBounds, RandomOperationsKeepEveryIndexInRange)
{
    std::mt19937 rng(12345);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 40; ++round) {
        TermScreen s;
        s.localMode = round % 3 == 0;
        s.localEcho = round % 2 == 0;
        s.InitBuffer(any(1, 120), any(40, 200), any(24, 64));
        for (int step = 0; step < 400; ++step) {
            RandomOperation(s, rng);
            ASSERT_GE(s.lineCount, s.rows);
            ASSERT_EQ(s.lastLine, s.lineCount - 1);
            ASSERT_GE(s.cursorY, 0);
            ASSERT_LE(s.cursorY, s.lastLine);
            ASSERT_GE(s.cursorX, 0);
            ASSERT_LE(s.cursorX, s.cols);
            ASSERT_LE(s.scrollTop, s.scrollBottom);
            ASSERT_LT(s.scrollBottom, s.rows);
            ASSERT_NE(s.line(s.lastLine), nullptr);
            ASSERT_EQ(s.line(s.lastLine)->cols(), s.cols);
            ASSERT_EQ(s.line(s.lastLine + 1), nullptr);
        }
    }
}

// The same operations on a fresh buffer and on one whose line order has been turned by clearing
// it: the lines must come out the same, whatever slot buffer line 0 sits in.
TEST(ScreenBounds, ResultsDoNotDependOnHowTheLinesWereTurned)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        TermScreen fresh, turned;
        for (TermScreen *s : {&fresh, &turned}) {
            s->localMode = seed % 5 == 0;
            s->InitBuffer(30 + int(seed) * 3, 80, 24);
        }
        for (unsigned k = 0; k < seed % 4 + 1; ++k) turned.EraseDisplay(2);
        for (TermScreen *s : {&fresh, &turned}) {
            s->cursorX = 0;
            for (int i = 0; i <= s->lastLine; ++i) s->line(i)->clearMarks();
        }
        ASSERT_EQ(State(fresh), State(turned));
        std::mt19937 a(seed), b(seed);
        for (int step = 0; step < 300; ++step) {
            RandomOperation(fresh, a);
            RandomOperation(turned, b);
            ASSERT_EQ(State(fresh), State(turned)) << "seed " << seed << " step " << step;
        }
    }
}

} // namespace

// Inserting and deleting lines, and growing the buffer, wherever the ring of lines starts: the
// lines move in place when the range is in one piece, through a copy when it crosses the ring's
// end, and the buffer's order is the same either way.
TEST(ScreenRing, LineMovesAndGrowthKeepTheOrderWhereverTheRingStarts)
{
    std::mt19937 gen(5);
    for (int turn = 0; turn < 40; ++turn) {
        TermScreen s;
        s.InitBuffer(40, 20, 10);
        s.SetCursor(10, 1);
        for (int i = 0; i < turn; ++i) s.LineFeed(); // the ring's start moves by one each time
        std::vector<std::string> model;
        for (int i = 0; i < s.lineCount; ++i) {
            model.push_back("L" + std::to_string(i));
            s.line(i)->clear();
            Put(s, i, model.back());
        }
        for (int step = 0; step < 30; ++step) {
            const int row = 1 + int(gen() % 10), n = 1 + int(gen() % 12);
            s.SetCursor(row, 1);
            const int y = s.cursorY, bottom = s.screenTop + s.scrollBottom;
            if (gen() % 2) {
                s.InsertLines(n);
                const int k = std::min(n, bottom - y + 1);
                std::rotate(model.begin() + y, model.begin() + (bottom + 1 - k), model.begin() + bottom + 1);
                for (int i = y; i < y + k; ++i) model[i] = "";
            } else {
                s.DeleteLines(n);
                const int k = std::min(n, s.lastLine - y + 1);
                std::rotate(model.begin() + y, model.begin() + y + k, model.end());
                for (int i = s.lastLine - k + 1; i <= s.lastLine; ++i) model[i] = "";
            }
            for (int i = 0; i < s.lineCount; ++i) ASSERT_EQ(Text(s.line(i)), model[i]) << turn << " " << step << " line " << i;
        }
        s.Resize(s.lineCount + s.rows, s.cols, s.rows);
        ASSERT_EQ(s.lineCount, int(model.size()) + 10);
        for (int i = 0; i < s.lineCount; ++i)
            ASSERT_EQ(Text(s.line(i)), i < int(model.size()) ? model[i] : "") << "after growing, line " << i;
    }
}
