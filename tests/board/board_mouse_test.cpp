// The keys the mouse sends on recognised board screens, and nothing where the screen is not one.
#include <gtest/gtest.h>

#include "board/BoardMouse.h"
#include "support/TextScreen.h"

using namespace vetra::board;

namespace {

// The expected answers below are joined from these strings; the Enter that opens an item is
// written as a plain "\r".
const std::string kUp(kKeyUp), kDown(kKeyDown), kLeft(kKeyLeft), kPgUp(kKeyPageUp), kPgDn(kKeyPageDown);

// Row 4 has both the > mark and the terminal's cursor, so keys are counted from item 2, and row 3
// is one Up away.
BoardScreen List()
{
    return RecognizeBoardScreen(TextScreen(Rows({{2, "  编号   刊 登 者     日  期  标  题"},
                                                 {3, "     1   SYSOP        Jan  2  站规"},
                                                 {4, ">    2   guest        Jan  2  测试"}}),
                                           4));
}

BoardScreen Reader() { return RecognizeBoardScreen(TextScreen(Rows({{23, "下面还有喔(42%) 第(1-22)行 |"}}), 23)); }
BoardScreen Shell() { return RecognizeBoardScreen(TextScreen(Rows({{0, "$ ls"}}), 0)); }

TEST(BoardMouse, Clicks)
{
    struct Case {
        const char *name;
        BoardScreen screen;
        int row, col;
        std::string keys;
    };
    // Rows and columns count from 0 on 24 rows. The reader splits at 24 / 2 = 12, so row 11 pages
    // up, row 12 pages down and row 24 is already outside. Row 10 of the list is empty, yet column
    // 1 still leaves: the leaving columns need no item.
    const std::vector<Case> cases = {
        {"item above the selection", List(), 3, 20, kUp + "\r"},
        {"the selected item", List(), 4, 8, "\r"},
        {"a list row with nothing on it", List(), 10, 20, ""},
        {"the list's header", List(), 2, 20, ""},
        {"first two columns leave a list", List(), 10, 1, kLeft},
        {"reader's upper half", Reader(), 11, 40, kPgUp},
        {"reader's lower half", Reader(), 12, 40, kPgDn},
        {"reader's first columns", Reader(), 5, 0, kLeft},
        {"outside the screen", Reader(), 24, 40, ""},
        {"a plain screen keeps its clicks", Shell(), 0, 0, ""},
    };
    for (const Case &c : cases) EXPECT_EQ(ClickKeys(c.screen, c.row, c.col, 24), c.keys) << c.name;
}

TEST(BoardMouse, WheelAndBackButton)
{
    // A negative turn goes down, and the last argument chooses pages over lines. By lines, one
    // notch is three keys in the reader but one in a list.
    EXPECT_EQ(WheelKeys(Reader(), -2, true), kPgDn + kPgDn);
    EXPECT_EQ(WheelKeys(Reader(), 1, true), kPgUp);
    EXPECT_EQ(WheelKeys(Reader(), -1, false), kDown + kDown + kDown);
    EXPECT_EQ(WheelKeys(List(), 1, false), kUp);
    EXPECT_EQ(WheelKeys(List(), -1, true), kPgDn);
    std::string flick; // a flick of the wheel turns ten pages at most
    for (int i = 0; i < 10; ++i) flick += kPgDn;
    EXPECT_EQ(WheelKeys(List(), -1000, true), flick);
    EXPECT_EQ(WheelKeys(List(), -5, false), kDown + kDown + kDown + kDown + kDown);
    EXPECT_TRUE(WheelTurnsBoard(List()));
    EXPECT_FALSE(WheelTurnsBoard(Shell()));
    EXPECT_EQ(WheelKeys(Shell(), -1, true), "");
    EXPECT_EQ(BackKeys(Reader()), kLeft);
    EXPECT_EQ(BackKeys(Shell()), "");
    // An editor's footer, as in board_screen_test.cpp: the back button must not send it the Left
    // that leaves a reader.
    EXPECT_EQ(BackKeys(RecognizeBoardScreen(TextScreen(Rows({{23, "[  ] [10:00] [按Ctrl-Q求救] [1,1]"}}), 0))), "");
}

} // namespace
