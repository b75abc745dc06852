#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "core/TermScreen.h"
#include "view/Selection.h"
#include "view/ViewClipboard.h"

namespace vetra {
namespace {

void Put(TermScreen &s, int line, int col, const std::string &text, uint8_t attr = kDefaultAttr)
{
    for (size_t i = 0; i < text.size(); ++i) s.line(line)->setCell(col + int(i), uint8_t(text[i]), attr);
}

class SelectionTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Put(s, 1, 0, "first line of text");
        Put(s, 2, 0, "second line here");
        Put(s, 3, 0, "third");
        Put(s, 4, 0, "0123456789abcdefghijKLMNOP");
    }
    TermScreen s;
};

TEST_F(SelectionTextTest, StreamAndBlockTexts)
{
    struct Case {
        SelPoint start, end;
        bool block;
        std::string expected;
    } cases[] = {
        {{6, 1}, {6, 2}, false, "line of text\r\nsecond"},         // rest of line 1, start of line 2
        {{6, 2}, {6, 1}, false, "line of text\r\nsecond"},         // dragged upwards
        {{2, 3}, {20, 3}, false, "ird"},                            // one line, trailing blanks cut
        {{10, 4}, {20, 1}, true, " of text\r\ne here\r\n\r\nabcdefghij"}, // block: pieces of at most 10
        {{20, 4}, {10, 1}, true, " of text\r\ne here\r\n\r\nabcdefghij"}, // up and right: the same
        {{5, 5}, {5, 5}, false, ""},                                // empty
        {{30, 1}, {40, 2}, true, "\r\n"},                           // only spaces: empty pieces
        {{0, 70}, {90, 75}, false, "\r\n\r\n\r\n\r\n\r\n"},                         // ends past the buffer and row
    };
    for (const Case &c : cases)
        EXPECT_EQ(SelectionText(s, c.start, c.end, c.block), c.expected)
            << c.start.col << "," << c.start.line << " - " << c.end.col << "," << c.end.line;
}

TEST_F(SelectionTextTest, NormalFormClampsColumnsOfEndsOutsideTheLine)
{
    const NormalSelection sel = NormaliseSelection({150, 2}, {-5, 1}, false);
    EXPECT_EQ(sel.r0, 1);
    const ColumnRange first = SelectedColumns(sel, 1, 80);
    const ColumnRange last = SelectedColumns(sel, 2, 80);
    EXPECT_EQ(first.begin, 0);
    EXPECT_EQ(first.end, 80);
    EXPECT_EQ(last.begin, 0);
    EXPECT_EQ(last.end, 80);
    EXPECT_EQ(SelectedColumns(sel, 3, 80).end, 0);
}

TEST(SgrPasteTest, DetectsSgrAndReplacesOnlyEscBracket)
{
    struct Case {
        std::string text;
        bool sgr;
        std::string replaced; // with 0x15
    } cases[] = {
        {"\x1b[1;31mred\x1b[m", true, "\x15[1;31mred\x15[m"},
        {"plain text", false, "plain text"},
        {"\x1b[2J clear", false, "\x15[2J clear"},
        {"lone \x1b and \x1b[", false, "lone \x1b and \x15["},
        {"\x1b[12;;5m", true, "\x15[12;;5m"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ContainsSgr(c.text), c.sgr) << c.text;
        EXPECT_EQ(ReplaceSgrEscapes(c.text, "\x15"), c.replaced) << c.text;
        EXPECT_EQ(ReplaceSgrEscapes(c.text, ""), c.text);
    }
}

TEST(ClipboardTest, ChineseRoundTripAndBlockFlagLostToOthers)
{
    const std::string gbk = "\xD6\xD0\xCE\xC4 BBS"; // "中文 BBS"
    ASSERT_TRUE(WriteClipboard(gbk));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("中文 BBS"));
    EXPECT_EQ(ReadClipboard(), gbk);
    EXPECT_FALSE(WriteClipboard("")) << "empty text is refused and the clipboard kept";
    EXPECT_EQ(ReadClipboard(), gbk);

    SetClipboardIsBlock(true);
    ASSERT_TRUE(WriteClipboard("block"));
    EXPECT_TRUE(ClipboardIsBlock()) << "our own copy keeps the flag";
    QGuiApplication::clipboard()->setText(QString::fromUtf8("另一个程序"));
    EXPECT_FALSE(ClipboardIsBlock());
    EXPECT_EQ(ReadClipboard(), "\xC1\xED\xD2\xBB\xB8\xF6\xB3\xCC\xD0\xF2");
}

} // namespace
// Text editors and browsers here put LF-only lines on the clipboard; pasted into a post they must
// still be separate lines.
TEST(ClipboardTest, LineEndsOfOtherProgramsBecomeCrLf)
{
    const struct {
        const char *clipboard;
        const char *read;
    } cases[] = {{"a\nb\n", "a\r\nb\r\n"},
                 {"\n\nx", "\r\n\r\nx"},
                 {"a\r\nb", "a\r\nb"},
                 {"\xE4\xB8\xAD\n\xE6\x96\x87", "\xD6\xD0\r\n\xCE\xC4"}, // 中 LF 文
                 {"a\rb", "a\rb"}};
    for (const auto &c : cases) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        EXPECT_EQ(ReadClipboard(), c.read) << c.clipboard;
    }
}

} // namespace vetra
