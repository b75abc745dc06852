// Board screens recognised from their text: the kind, the items a click opens with their keys,
// the reader's place, and "other" for every screen that only looks a little like one.
#include <gtest/gtest.h>

#include "board/BoardScreen.h"
#include "support/TextScreen.h"

using namespace vetra::board;

namespace {

const std::string kUp(kKeyUp), kDown(kKeyDown), kEnter(kKeyEnter);

// Maple family, as the Big5 boards draw them (decoded).
std::vector<std::string> MapleMenu()
{
    // Five items on rows 12 to 16, each with its hot key in brackets, and the mark on row 13. The
    // tests rely on these rows, so moving one changes the expected numbers.
    return Rows({{0, "【主功能表】                批踢踢實業坊                看板《SYSOP》"},
                 {12, "                         (A)nnounce     【 精華公佈欄 】"},
                 {13, "                       ●(F)avorite     【 我 的 最愛 】"},
                 {14, "                         (C)lass        【 分組討論區 】"},
                 {15, "                         (M)ail         【 私人信件區 】"},
                 {16, "                         (G)oodbye        離開，再見…"},
                 {23, "[1/02 星期六 10:00] [ 水瓶時 ]    線上 3 人, 我是 guest      [呼叫器]打開 "}});
}

std::vector<std::string> MapleArticleList()
{
    // Four items on rows 3 to 6 with the mark on row 5. Row 4 has a date inside its title and row
    // 6 has a star where the others have a number, so neither a date nor a missing number may
    // upset the count. The footer's bracketed letters look like a menu's hot keys but must not
    // make this one.
    return Rows({{0, "【板主:SYSOP】                  站長好!                     看板《Test》"},
                 {1, "[←]離開 [→]閱讀 [Ctrl-P]發表文章 [d]刪除 [z]精華區 [i]看板資訊/設定 [h]說明"},
                 {2, "   編號    日 期 作  者       文  章  標  題                          人氣:1 "},
                 {3, "      1 +  1/02 SYSOP        □ [公告] 本板板規"},
                 {4, "      2    1/02 guest        □ 測試 1/02 的文章"},
                 {5, "●     3 +  1/02 guest        R: 測試"},
                 {6, "   ★      1/01 SYSOP        □ [公告] 置底"},
                 {23, "  文章選讀  (y)回應(X)推文(^X)轉錄 (=[]<>)相關主題(/?a)找標題/作者 (b)進板畫面  "}});
}

std::vector<std::string> MapleBoardList()
{
    // The mark here is > where the other two Maple screens use a round one, so the family alone
    // does not tell which mark to look for.
    return Rows({{0, "【看板列表】                    批踢踢實業坊"},
                 {1, "[←][q]回上層 [→][r]閱讀 [↑↓]選擇 [PgUp][PgDn]翻頁 [c]新文章 [/]搜尋 [h]求助"},
                 {2, "   編號   看  板       類別   中   文   敘   述               人氣 板   主"},
                 {3, "  >    1 ˇSYSOP        站務 ◎站長好!                              SYSOP"},
                 {4, "       2   Test         測試 ◎測試區"},
                 {23, "  選擇看板    (m)加入/移出最愛 (y)只列最愛 (v/V)已讀/未讀 "}});
}

// Firebird family, as the GB boards draw them.
std::vector<std::string> FirebirdMenu()
{
    // Hot keys here have only a closing bracket, as in "E)", and the > mark stands directly before
    // the letter.
    return Rows({{0, "主选单                          复旦泉                       讨论区 [sysop]"},
                 {10, "                    E) 分类讨论区"},
                 {11, "                   >F) 我的收藏夹"},
                 {12, "                    A) 所有讨论区"},
                 {13, "                    S) 选择讨论区"},
                 {14, "                    G) 说拜拜"},
                 {23, "[时间 10:00] [在线 3] [guest]"}});
}

std::vector<std::string> FirebirdPostList()
{
    // There is no footer, so the list has to be known from its header on row 2 and the numbered
    // rows under it.
    return Rows({{0, "版主: SYSOP                    复旦泉                    讨论区 [test]"},
                 {1, " 离开[←,e] 选择[↑,↓] 阅读[→,Rtn] 发文章[Ctrl-P] 砍信[d] 备忘录[TAB] 求助[h]"},
                 {2, "  编号   刊 登 者     日  期  标  题                    在线:1    [一般模式]"},
                 {3, "     1   SYSOP        Jan  2  ○ 站规"},
                 {4, ">    2   guest        Jan  2  ○ 测试"},
                 {5, "     3   guest        Jan  2  Re: 测试"}});
}

std::vector<std::string> FirebirdBoardList()
{
    return Rows({{0, "[讨论区列表] [分类]                 复旦泉"},
                 {1, " 主选单[←,e] 阅读[→,Rtn] 选择[↑,↓] 列出[y] 排序[s] 搜寻[/] 切换[c] 求助[h]"},
                 {2, "  编号 未 讨论区名称        V  类别  中  文  叙  述         S 版  主        在线  "},
                 {3, ">    1 ◆ sysop                 [站务] ○ 站长工作室              SYSOP       1"},
                 {4, "     2 ◇ test                  [测试] ○ 测试区"}});
}

struct KindCase {
    const char *name;
    std::vector<std::string> lines;
    // Where the terminal's cursor stands, counted from 0; a marked list may be selected elsewhere.
    int cursorRow;
    ScreenKind kind;
};

TEST(BoardScreen, KindsOfBothFamiliesAndOtherWhenUnsure)
{
    // The near misses each keep one sign of a real screen and lack the rest: a list header without
    // numbered rows, bracketed letters without a selected item, or a percent without the reader's
    // wording. In "1/02" the 1 must not be read as an item's number, or a date would make a list.
    const std::vector<KindCase> cases = {
        {"maple menu", MapleMenu(), 13, ScreenKind::Menu},
        {"maple board list", MapleBoardList(), 3, ScreenKind::BoardList},
        {"maple article list", MapleArticleList(), 5, ScreenKind::ArticleList},
        {"maple reader", Rows({{0, " 作者  guest (客人)                                          看板  Test"},
                               {23, "  瀏覽 第 1/2 頁 ( 50%)  目前顯示: 第 01~22 行                (h)按鍵說明 ←[q]離開 "}}),
         23, ScreenKind::Reader},
        {"maple editor", Rows({{0, "標題: 測試"}, {23, " 編輯文章  (^Z/F1)說明 (^P/^G)插入符號/範本 (^X/^Q)離開║插入│aipr║  1:  1"}}),
         0, ScreenKind::Editor},
        {"firebird menu", FirebirdMenu(), 11, ScreenKind::Menu},
        {"firebird board list", FirebirdBoardList(), 3, ScreenKind::BoardList},
        {"firebird post list", FirebirdPostList(), 4, ScreenKind::ArticleList},
        {"firebird reader", Rows({{0, "发信人: guest (客人), 信区: test"},
                                  {23, "下面还有喔(42%) 第(1-22)行 | l 上篇 | b e 开头末尾 | g 跳转 | h 帮助"}}),
         23, ScreenKind::Reader},
        {"firebird end of article", Rows({{0, "发信人: guest (客人), 信区: test"},
                                          {23, "[阅读文章]  回信 R │ 结束 Q,← │下一封 ↓,Enter│上一封 ↑,U │ ^R 回给作者"}}),
         23, ScreenKind::Reader},
        {"firebird editor", Rows({{0, "测试"}, {23, "[  ] [10:00] [按Ctrl-Q求救] [1,1]"}}), 0, ScreenKind::Editor},
        // Near misses.
        {"blank", Rows({}), 0, ScreenKind::Other},
        {"a shell prompt", Rows({{0, "$ ls"}, {1, "a.txt  b.txt"}, {2, "$"}}), 2, ScreenKind::Other},
        {"yes/no prompts on one row",
         Rows({{5, "  (Y)es (N)o (Q)uit (A)ll"}, {6, "  (Y)es (N)o (Q)uit (A)ll"}, {23, "?"}}), 5, ScreenKind::Other},
        {"an article quoting a menu, without a reader footer",
         Rows({{3, "  (A)nnounce"}, {4, "  (B)oards"}, {5, "  (C)lass"}, {23, "  (h)說明"}}), 20, ScreenKind::Other},
        {"a list header with nothing numbered under it",
         Rows({{2, "   編號    日 期 作  者       文  章  標  題"}, {3, "  本板尚無文章"}}), 3, ScreenKind::Other},
        {"dates are not item numbers",
         Rows({{2, "   編號    日 期 作  者       文  章  標  題"}, {3, "   1/02 guest 測試"}}), 3, ScreenKind::Other},
        {"a percent in text is not a reader", Rows({{23, "已完成 (42%)"}}), 23, ScreenKind::Other},
    };
    for (const KindCase &c : cases) {
        BoardScreen b = RecognizeBoardScreen(TextScreen(c.lines, c.cursorRow));
        // Comparing names instead of enum values lets a failure print which kind was found.
        EXPECT_STREQ(KindName(b.kind), KindName(c.kind)) << c.name;
        // An unknown screen must not keep items or a reader position from a half-finished match,
        // since a caller could still act on them.
        if (b.kind == ScreenKind::Other) {
            EXPECT_TRUE(b.items.empty()) << c.name;
            EXPECT_FALSE(b.hasReader) << c.name;
        }
    }
}

TEST(BoardScreen, ListItemsMoveFromTheMarkedRowAndOpenWithEnter)
{
    // The cursor is put on the footer, row 23, while the mark is on row 5, to show which of the
    // two wins.
    BoardScreen b = RecognizeBoardScreen(TextScreen(MapleArticleList(), 23));
    ASSERT_EQ(b.kind, ScreenKind::ArticleList);
    EXPECT_EQ(b.cursorRow, 5); // the mark, not the terminal's cursor
    // The list's area runs from under the header on row 2 to above the footer on row 23, so it
    // also takes in the empty rows after the last item on row 6.
    EXPECT_EQ(b.firstRow, 3);
    EXPECT_EQ(b.lastRow, 22);
    // The checks below index up to items[3], so a wrong count has to end the test here.
    ASSERT_EQ(b.items.size(), 4u);
    EXPECT_EQ(b.items[0].row, 3);
    EXPECT_EQ(b.items[0].col, 6);
    // The label leaves out the item's number and shrinks each run of blanks to one.
    EXPECT_EQ(b.items[0].label, "+ 1/02 SYSOP □ [公告] 本板板規");
    // The keys walk from the selected row: row 3 is 5 - 3 = 2 above it, hence two Ups and then
    // Enter.
    EXPECT_EQ(b.items[0].keys, kUp + kUp + kEnter);
    // This item is on the selected row itself, so no move comes before Enter.
    EXPECT_EQ(b.items[2].keys, kEnter);
    EXPECT_EQ(b.items[3].row, 6); // the star of a post kept at the bottom stands for its number
    EXPECT_EQ(b.items[3].keys, kDown + kEnter);
    // The result is compared by address: it points into b.items, so it must not be used after b is
    // assigned again below.
    EXPECT_EQ(b.ItemAt(4, 20), &b.items[1]);
    EXPECT_EQ(b.ItemAt(4, 2), nullptr);   // the mark's columns
    EXPECT_EQ(b.ItemAt(4, 79), nullptr);  // past the row's text
    EXPECT_EQ(b.ItemAt(23, 10), nullptr); // the footer

    // Without a mark the terminal's cursor tells the selected row; without either, no keys.
    std::vector<std::string> unmarked = FirebirdPostList();
    // Indexing is by byte, which works because the Firebird mark is a single ASCII character at
    // the start of the row; a mark of several bytes would be left half overwritten.
    unmarked[4][0] = ' ';
    b = RecognizeBoardScreen(TextScreen(unmarked, 5, 0));
    ASSERT_EQ(b.kind, ScreenKind::ArticleList);
    EXPECT_EQ(b.cursorRow, 5);
    // Counted from the cursor on row 5 this time, which again gives two Ups to row 3.
    EXPECT_EQ(b.items[0].keys, kUp + kUp + kEnter);
    // With the cursor on row 23 there is no row to count moves from, so the whole list is refused
    // instead of being given keys that could open the wrong item.
    EXPECT_EQ(RecognizeBoardScreen(TextScreen(unmarked, 23, 0)).kind, ScreenKind::Other);
}

TEST(BoardScreen, MenuItemsOpenWithTheirHotKey)
{
    // Both tuples must deduce to the same type, or the braced list would not compile; the label
    // doubles as the name of the failing case.
    for (auto [lines, cursor, firstKey, firstLabel] :
         {std::tuple{MapleMenu(), 13, "A\r", "(A)nnounce 【 精華公佈欄 】"},
          std::tuple{FirebirdMenu(), 11, "E\r", "E) 分类讨论区"}}) {
        BoardScreen b = RecognizeBoardScreen(TextScreen(lines, cursor));
        ASSERT_EQ(b.kind, ScreenKind::Menu) << firstLabel;
        EXPECT_EQ(b.cursorRow, cursor);
        ASSERT_EQ(b.items.size(), 5u);
        // An unselected item is reached by its letter and not by arrows, so its distance from the
        // mark does not matter.
        EXPECT_EQ(b.items[0].keys, firstKey);
        // A menu's label keeps its hot key, unlike a list's, which drops the number.
        EXPECT_EQ(b.items[0].label, firstLabel);
        EXPECT_EQ(b.items[1].keys, kEnter); // the selected item opens with Enter alone
        // A menu's area ends at its last item, where a list's goes on down to the footer.
        EXPECT_EQ(b.firstRow, b.items.front().row);
        EXPECT_EQ(b.lastRow, b.items.back().row);
    }
    // No mark: the terminal's cursor on an item's row selects it; elsewhere the menu is unsure.
    std::vector<std::string> lines = FirebirdMenu();
    // Only blanks come before the mark, so byte 19 is also column 19.
    lines[11][19] = ' ';
    // Row 12 holds "A)", one below the row whose mark was removed, so the answer can only come
    // from the cursor.
    EXPECT_EQ(RecognizeBoardScreen(TextScreen(lines, 12, 21)).cursorRow, 12);
    // Row 3 is blank, so neither a mark nor the cursor names an item.
    EXPECT_EQ(RecognizeBoardScreen(TextScreen(lines, 3, 0)).kind, ScreenKind::Other);
    // A prompt over a marked menu has the terminal's cursor: the menu is not the screen's now.
    std::vector<std::string> prompted = MapleMenu();
    prompted[1] = "請輸入看板名稱(按空白鍵自動搜尋): SYSOP";
    // The prompt's text alone changes nothing while the cursor stays on the marked row 13.
    EXPECT_EQ(RecognizeBoardScreen(TextScreen(prompted, 13)).kind, ScreenKind::Menu);
    // Now the cursor is on the prompt. A marked list accepts a cursor elsewhere, as tested above,
    // but a marked menu does not.
    EXPECT_EQ(RecognizeBoardScreen(TextScreen(prompted, 1, 38)).kind, ScreenKind::Other);
}

TEST(BoardScreen, ReaderPositionFromTheFooter)
{
    struct Case {
        const char *footer;
        // The first and last line shown, or -1 for both when the footer gives no range that
        // counts.
        int percent, from, to;
    };
    // "01~22" has to read as 1 and 22, and the page numbers in "1/2" must not be taken for lines.
    // The footer that shows a column range, "2~80", expects -1 even though a line range follows
    // it.
    for (const Case &c : std::vector<Case>{
             {"  瀏覽 第 1/2 頁 ( 50%)  目前顯示: 第 01~22 行   (h)按鍵說明 ←[q]離開 ", 50, 1, 22},
             {"  瀏覽 第 3/3 頁 (100%)  目前顯示: 第 45~63 行   (h)按鍵說明 ←[q]離開 ", 100, 45, 63},
             {"  瀏覽 第 2 頁 ( 7%)  目前顯示: 第 23~44 行", 7, 23, 44},
             {"  瀏覽 P.2(40%)    (h)求助  →↓[PgUp][PgDn][Home][End]游標移動  ←[q]結束", 40, -1, -1},
             {"  瀏覽 第 1/2 頁 ( 50%)  顯示範圍: 2~80 欄位, 01~22 行", 50, -1, -1},
             {"下面还有喔(42%) 第(1-22)行 | l 上篇 | b e 开头末尾 | g 跳转 | h 帮助", 42, 1, 22},
             {"下面还有喔(99%) 第(100-121)行 |", 99, 100, 121},
         }) {
        BoardScreen b = RecognizeBoardScreen(TextScreen(Rows({{23, c.footer}}), 23));
        ASSERT_EQ(b.kind, ScreenKind::Reader) << c.footer;
        // The position is read only after the kind and this flag hold, so a failed match cannot
        // pass on leftover numbers.
        ASSERT_TRUE(b.hasReader);
        EXPECT_EQ(b.reader.percent, c.percent) << c.footer;
        EXPECT_EQ(b.reader.lineFrom, c.from) << c.footer;
        EXPECT_EQ(b.reader.lineTo, c.to) << c.footer;
        EXPECT_TRUE(b.items.empty());
    }
    // A percent over 100 is no reader's.
    EXPECT_EQ(RecognizeBoardScreen(TextScreen(Rows({{23, "  瀏覽 第 1/2 頁 (250%)"}}), 23)).kind, ScreenKind::Other);
}

TEST(BoardScreen, ShortOrNarrowScreensAreSafe)
{
    // Rows cut at any width, a screen of a few rows, a footer wider than the row: no reads
    // outside the row and a sound answer.
    for (int cols : {1, 2, 5, 13, 40, 80}) {
        for (auto lines : {MapleArticleList(), FirebirdMenu(), MapleMenu()}) {
            // No kind is expected here, because a cut screen may or may not still be recognised;
            // only the bounds of whatever items are found matter.
            BoardScreen b = RecognizeBoardScreen(TextScreen(lines, 5, 0, 24, cols));
            for (const BoardItem &item : b.items) {
                // An item has to start inside the row, while its end may equal the width: for 40
                // columns, col is at most 39 and endCol at most 40.
                EXPECT_LT(item.col, cols);
                EXPECT_LE(item.endCol, cols);
            }
        }
    }
    // Three rows hold just the title, the help line and the list's header, with no numbered row
    // left under it.
    EXPECT_EQ(RecognizeBoardScreen(TextScreen(MapleArticleList(), 0, 0, 3, 80)).kind, ScreenKind::Other);
    // With no rows at all, even looking at the first or last row would be out of range.
    EXPECT_EQ(RecognizeBoardScreen(ScreenRows{}).kind, ScreenKind::Other);
}

} // namespace
