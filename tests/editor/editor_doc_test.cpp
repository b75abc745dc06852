#include <gtest/gtest.h>

#include <string>

#include "conn/VirtualKey.h"
#include "core/AnsiText.h"
#include "editor/ColourBarModel.h"
#include "editor/EditorDoc.h"

namespace vetra {
namespace {

// An editor document without a tab: 80 columns, 24 rows, 48 lines, insert mode.
struct Doc {
    TelnetConn conn;
    Doc(int cols = 80, int rows = 24)
    {
        conn.state = kStateLocal;
        conn.port.clear();
        conn.url.clear(); // no file yet
        conn.settings.columns = uint16_t(cols);
        conn.settings.rows = uint16_t(rows);
        conn.settings.scrollbackLines = uint16_t(2 * rows);
        conn.InitScreen(true);
    }
    TermScreen &s() { return conn.screen; }
    void Type(const std::string &bytes) { conn.SendRaw(bytes); }
    void Key(uint16_t vk) { ASSERT_TRUE(EditorKeyDown(conn, vk)); }
    std::string Text(int line) const
    {
        const TermLine *l = conn.screen.line(line);
        std::string t(reinterpret_cast<const char *>(l->chars()), size_t(l->textLength()));
        return t;
    }
    CharAttr Attr(int line, int col) const { return conn.screen.line(line)->attrAt(col); }
    void Select(int c0, int l0, int c1, int l1)
    {
        conn.selStart = {c0, l0};
        conn.selEnd = {c1, l1};
    }
};

TEST(EditorFile, LfOnlyLinesGiveTheSamePictureAsCrLf)
{
    Doc crlf, lf, leading;
    LoadIntoEditor(crlf.conn, "\x1b[31mred\x1b[m\r\nplain\r\n\r\nlast");
    LoadIntoEditor(lf.conn, "\x1b[31mred\x1b[m\nplain\n\nlast");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lf.Text(i), crlf.Text(i)) << i;
        EXPECT_EQ(lf.Attr(i, 0), crlf.Attr(i, 0)) << i;
    }
    EXPECT_EQ(lf.Text(3), "last");
    EXPECT_EQ(EditorFileText(lf.conn), EditorFileText(crlf.conn));
    // A file that starts with LF starts with an empty line.
    LoadIntoEditor(leading.conn, "\nx");
    EXPECT_EQ(leading.Text(0), "");
    EXPECT_EQ(leading.Text(1), "x");
    EXPECT_EQ(lf.s().cursorX, 0);
    EXPECT_EQ(lf.s().cursorY, 0);
    EXPECT_EQ(lf.s().viewTop, 0);
}

// Save and Save as alike: the 48-line buffer's blank lines at the end are not written.
TEST(EditorFile, SavesLeaveOutTrailingBlankLines)
{
    Doc d;
    d.Type("one\rtwo\rthree");
    ASSERT_EQ(d.s().lineCount, 48);
    EXPECT_EQ(EditorFileText(d.conn), "\x1b[mone\r\ntwo\r\nthree");
    // An empty document saves as the reset alone.
    Doc empty;
    EXPECT_EQ(EditorFileText(empty.conn), "\x1b[m");
}

TEST(EditorFile, ColoursSurviveSavingAndLoadingIncludingABarAtALineEnd)
{
    Doc d;
    d.Type("\x1b[1;33;44mYellow on blue\x1b[m plain \x1b[41m    \x1b[m\r\x1b[5;32mblink");
    const std::string saved = EditorFileText(d.conn);
    Doc again;
    LoadIntoEditor(again.conn, saved);
    for (int line : {0, 1})
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(again.s().line(line)->charAt(col), d.s().line(line)->charAt(col)) << line << "," << col;
            ASSERT_EQ(again.Attr(line, col), d.Attr(line, col)) << line << "," << col;
        }
    EXPECT_EQ(again.Attr(0, 24), 0x17) << "the red bar of spaces at the end is kept";
    EXPECT_EQ(EditorFileText(again.conn), saved);
}

TEST(EditorFile, ModifiedComparesWithWhatWasLastLoadedOrSaved)
{
    Doc d;
    MarkEditorSaved(d.conn);
    EXPECT_FALSE(EditorModified(d.conn));
    d.Type("x");
    EXPECT_TRUE(EditorModified(d.conn));
    d.Key(vk::kBack);
    EXPECT_FALSE(EditorModified(d.conn)) << "typed and taken back: nothing to save";
    d.Type("y");
    MarkEditorSaved(d.conn);
    EXPECT_FALSE(EditorModified(d.conn));
}

TEST(EditorEdit, BackspaceAtColumnZeroJoinsWhatFitsAndKeepsTheRest)
{
    Doc fits(40);
    fits.Type("abc\r\x1b[31mdef");
    fits.Key(vk::kHome);
    fits.Key(vk::kBack);
    EXPECT_EQ(fits.Text(0), "abcdef");
    EXPECT_EQ(fits.Attr(0, 3), 0x01) << "joined cells keep their colours";
    EXPECT_EQ(fits.Text(1), "");
    EXPECT_EQ(fits.s().cursorY, 0);
    EXPECT_EQ(fits.s().cursorX, 3);

    Doc tight(40);
    tight.Type(std::string(36, 'a') + "\r" + "123456789");
    tight.Key(vk::kHome);
    tight.Key(vk::kBack);
    EXPECT_EQ(tight.Text(0), std::string(36, 'a') + "1234");
    EXPECT_EQ(tight.Text(1), "56789") << "what did not fit stays, moved to the start";
}

TEST(EditorEdit, EnterSplitsALineAndTheRightPartKeepsItsColours)
{
    Doc d;
    d.Type("left\x1b[1;32mRIGHT");
    for (int i = 0; i < 5; ++i) d.Key(vk::kLeft);
    d.Type("\r");
    EXPECT_EQ(d.Text(0), "left");
    EXPECT_EQ(d.Text(1), "RIGHT");
    EXPECT_EQ(d.Attr(1, 0), 0x0A);
    EXPECT_EQ(d.Attr(1, 4), 0x0A);
    EXPECT_EQ(d.s().cursorY, 1);
    EXPECT_EQ(d.s().cursorX, 0);
    // At column 0 a blank line goes above, and the line moves down with the cursor.
    d.Type("\r");
    EXPECT_EQ(d.Text(1), "");
    EXPECT_EQ(d.Text(2), "RIGHT");
    EXPECT_EQ(d.s().cursorY, 2);
}

TEST(EditorEdit, EnterInReplaceModeOnlyMovesDown)
{
    Doc d;
    d.Type("one\rtwo");
    d.Key(vk::kUp);
    d.Key(vk::kInsert);
    ASSERT_FALSE(d.s().insertMode);
    d.Key(vk::kHome);
    d.Type("O\r");
    EXPECT_EQ(d.Text(0), "One");
    EXPECT_EQ(d.Text(1), "two") << "nothing inserted";
    EXPECT_EQ(d.s().cursorY, 1);
    EXPECT_EQ(d.s().cursorX, 0);
    // Past the last line the buffer grows by a screen.
    d.s().cursorY = d.s().lastLine;
    d.Type("\r");
    EXPECT_EQ(d.s().lineCount, 72);
    EXPECT_EQ(d.s().cursorY, 48);
}

TEST(EditorEdit, EnterAtColumnZeroOfTheLastLineGrowsTheBuffer)
{
    Doc d;
    d.s().cursorY = d.s().lastLine;
    d.Type("bottom");
    d.Key(vk::kHome);
    d.Type("\r");
    EXPECT_EQ(d.s().lineCount, 72);
    EXPECT_EQ(d.s().cursorY, 48);
    EXPECT_EQ(d.Text(48), "bottom");
    EXPECT_EQ(d.Text(47), "");
    // Blank lines too: each Enter moves the cursor down.
    d.s().cursorY = d.s().lastLine;
    d.Type("\r");
    EXPECT_EQ(d.s().lineCount, 96);
    EXPECT_EQ(d.s().cursorY, 72);
}

TEST(EditorEdit, AFullBufferNeverLosesALineToASplit)
{
    Doc d(40, 24);
    d.s().Resize(TermScreen::kMaxLines, 40, 24);
    d.s().cursorY = d.s().lastLine;
    d.Type("head tail");
    for (int i = 0; i < 4; ++i) d.Key(vk::kLeft);
    d.Type("\r");
    EXPECT_EQ(d.s().lineCount, TermScreen::kMaxLines);
    EXPECT_EQ(d.Text(d.s().lastLine), "head tail");
}

TEST(EditorEdit, ADoubleByteCharacterAtTheLastColumnWritesOnlyItsFirstByte)
{
    Doc d(40);
    d.Type(std::string(39, '-') + "\xD6\xD0" + "x");
    const TermLine *l = d.s().line(0);
    EXPECT_EQ(l->charAt(39), 0xD6);
    EXPECT_EQ(d.s().cursorX, 40);
    EXPECT_EQ(d.Text(0).size(), 40u) << "the second byte and what follows are dropped";
}

TEST(EditorEdit, KeysOfTheTable)
{
    Doc d(40);
    d.conn.settings.dbcsArrows = true;
    d.conn.settings.dbcsDelete = true;
    d.conn.settings.dbcsBackspace = true;
    d.Type("a\xD6\xD0" "b");
    d.Key(vk::kHome);
    EXPECT_EQ(d.s().cursorX, 0);
    d.Key(vk::kRight);
    d.Key(vk::kRight);
    EXPECT_EQ(d.s().cursorX, 3) << "a Chinese character is stepped over whole";
    d.Key(vk::kLeft);
    EXPECT_EQ(d.s().cursorX, 1);
    d.Key(vk::kDelete);
    EXPECT_EQ(d.Text(0), "ab");
    d.Key(vk::kEnd);
    EXPECT_EQ(d.s().cursorX, 2);
    d.Type("\xD6\xD0");
    d.Key(vk::kBack);
    EXPECT_EQ(d.Text(0), "ab") << "Backspace takes the whole character";
    d.Key(vk::kTab);
    d.Type("|");
    EXPECT_EQ(d.Text(0), "ab        |");
    // Left at column 0 goes to the end of the previous line; Up stops at line 0.
    d.Type("\r");
    d.Key(vk::kLeft);
    EXPECT_EQ(d.s().cursorY, 0);
    EXPECT_EQ(d.s().cursorX, 11);
    d.Key(vk::kUp);
    EXPECT_EQ(d.s().cursorY, 0);
    // Right stops at the boundary after the last column; typing there is ignored.
    for (int i = 0; i < 50; ++i) d.Key(vk::kRight);
    EXPECT_EQ(d.s().cursorX, 40);
    d.Type("zz");
    EXPECT_EQ(d.Text(0), "ab        |");
    EXPECT_FALSE(EditorKeyDown(d.conn, vk::kF5)) << "other keys fall through to typing";
}

TEST(EditorEdit, InsertModeShiftsTheLineAndLosesItsLastCell)
{
    Doc d(40);
    d.Type(std::string(39, '.') + "E");
    d.Key(vk::kHome);
    d.Type(">");
    EXPECT_EQ(d.Text(0), ">" + std::string(39, '.'));
}

TEST(ColourBar, BackgroundRecolouringKeepsForegroundAndBlink)
{
    Doc d;
    d.Type("\x1b[5;1;31mAB\x1b[m\x1b[32mCD");
    d.Select(1, 0, 3, 0);
    ColourBarModel bar;
    bar.barBg = 4;
    bar.Apply(d.conn, BarPart::Background);
    EXPECT_EQ(d.Attr(0, 0), 0x89) << "outside the selection: unchanged";
    EXPECT_EQ(d.Attr(0, 1), 0xC9);
    EXPECT_EQ(d.Attr(0, 2), 0x42);
    EXPECT_EQ(d.Attr(0, 3), 0x02);
    EXPECT_EQ(d.s().curAttr, 0x47) << "new text takes the bar's colours";
    bar.barFg = 14;
    bar.Apply(d.conn, BarPart::Foreground);
    EXPECT_EQ(d.Attr(0, 1), 0xCE);
    bar.barBlink = false;
    bar.Apply(d.conn, BarPart::Blink);
    EXPECT_EQ(d.Attr(0, 1), 0x4E);
    // A terminal tab is left alone.
    Doc host;
    host.conn.state = kStateConnected;
    host.conn.screen.curAttr = 7;
    bar.Apply(host.conn, BarPart::Foreground);
    EXPECT_EQ(host.s().curAttr, 7);
}

TEST(ColourBar, SendCodes)
{
    struct Case {
        int fg, bg;
        bool blink;
        const char *both, *fgOnly, *bgOnly;
    };
    const Case cases[] = {
        {7, 0, false, "[m", "[37m", "[40m"},
        {15, 0, false, "[1;37;40m", "[1;37m", "[40m"},
        {1, 4, false, "[31;44m", "[31m", "[44m"},
        {9, 2, true, "[1;5;31;42m", "[5;1;31m", "[42m"},
    };
    for (const Case &c : cases) {
        ColourBarModel bar{c.fg, c.bg, c.blink};
        EXPECT_EQ(bar.SendBoth(), c.both) << c.fg << "/" << c.bg;
        EXPECT_EQ(bar.SendForegroundOnly(), c.fgOnly);
        EXPECT_EQ(bar.SendBackgroundOnly(), c.bgOnly);
    }
    EXPECT_EQ(ColourBarModel::SendReset(), "[m");
}

TEST(EditorDoc, ClearAndFileNames)
{
    Doc d;
    d.Type("x\r\r\r");
    for (int i = 0; i < 60; ++i) d.Type("\r");
    ASSERT_GT(d.s().lineCount, 48);
    ClearEditor(d.conn);
    EXPECT_EQ(d.s().lineCount, 48);
    EXPECT_EQ(d.s().cursorY, 0);
    EXPECT_EQ(d.s().viewTop, 0);
    EXPECT_EQ(NonBlankLines(d.s()).first, -1);
    EXPECT_EQ(FileNameOf("/home/u/art/cat.ans"), "cat.ans");
    EXPECT_EQ(FileNameOf("C:\\art\\dog.ans"), "dog.ans");
}

} // namespace
} // namespace vetra
