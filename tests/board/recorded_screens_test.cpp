// Screens recorded from real boards run here (a Maple board in Big5, a Firebird board in GB),
// kept in tests/ref/board-*: each is replayed into a fresh screen and recognised.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "board/ScreenRows.h"
#include "core/Interpreter.h"
#include "core/TermScreen.h"

using namespace vetra;
using namespace vetra::board;

namespace {

std::string ReadCase(const std::string &name)
{
    // Binary mode keeps the recorded control bytes and line ends as they came. The source
    // directory is fixed at build time, so the test finds its recordings from any working
    // directory.
    std::ifstream in(std::string(VETRA_SOURCE_DIR) + "/tests/ref/" + name + "/input.bin", std::ios::binary);
    // ASSERT_* needs a function returning void, so a file that does not open is only noted here.
    // The result is then an empty string, and the caller goes on with a blank screen.
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The whole recording goes through the interpreter in one call, and only the final screen is
// recognised. The code page matters only afterwards, when the cells are decoded to characters, so
// big5 must match the board that was recorded.
BoardScreen Recognize(const std::string &name, bool big5)
{
    TermScreen screen;
    SeqCollector seq;
    InterpretOptions opts;
    const std::string bytes = ReadCase(name);
    Interpret(screen, seq, opts, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), nullptr);
    return RecognizeBoardScreen(DecodeScreenRows(screen, big5 ? ScreenForm::Big5 : ScreenForm::Gb));
}

struct Case {
    const char *name;
    bool big5;
    ScreenKind kind;
    // -1 is the value for readers and editors, which have no selected row.
    int cursorRow;
    size_t items;
    // Not compared when items is 0, so the -1 in those rows is only a filler.
    int firstItemRow;
    const char *firstLabel; // a prefix
};

TEST(RecordedBoardScreens, KindItemsAndCursor)
{
    const std::vector<Case> cases = {
        {"board-maple-menu", true, ScreenKind::Menu, 15, 11, 12, "(0)Admin 【 系統維護區 】"},
        {"board-maple-class-root", true, ScreenKind::BoardList, 7, 2, 7, "中央政府"},
        {"board-maple-board-list", true, ScreenKind::BoardList, 3, 7, 3, "X ALLHIDPOST"},
        {"board-maple-article-list", true, ScreenKind::ArticleList, 22, 20, 3, "+ 1/02 SYSOP □ [公告] 測試文章第 8 篇"},
        {"board-maple-reader", true, ScreenKind::Reader, -1, 0, -1, ""},
        {"board-maple-reader-end", true, ScreenKind::Reader, -1, 0, -1, ""},
        {"board-maple-editor", true, ScreenKind::Editor, -1, 0, -1, ""},
        {"board-firebird-menu", false, ScreenKind::Menu, 10, 13, 10, "E) 分类讨论区"},
        {"board-firebird-sector-menu", false, ScreenKind::Menu, 9, 14, 9, "0) BBS 系统 - [系统]"},
        {"board-firebird-board-list", false, ScreenKind::BoardList, 3, 3, 3, "◇ Test [测试] 测试版面"},
        {"board-firebird-article-list", false, ScreenKind::ArticleList, 12, 10, 3, "SYSOP 10:13 ◆ [公告] 测试文章第17篇"},
        {"board-firebird-reader", false, ScreenKind::Reader, -1, 0, -1, ""},
        {"board-firebird-reader-end", false, ScreenKind::Reader, -1, 0, -1, ""},
        {"board-firebird-article-end", false, ScreenKind::Reader, -1, 0, -1, ""},
        {"board-firebird-editor", false, ScreenKind::Editor, -1, 0, -1, ""},
    };
    for (const Case &c : cases) {
        BoardScreen b = Recognize(c.name, c.big5);
        // Kinds are compared by name so that a failure prints words instead of enum numbers.
        EXPECT_STREQ(KindName(b.kind), KindName(c.kind)) << c.name;
        EXPECT_EQ(b.cursorRow, c.cursorRow) << c.name;
        // This must stop the test, because items[0] is read below. It also ends the cases that
        // follow in the table.
        ASSERT_EQ(b.items.size(), c.items) << c.name;
        if (c.items == 0) continue;
        EXPECT_EQ(b.items[0].row, c.firstItemRow) << c.name;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(b.items[0].label.rfind(c.firstLabel, 0), 0u) << c.name << ": " << b.items[0].label;
        // Every item but the selected one moves before it opens; the selected one only opens.
        for (const BoardItem &item : b.items)
            EXPECT_EQ(item.keys == "\r", item.row == b.cursorRow) << c.name << " row " << item.row;
    }
}

TEST(RecordedBoardScreens, MenuLabelsStopAtThePictureAndSharedHotKeysUseArrows)
{
    // The Firebird main menu: a picture beside the items, two items on G.
    BoardScreen b = Recognize("board-firebird-menu", false);
    // Guards the fixed indexes below, the highest of which is 12.
    ASSERT_EQ(b.items.size(), 13u);
    EXPECT_EQ(b.items[2].label, "F) 我的收藏夹");
    EXPECT_EQ(b.items[2].keys, "F\r");
    EXPECT_EQ(b.items[2].endCol, 20); // the underline ends with the text
    std::string down6, down12;
    // Presses 0 to 5 go to down6 and 6 to 11 to down12, so each string holds six presses and the
    // two joined hold twelve.
    for (int i = 0; i < 12; ++i) (i < 6 ? down6 : down12) += kKeyDown;
    EXPECT_EQ(b.items[6].label, "G) 游戏专区");
    // The cursor starts on the first item (row 10 in the table above), so item 6 is six presses
    // down and item 12 is twelve. Sending G could not tell the two apart, while F belongs to one
    // item and is sent as the key itself.
    EXPECT_EQ(b.items[6].keys, down6 + "\r");
    EXPECT_EQ(b.items[12].label, "G) 说拜拜");
    EXPECT_EQ(b.items[12].keys, down6 + down12 + "\r");
    // The Maple menu keeps its description beside the key word.
    EXPECT_EQ(Recognize("board-maple-menu", true).items[1].label, "(A)nnounce 【 精華公佈欄 】");
}

TEST(RecordedBoardScreens, ReaderPages)
{
    BoardScreen fb = Recognize("board-firebird-reader", false);
    EXPECT_EQ(fb.reader.percent, 3);
    EXPECT_EQ(fb.reader.lineFrom, 1);
    // The range includes both ends: 1 to 23 is 23 lines, as is 645 to 667 on the last page.
    EXPECT_EQ(fb.reader.lineTo, 23);
    fb = Recognize("board-firebird-reader-end", false);
    EXPECT_EQ(fb.reader.percent, 100);
    EXPECT_EQ(fb.reader.lineFrom, 645);
    EXPECT_EQ(fb.reader.lineTo, 667);
    BoardScreen first = Recognize("board-maple-reader", true);
    // The Maple footer is checked by its page number, where the Firebird one gives a percent and a
    // line range.
    EXPECT_EQ(first.reader.page, 1);
    EXPECT_EQ(first.reader.percent, -1); // this pager gives no percent
    EXPECT_EQ(Recognize("board-maple-reader-end", true).reader.page, 30);
}

} // namespace
