// Screens recorded from real boards run here (a Maple board in Big5, a Firebird board in GB),
// kept in tests/ref/board-*: each is replayed into a fresh screen and recognised.
#include <gtest/gtest.h>

#include <iconv.h>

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
    std::ifstream in(std::string(VETRA_SOURCE_DIR) + "/tests/ref/" + name + "/input.bin", std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Big5 as the Taiwanese boards send it; iconv's table is enough for the texts the layouts use.
char32_t DecodeBig5Cell(uint8_t lead, int trail)
{
    if (trail < 0) return lead < 0x80 ? char32_t(lead) : U'\uFFFD';
    static iconv_t cd = iconv_open("UTF-32LE", "CP950");
    char in[2] = {char(lead), char(trail)};
    char32_t out = 0;
    char *src = in, *dst = reinterpret_cast<char *>(&out);
    size_t srcLeft = 2, dstLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) return U'\uFFFD';
    return out;
}

BoardScreen Recognize(const std::string &name, bool big5)
{
    TermScreen screen;
    SeqCollector seq;
    InterpretOptions opts;
    const std::string bytes = ReadCase(name);
    Interpret(screen, seq, opts, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), nullptr);
    return RecognizeBoardScreen(DecodeScreenRows(screen, big5 ? CellDecoder(DecodeBig5Cell) : CellDecoder(DecodeGbCell)));
}

struct Case {
    const char *name;
    bool big5;
    ScreenKind kind;
    int cursorRow;
    size_t items;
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
    };
    for (const Case &c : cases) {
        BoardScreen b = Recognize(c.name, c.big5);
        EXPECT_STREQ(KindName(b.kind), KindName(c.kind)) << c.name;
        EXPECT_EQ(b.cursorRow, c.cursorRow) << c.name;
        ASSERT_EQ(b.items.size(), c.items) << c.name;
        if (c.items == 0) continue;
        EXPECT_EQ(b.items[0].row, c.firstItemRow) << c.name;
        EXPECT_EQ(b.items[0].label.rfind(c.firstLabel, 0), 0u) << c.name << ": " << b.items[0].label;
        // Every item but the selected one moves before it opens; the selected one only opens.
        for (const BoardItem &item : b.items)
            EXPECT_EQ(item.keys == "\r", item.row == b.cursorRow) << c.name << " row " << item.row;
    }
}

TEST(RecordedBoardScreens, ReaderPages)
{
    BoardScreen first = Recognize("board-maple-reader", true);
    EXPECT_EQ(first.reader.page, 1);
    EXPECT_EQ(first.reader.percent, -1); // this pager gives no percent
    EXPECT_EQ(Recognize("board-maple-reader-end", true).reader.page, 30);
}

} // namespace
