// The view as a real widget (offscreen): keys, mouse, commands, blinking, painting.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QInputMethod>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/CodePage.h"
#include "conn/TelnetConn.h"
#include "formats/AppConfig.h"
#include "formats/SiteFile.h"
#include "support/TempDir.h"
#include "platform/CommandIds.h"
#include "platform/Transport.h"
#include "view/BbsView.h"
#include "view/ViewHost.h"

namespace vetra {
namespace {

KeyMapEntry Entry(uint16_t vk, std::string_view bytes, uint8_t flags = 0)
{
    KeyMapEntry e;
    e.vk = vk;
    e.flags = flags;
    e.setBytes(bytes);
    return e;
}

struct RecordingHost : ViewHost {
    std::vector<uint16_t> commands;
    std::vector<std::string> opened;
    void RunCommand(uint16_t command) override { commands.push_back(command); }
    void OpenAddress(const std::string &address) override { opened.push_back("addr:" + address); }
    void OpenWebTab(const std::string &url, bool) override { opened.push_back("web:" + url); }
    bool SystemOpen(const std::string &target, const std::string &, bool) override
    {
        opened.push_back("sys:" + target);
        return true;
    }
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.fontFollowsWindow = false;
        config.termFont.height = -16;
        conn.settings = SiteSettings{};
        conn.state = kStateConnected;
        conn.InitScreen(false);
        conn.rawSink = [this](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
        map.entries = {Entry(vk::kLeft, "\x1b[D"), Entry(vk::kRight, "\x1b[C"), Entry(vk::kBack, "\b"),
                       Entry(vk::kReturn, "\r"), Entry(vk::kDelete, "\x1b[3~"), Entry(vk::kF5, "\x1b[15~")};
        conn.keyMap = &map;
        view = std::make_unique<BbsView>(config);
        view->setHost(&host);
        view->resize(800, 600);
        view->SetConnection(&conn);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        conn.keyMap = nullptr; // the map is the test's own, not a loaded one
    }

    TermLine &Row(int k) { return *conn.screen.line(conn.screen.viewTop + k); }
    void Put(int k, int col, std::string_view bytes, uint8_t attr = kDefaultAttr)
    {
        for (size_t i = 0; i < bytes.size(); ++i) Row(k).setCell(col + int(i), uint8_t(bytes[i]), attr);
    }
    QPoint CellCentre(int col, int row) const
    {
        const ViewGeometry &g = view->geometry();
        return {g.originX + col * g.cellWidth + g.cellWidth / 2, g.originY + row * g.cellHeight + g.cellHeight / 2};
    }
    // Through the window system, as the platform delivers them.
    void Mouse(QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (type == QEvent::MouseButtonPress) QTest::mousePress(view.get(), Qt::LeftButton, mods, pos);
        else if (type == QEvent::MouseButtonRelease) QTest::mouseRelease(view.get(), Qt::LeftButton, mods, pos);
        else QTest::mouseMove(view.get(), pos);
    }

    AppConfig config;
    TelnetConn conn;
    KeyMap map;
    RecordingHost host;
    std::string sent;
    std::unique_ptr<BbsView> view;
};

TEST_F(ViewTest, DoubleByteArrowAndEditingKeysStepWholeCharacters)
{
    Put(0, 0, "\xD6\xD0\xCE\xC4" "ab"); // "中文ab"
    struct Case {
        int key;
        int cursorX;
        bool dbcs;
        std::string expected;
    } cases[] = {
        {Qt::Key_Left, 2, true, "\x1b[D\x1b[D"},  // right after a Chinese character
        {Qt::Key_Left, 2, false, "\x1b[D"},       // the option off
        {Qt::Key_Left, 5, true, "\x1b[D"},        // after an ASCII letter
        {Qt::Key_Left, 1, true, "\x1b[D"},        // column 1: x - 2 does not exist
        {Qt::Key_Right, 0, true, "\x1b[C\x1b[C"}, // on the first half
        {Qt::Key_Right, 4, true, "\x1b[C"},
        {Qt::Key_Backspace, 4, true, "\b\b"},
        {Qt::Key_Backspace, 1, true, "\b"},
        {Qt::Key_Backspace, 0, true, "\b"},
        {Qt::Key_Delete, 2, true, "\x1b[3~\x1b[3~"},
        {Qt::Key_Delete, 4, true, "\x1b[3~"},
    };
    for (const Case &c : cases) {
        conn.settings.dbcsArrows = conn.settings.dbcsBackspace = conn.settings.dbcsDelete = c.dbcs;
        conn.screen.cursorX = c.cursorX;
        conn.screen.cursorY = conn.screen.viewTop;
        sent.clear();
        QTest::keyClick(view.get(), Qt::Key(c.key));
        EXPECT_EQ(sent, c.expected) << "key " << std::hex << c.key << " at " << std::dec << c.cursorX;
    }
}

TEST_F(ViewTest, LearnedDoubleByteStepDecidesHowOftenTheKeysGo)
{
    Put(0, 0, "\xD6\xD0\xCE\xC4" "ab"); // "中文ab"
    const int32_t byChar = SiteExtras::kDbcsStepByCharacter, byByte = SiteExtras::kDbcsStepByByte;
    struct Case {
        int key;
        int cursorX;
        int32_t step;
        std::string expected;
    } cases[] = {
        {Qt::Key_Left, 2, byChar, "\x1b[D"},
        {Qt::Key_Right, 0, byChar, "\x1b[C"},
        {Qt::Key_Backspace, 4, byChar, "\b"},
        {Qt::Key_Delete, 2, byChar, "\x1b[3~"}, // Delete follows what the others learned
        {Qt::Key_Left, 2, byByte, "\x1b[D\x1b[D"},
        {Qt::Key_Backspace, 4, byByte, "\b\b"},
        {Qt::Key_Delete, 2, byByte, "\x1b[3~\x1b[3~"},
    };
    for (const Case &c : cases) {
        conn.settings.extras.dbcsStep = c.step;
        conn.screen.cursorX = c.cursorX;
        conn.screen.cursorY = conn.screen.viewTop;
        sent.clear();
        QTest::keyClick(view.get(), Qt::Key(c.key));
        EXPECT_EQ(sent, c.expected) << "key " << std::hex << c.key << " step " << std::dec << c.step;
    }
}

TEST_F(ViewTest, MappedKeyNeverAlsoSendsItsCharacter)
{
    map.entries.push_back(Entry('A', "mapped", kKeyCtrl));
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        std::string expected;
    } cases[] = {
        {Qt::Key_A, Qt::ControlModifier, "mapped"}, // Ctrl+A is in the map: not also ^A
        {Qt::Key_B, Qt::ControlModifier, "\x02"},   // not in the map: its character
        {Qt::Key_Return, Qt::NoModifier, "\r"},
        {Qt::Key_X, Qt::NoModifier, "x"},
        {Qt::Key_F5, Qt::NoModifier, "\x1b[15~"},
        {Qt::Key_X, Qt::AltModifier, ""},           // Alt makes no character
        // What the Windows keyboard makes of keys the map leaves alone.
        {Qt::Key_Backtab, Qt::ShiftModifier, "\t"},
        {Qt::Key_Return, Qt::ControlModifier, "\n"},
        {Qt::Key_Backspace, Qt::ControlModifier, "\x7f"},
        {Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier, std::string(1, '\0')},
        {Qt::Key_AsciiCircum, Qt::ControlModifier | Qt::ShiftModifier, "\x1e"},
        {Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, "\x1f"},
        {Qt::Key_BracketLeft, Qt::ControlModifier, "\x1b"},
    };
    for (const Case &c : cases) {
        sent.clear();
        QTest::keyClick(view.get(), Qt::Key(c.key), c.mods);
        EXPECT_EQ(sent, c.expected) << std::hex << c.key;
    }
}

TEST_F(ViewTest, CharactersAndInputMethodTextBecomeCodePageBytes)
{
    QTest::keyClick(view.get(), Qt::Key_H);
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("中")); // a character without a key
    QApplication::sendEvent(view.get(), &wide);
    EXPECT_EQ(sent, "h\xD6\xD0");
    sent.clear();
    QInputMethodEvent ime;
    ime.setCommitString(QString::fromUtf8("文a"));
    QApplication::sendEvent(view.get(), &ime);
    EXPECT_EQ(sent, "\xCE\xC4" "a");
}

// Typed keys, input-method text and pastes go out in the tab's code page; what it lacks goes
// as its "□", and no byte 0xFF is ever sent as text.
TEST_F(ViewTest, InputIsEncodedInTheTabsCodePage)
{
    struct Case {
        SiteCodePage page;
        const char *typed; // one key event's text, then the same as input-method text
        std::string sent;
    } cases[] = {
        {SiteCodePage::Big5, "😀", "\xA1\xBC"},
        {SiteCodePage::Big5, "站ぁ堃a", "\xAF\xB8\xC6\xE7\x95\x4A" "a"},
        {SiteCodePage::Gb, "😀", "\xA1\xF5"},
        {SiteCodePage::Gb, "站", "\xD5\xBE"},
        {SiteCodePage::Utf8Big5, "站😀", "站□"}, // UTF-8 sites: in UTF-8, what the screen form can show
        {SiteCodePage::Utf8Gb, "ぁ", "\xE3\x81\x81"},
    };
    for (const Case &c : cases) {
        conn.settings.extras.codePage = c.page;
        sent.clear();
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(c.typed));
        QApplication::sendEvent(view.get(), &key);
        EXPECT_EQ(sent, c.sent) << c.typed;
        sent.clear();
        QInputMethodEvent ime;
        ime.setCommitString(QString::fromUtf8(c.typed));
        QApplication::sendEvent(view.get(), &ime);
        EXPECT_EQ(sent, c.sent) << c.typed;
        sent.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.typed));
        view->handleCommand(kCmdPaste);
        EXPECT_EQ(sent, c.sent) << "pasted " << c.typed;
    }
    // Every character of the basic plane, typed into a Big5 tab: never a 0xFF byte.
    conn.settings.extras.codePage = SiteCodePage::Big5;
    sent.clear();
    QString all;
    for (char16_t ch = 0x80; ch < 0xD800; ch += 7) all += QChar(ch);
    QInputMethodEvent ime;
    ime.setCommitString(all);
    QApplication::sendEvent(view.get(), &ime);
    EXPECT_EQ(sent.size(), size_t(2 * all.size()));
    EXPECT_EQ(sent.find('\xFF'), std::string::npos);
}

// Copying from a Big5 tab gives its own characters, plain and with colours, and the primary
// selection too.
TEST_F(ViewTest, CopyDecodesTheTabsForm)
{
    conn.settings.extras.codePage = SiteCodePage::Big5;
    Put(0, 0, "\xAF\xB8\xAA\xF8\xB4\xFA\xB8\xD5 \xA1\x45");
    Put(0, 6, "\xB8\xD5", 0x01); // 試 in red
    conn.selStart = {0, conn.screen.viewTop};
    conn.selEnd = {11, conn.screen.viewTop};
    ASSERT_TRUE(view->handleCommand(kCmdCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("站長測試 ‧"));
    conn.selStart = {0, conn.screen.viewTop};
    conn.selEnd = {11, conn.screen.viewTop};
    ASSERT_TRUE(view->handleCommand(kCmdCopyWithColours));
    const QString coloured = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(coloured.contains(QString::fromUtf8("站長測"))) << coloured.toStdString();
    EXPECT_TRUE(coloured.contains(QString::fromUtf8("試"))) << coloured.toStdString();
    EXPECT_FALSE(coloured.contains(QChar(0xFFFD))) << coloured.toStdString();
}

TEST_F(ViewTest, EnterReconnectsAClosedTabAndSendsNothing)
{
    conn.state = kStateClosed;
    Put(0, 0, "old");
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(sent, "");
    // Without a network here the new attempt fails at once and says so on the first row.
    const TermLine &first = *conn.screen.line(conn.screen.screenTop);
    const std::string failed = Utf8ToGbk("连线失败!  ");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(first.chars()), failed.size()), failed);

    config.enterReconnects = false;
    conn.state = kStateClosed;
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(sent, "\r");
}

// A held Return once answered a refused host-key question and started the next attempt a dozen
// times a second: neither a repeat nor a tab refused here starts one; the command still does.
TEST_F(ViewTest, EnterNeverRetriesARefusalOrRepeats)
{
    const struct {
        const char *what;
        bool refused, repeat, reconnects;
    } cases[] = {
        {"a closed tab", false, false, true},
        {"a held key's repeat", false, true, false},
        {"a host key refused here", true, false, false},
        {"a repeat after a refusal", true, true, false},
    };
    for (const auto &c : cases) {
        conn.state = kStateClosed;
        if (c.refused) conn.OnSocketConnected(kErrRefusedHere);
        ASSERT_EQ(conn.refusedHere(), c.refused) << c.what;
        Put(2, 0, "old");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", c.repeat);
        QApplication::sendEvent(view.get(), &press);
        // a new attempt starts on a cleared screen
        EXPECT_EQ(Row(2).chars()[0] != 'o', c.reconnects) << c.what;
        EXPECT_EQ(sent, "") << c.what;
    }
    conn.OnSocketConnected(kErrRefusedHere);
    conn.Reconnect();
    EXPECT_FALSE(conn.refusedHere());
}

TEST_F(ViewTest, EnterWithoutTabReopensTheLastConnection)
{
    view->SetConnection(nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(host.commands, std::vector<uint16_t>{kCmdHistoryFirst});
    EXPECT_EQ(sent, "");
}

TEST_F(ViewTest, DragSelectsStreamOrWithShiftABlock)
{
    for (bool shift : {false, true}) {
        const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
        Mouse(QEvent::MouseButtonPress, CellCentre(10, 2) - QPoint(view->geometry().cellWidth / 2 - 1, 0), mods);
        Mouse(QEvent::MouseMove, CellCentre(20, 5) + QPoint(view->geometry().cellWidth / 2 - 1, 0), mods);
        Mouse(QEvent::MouseButtonRelease, CellCentre(20, 5), mods);
        EXPECT_EQ(conn.selBlock, shift);
        const int top = conn.screen.viewTop;
        EXPECT_EQ(conn.selStart, (SelPoint{10, top + 2}));
        EXPECT_EQ(conn.selEnd, (SelPoint{21, top + 5}));
    }
    // A fresh press clears it.
    Mouse(QEvent::MouseButtonPress, CellCentre(3, 3));
    EXPECT_EQ(conn.selStart, conn.selEnd);
    Mouse(QEvent::MouseButtonRelease, CellCentre(3, 3));
}

TEST_F(ViewTest, ClickOnRightHalfOfChineseSnapsPastIt)
{
    Put(1, 6, "\xD6\xD0");
    struct Case {
        int col;
        bool dbcsMouse;
        int expected;
    } cases[] = {{6, true, 6}, {7, true, 8}, {7, false, 7}};
    for (const Case &c : cases) {
        conn.settings.dbcsMouse = c.dbcsMouse;
        // Left part of the cell: without the wide-character rule this stays at the cell's left.
        const QPoint p = CellCentre(c.col, 1) - QPoint(view->geometry().cellWidth / 2 - 1, 0);
        Mouse(QEvent::MouseButtonPress, p);
        EXPECT_EQ(conn.selStart.col, c.expected) << c.col;
        Mouse(QEvent::MouseButtonRelease, p);
    }
}

TEST_F(ViewTest, DraggingBelowTheTextKeepsScrolling)
{
    view->ScrollTo(0);
    ASSERT_EQ(conn.screen.viewTop, 0);
    Mouse(QEvent::MouseButtonPress, CellCentre(0, 0));
    Mouse(QEvent::MouseMove, QPoint(20, view->height() - 1));
    const int afterMove = conn.screen.viewTop;
    QElapsedTimer clock;
    clock.start();
    while (conn.screen.viewTop < afterMove + 3 && clock.elapsed() < 5000) QTest::qWait(20);
    EXPECT_GE(conn.screen.viewTop, afterMove + 3) << "the drag timer scrolls while the pointer rests";
    Mouse(QEvent::MouseButtonRelease, QPoint(20, view->height() - 1));
    const int released = conn.screen.viewTop;
    QTest::qWait(250);
    EXPECT_EQ(conn.screen.viewTop, released) << "and stops with the button";
    EXPECT_EQ(conn.selEnd.line, released + conn.screen.rows - 1);
}

TEST_F(ViewTest, ClickOnLinkOpensItAndDragFromItDoesNot)
{
    Put(3, 0, "go http://bbs.example.org");
    Row(3).hasLink = 1;
    Mouse(QEvent::MouseButtonPress, CellCentre(8, 3));
    Mouse(QEvent::MouseButtonRelease, CellCentre(8, 3));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_NE(host.opened[0].find("http://bbs.example.org"), std::string::npos);
    Mouse(QEvent::MouseButtonPress, CellCentre(8, 3));
    Mouse(QEvent::MouseMove, CellCentre(14, 3));
    Mouse(QEvent::MouseButtonRelease, CellCentre(14, 3));
    EXPECT_EQ(host.opened.size(), 1u);
}

TEST_F(ViewTest, CopyAndColouredPaste)
{
    Put(0, 0, "\xD6\xD0\xCE\xC4 text   ");
    conn.selStart = {0, conn.screen.viewTop};
    conn.selEnd = {12, conn.screen.viewTop};
    ASSERT_TRUE(view->handleCommand(kCmdCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("中文 text"));
    EXPECT_EQ(conn.selStart, conn.selEnd) << "autoDeselect";

    conn.settings.escReplacement = "\x15";
    conn.settings.pasteWrapColumns = 10;
    sent.clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("aaaa bbbb cccc dddd"));
    view->handleCommand(kCmdPaste);
    EXPECT_NE(sent.find('\r'), std::string::npos) << "plain text is wrapped: " << sent;
    const char *coloured[] = {"\x1b[1;31mred red red red red\x1b[m", "\x1b[44m  \x1b[m long line without colour codes"};
    for (const char *clip : coloured) {
        sent.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(clip));
        view->handleCommand(kCmdPaste);
        std::string expected = clip;
        for (size_t i = expected.find('\x1b'); i != std::string::npos; i = expected.find('\x1b', i)) expected[i] = '\x15';
        EXPECT_EQ(sent, expected) << "coloured text is never wrapped";
        EXPECT_TRUE(conn.settings.pasteWrap) << "wrapping comes back after a coloured paste";
    }
}

TEST_F(ViewTest, CursorCommandsAndSelectAll)
{
    view->handleCommand(kCmdCursorLeft);
    view->handleCommand(kCmdCursorRight);
    view->handleCommand(kCmdBackspace);
    EXPECT_EQ(sent, "\x1b[D\x1b[C\b");
    view->handleCommand(kCmdSelectAll);
    EXPECT_EQ(conn.selStart, (SelPoint{0, 0}));
    EXPECT_EQ(conn.selEnd, (SelPoint{80, conn.screen.lineCount - 1}));
    view->handleCommand(kCmdSelectScreen);
    EXPECT_EQ(conn.selStart, (SelPoint{0, conn.screen.viewTop}));
    EXPECT_EQ(conn.selEnd, (SelPoint{80, conn.screen.viewTop + 23}));
}

TEST_F(ViewTest, OpenSelectionAsAddressDropsSpacesAndLineEnds)
{
    Put(0, 70, "bbs.exa");
    Put(1, 0, "mple.org");
    conn.selStart = {70, conn.screen.viewTop};
    conn.selEnd = {8, conn.screen.viewTop + 1};
    view->handleCommand(kCmdOpenSelectionAsAddress);
    EXPECT_EQ(host.opened, std::vector<std::string>{"addr:bbs.example.org"});
    EXPECT_EQ(conn.selStart, conn.selEnd);
}

// The blink cycle on the widget: hidden, shown, and frozen visible by a selection.
TEST_F(ViewTest, BlinkStepTogglesBlinkingTextOnly)
{
    Put(0, 0, "MMMM", 0x80 | 0x0F);
    Put(0, 4, "MMMM", 0x0F);
    auto whiteIn = [&](int col0, int col1) {
        const QImage img = view->grab().toImage();
        const ViewGeometry &g = view->geometry();
        int n = 0;
        for (int y = g.originY; y < g.originY + g.cellHeight; ++y)
            for (int x = g.originX + col0 * g.cellWidth; x < g.originX + col1 * g.cellWidth; ++x)
                n += img.pixelColor(x, y).lightness() > 200;
        return n;
    };
    ASSERT_FALSE(view->blinkOn());
    EXPECT_EQ(whiteIn(0, 4), 0);
    EXPECT_GT(whiteIn(4, 8), 10);
    view->BlinkStep();
    EXPECT_GT(whiteIn(0, 4), 10);
    view->BlinkStep();
    EXPECT_EQ(whiteIn(0, 4), 0);
    conn.selStart = {0, 0};
    conn.selEnd = {3, 0};
    EXPECT_GT(whiteIn(0, 4), 10) << "a selection anywhere keeps blinking text visible";
}

TEST_F(ViewTest, WheelScrollsBackAndDataReturnsToTheLiveScreen)
{
    const int live = conn.screen.viewTop;
    QWheelEvent up(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 360), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &up);
    EXPECT_EQ(conn.screen.viewTop, live - 3);
    EXPECT_EQ(view->scrollBar()->value(), live - 3);
    conn.OnReceive(); // bytes arriving for the shown connection
    EXPECT_EQ(conn.screen.viewTop, live);
}

// Touchpads and fine wheels report a notch in small steps; they scroll as a notch does.
TEST_F(ViewTest, WheelStepsSmallerThanANotchAddUp)
{
    const int live = conn.screen.viewTop;
    const struct {
        std::vector<int> steps;
        int moved; // lines towards the start of the buffer
    } cases[] = {{{15, 15, 15, 15, 15, 15, 15, 15}, 1}, {{40, 40, 40, 40, 40, 40}, 2},
                 {{60, -60, 60}, 0}, {{119}, 0}, {{120, 240}, 3}};
    for (const auto &c : cases) {
        conn.OnReceive(); // back to the live screen, as new data does
        ASSERT_EQ(conn.screen.viewTop, live);
        for (int step : c.steps) {
            QWheelEvent e(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, step), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view.get(), &e);
        }
        EXPECT_EQ(live - conn.screen.viewTop, c.moved) << c.steps.size() << " steps of " << c.steps[0];
        // Whatever is left over belongs to this turn only.
        QWheelEvent down(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120 * 50),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &down);
    }
}

TEST_F(ViewTest, ScrollBarCommandTogglesTheBarAndTheDefaultAndRecentresTheGrid)
{
    ASSERT_TRUE(view->canHandle(kCmdScrollBar));
    ASSERT_TRUE(view->scrollBar()->isVisible());
    for (bool shown : {false, true}) {
        view->handleCommand(kCmdScrollBar);
        EXPECT_EQ(conn.settings.showScrollBar, shown);
        EXPECT_EQ(config.defaultSite.showScrollBar, shown);
        EXPECT_EQ(view->scrollBar()->isVisible(), shown);
        const ViewGeometry &g = view->geometry();
        EXPECT_EQ(g.originX, (view->clientWidth() - 80 * g.cellWidth) / 2) << "bar shown " << shown;
    }
    view->SetConnection(nullptr);
    view->handleCommand(kCmdScrollBar);
    EXPECT_FALSE(config.defaultSite.showScrollBar);
    EXPECT_TRUE(conn.settings.showScrollBar);
}

// Shift+PgUp / Shift+PgDn: a page of the scroll-back at a time, never past either end.
TEST_F(ViewTest, PageCommandsStepThroughTheScrollBack)
{
    const int live = conn.screen.viewTop, rows = conn.screen.rows;
    ASSERT_EQ(live, 2 * rows) << "the fixture has two pages of scroll-back";
    ASSERT_TRUE(view->canHandle(kCmdPageUp) && view->canHandle(kCmdPageDown));
    const struct {
        uint16_t command;
        int top;
    } steps[] = {{kCmdPageUp, rows}, {kCmdPageUp, 0},        {kCmdPageUp, 0},
                 {kCmdPageDown, rows}, {kCmdPageDown, live}, {kCmdPageDown, live}};
    for (const auto &step : steps) {
        EXPECT_TRUE(view->handleCommand(step.command));
        EXPECT_EQ(conn.screen.viewTop, step.top);
        EXPECT_EQ(view->scrollBar()->value(), step.top);
    }
    EXPECT_TRUE(host.commands.empty()) << "the view's own commands never go to the window";
}

// The four double-byte switches toggle the current connection's flags and store them in its site
// file; the stored auto-replies stay as they were.
TEST_F(ViewTest, DoubleByteSwitchesToggleTheConnectionAndItsSiteFile)
{
    TempDir dir;
    conn.settingsPath = (dir.path() / "site").string();
    const AutoReplyList replies = {{"login:", " guest", 1, 0}};
    ASSERT_TRUE(saveSiteSettings(conn.settingsPath, conn.settings, replies, config.defaultSite, ""));
    const struct {
        uint16_t command;
        bool SiteSettings::*flag;
    } switches[] = {{kCmdDbcsArrows, &SiteSettings::dbcsArrows},
                    {kCmdDbcsMouse, &SiteSettings::dbcsMouse},
                    {kCmdDbcsBackspace, &SiteSettings::dbcsBackspace},
                    {kCmdDbcsDelete, &SiteSettings::dbcsDelete}};
    for (const auto &sw : switches) {
        const bool before = conn.settings.*sw.flag;
        const SiteSettings defaults = config.defaultSite;
        ASSERT_TRUE(view->canHandle(sw.command));
        EXPECT_TRUE(view->handleCommand(sw.command));
        EXPECT_EQ(conn.settings.*sw.flag, !before) << sw.command;
        EXPECT_EQ(config.defaultSite.*sw.flag, defaults.*sw.flag) << "the defaults stay with a connection";
        SiteSettings stored;
        AutoReplyList storedReplies;
        std::string password;
        ASSERT_TRUE(loadSiteSettings(conn.settingsPath, config.defaultSite, stored, storedReplies, {password}));
        EXPECT_EQ(stored.*sw.flag, !before) << sw.command;
        EXPECT_EQ(storedReplies.size(), 1u);
    }
    // Without a connection they are the default site's.
    view->SetConnection(nullptr);
    const bool before = config.defaultSite.dbcsBackspace;
    view->handleCommand(kCmdDbcsBackspace);
    EXPECT_EQ(config.defaultSite.dbcsBackspace, !before);
}

// With 自动复制 and 复制完毕自动取消选定 the selection goes on release, but it is kept: 复制 (包含ANSI彩色)
// copies it, until host data changes the screen under it.
TEST_F(ViewTest, ColouredCopyTakesTheSelectionTheAutomaticCopyLetGo)
{
    config.autoCopy = true;
    config.autoDeselect = true;
    Put(3, 0, "red", 0x01);
    const int half = view->geometry().cellWidth / 2 - 1;
    Mouse(QEvent::MouseButtonPress, CellCentre(0, 3) - QPoint(half, 0));
    Mouse(QEvent::MouseMove, CellCentre(2, 3) + QPoint(half, 0));
    Mouse(QEvent::MouseButtonRelease, CellCentre(2, 3) + QPoint(half, 0));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("red"));
    EXPECT_EQ(conn.selStart, conn.selEnd) << "the automatic copy let the selection go";
    ASSERT_TRUE(conn.keptSelection);

    QGuiApplication::clipboard()->setText("other");
    EXPECT_TRUE(view->handleCommand(kCmdCopyWithColours));
    const QString coloured = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(coloured.contains("red") && coloured.contains(QChar(0x1b))) << coloured.toStdString();
    EXPECT_EQ(conn.selStart, conn.selEnd) << "copying the kept selection selects nothing";

    // Host data: the kept selection is gone (and the command with it, see the command rules).
    const uint8_t data[] = {'x'};
    conn.HostData(data, sizeof data);
    EXPECT_FALSE(conn.keptSelection);
}

TEST_F(ViewTest, CaretOnlyWithFocus)
{
    QWidget other; // another window takes the keyboard
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    other.setFocus();
    QApplication::processEvents();
    if (view->hasFocus()) GTEST_SKIP() << "no focus changes on this platform";
    EXPECT_FALSE(view->caretShown());
    other.hide();
    view->activateWindow();
    view->setFocus();
    QApplication::processEvents();
    if (!view->hasFocus()) GTEST_SKIP() << "no focus on this platform";
    EXPECT_TRUE(view->caretShown());
    EXPECT_EQ(view->caretRect().height(), 2);
    EXPECT_EQ(view->caretRect().width(), view->geometry().cellWidth);
}

// What the window shows after each step equals a fresh paint of the whole view: a caret that moves
// off a row the host did not change (Enter at a prompt) must not stay drawn there.
TEST_F(ViewTest, CaretLeavesNothingBehindWhenItMoves)
{
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    if (!view->hasFocus()) GTEST_SKIP() << "no focus on this platform";
    for (std::string_view step : {"$ ls", "\r\n", "a b\r\n$ ", "\x1b[5;10H", "\x1b[H"}) {
        conn.FeedLocal(reinterpret_cast<const uint8_t *>(step.data()), step.size());
        QTest::qWait(40); // past one frame, so each step is painted on its own
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh) << "after " << testing::PrintToString(std::string(step));
    }
}

// An input method places its candidate window at the caret, so it must hear when the caret moves.
TEST_F(ViewTest, InputMethodHearsTheCaretMove)
{
    view->activateWindow();
    view->setFocus();
    QApplication::processEvents();
    if (!view->hasFocus()) GTEST_SKIP() << "no focus on this platform";
    int notices = 0;
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, view.get(),
                     [&] { ++notices; });
    const QRect before = static_cast<QWidget *>(view.get())->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    conn.screen.cursorX = 10; // the host moved the cursor
    conn.screen.cursorY = conn.screen.screenTop + 5;
    view->PlaceCaret();
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices > 0; })) << "told with the next paint";
    const QRect after = static_cast<QWidget *>(view.get())->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.x(), view->geometry().originX + 10 * view->geometry().cellWidth);
}

// A resize lays the grid out again and moves the caret with it: one paint of the view, not one
// for the caret's two places at once and another for the whole view; what shows is then the
// fresh picture, the caret at its new place included.
TEST_F(ViewTest, AResizePaintsTheViewOnce)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    config.fontFollowsWindow = true;
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    if (!view->hasFocus()) GTEST_SKIP() << "no focus on this platform";
    conn.screen.cursorX = 30;
    conn.screen.cursorY = conn.screen.screenTop + 12;
    view->PlaceCaret();
    QTest::qWait(40);
    view->installEventFilter(&counter);
    for (const QSize size : {QSize(1000, 760), QSize(700, 520)}) {
        counter.paints = 0;
        const QRect caretBefore = view->caretRect();
        view->resize(size);
        QTest::qWait(40);
        ASSERT_NE(view->caretRect(), caretBefore) << "the caret moves with the grid";
        EXPECT_EQ(counter.paints, 1) << size.width();
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh) << size.width();
    }
}

// Host data is painted as it arrives unless a paint of host data came less than a frame before:
// the caret drawn a moment before (as the window took focus) must not hold the host's screen
// back a frame, and a read that moves the caret and changes rows paints once.
TEST_F(ViewTest, HostDataAfterACaretPaintShowsAtOnceAndABurstWaitsAFrame)
{
    struct PaintCounter : QObject {
        int paints = 0;
        QRegion painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                ++paints;
                painted += static_cast<QPaintEvent *>(e)->region();
            }
            return false;
        }
    } counter;
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    if (!view->hasFocus()) GTEST_SKIP() << "no focus on this platform";
    QTest::qWait(40);
    view->installEventFilter(&counter);
    conn.screen.cursorX = 30;
    conn.screen.cursorY = conn.screen.screenTop + 12;
    view->PlaceCaret(); // the caret moves (focus came) and the host's first screen follows at once
    const ViewGeometry g = view->geometry();
    const auto rowRect = [&](int row) { return QRect(g.originX, g.originY + row * g.cellHeight, 5 * g.cellWidth, g.cellHeight); };
    const auto wholly = [&](int row) { return (QRegion(rowRect(row)) - counter.painted).isEmpty(); };
    QElapsedTimer burst;
    burst.start();
    conn.FeedLocal(reinterpret_cast<const uint8_t *>("\x1b[1;1Hfirst"), 12);
    EXPECT_TRUE(wholly(0)) << "the host's screen waited behind the caret";
    EXPECT_EQ(counter.paints, 1) << "one paint for the caret and the read";
    conn.FeedLocal(reinterpret_cast<const uint8_t *>("\x1b[2;1Hlater"), 12);
    QCoreApplication::processEvents(); // a caret that moved first must not bring the rows early
    if (burst.elapsed() < 16) EXPECT_FALSE(wholly(1)) << "two reads of a burst painted within one frame";
    EXPECT_TRUE(QTest::qWaitFor([&] { return wholly(1); }, 1000)) << "the burst's last screen never showed";
    view->removeEventFilter(&counter);
}

TEST_F(ViewTest, FontFollowingTheWindowStoresItsSize)
{
    config.fontFollowsWindow = true;
    view->resize(800 + view->scrollBar()->sizeHint().width(), 600);
    QApplication::processEvents();
    view->LayoutMetrics();
    EXPECT_EQ(config.termFont.height, 24);
    EXPECT_EQ(config.termFont.width, 10);
    const ViewGeometry &g = view->geometry();
    EXPECT_NEAR(g.cellWidth, 10, 1);
    EXPECT_LE(g.cellHeight, 24);
    EXPECT_EQ(g.originX, (800 - 80 * g.cellWidth) / 2);
}

} // namespace
} // namespace vetra

namespace vetra {
namespace {

TEST_F(ViewTest, NewTerminalSizeMovesTheGridAndOldSelectionStaysInside)
{
    conn.selStart = {70, conn.screen.viewTop};
    conn.selEnd = {80, conn.screen.viewTop + 23};
    conn.screen.Resize(90, 60, 30); // the site's options changed
    const ViewGeometry &g = view->geometry();
    EXPECT_EQ(g.originX, (view->clientWidth() - 60 * g.cellWidth) / 2);
    EXPECT_EQ(g.originY, (view->height() - 30 * g.cellHeight) / 2);
    EXPECT_EQ(view->scrollBar()->maximum(), 60);
    const QImage img = view->grab().toImage(); // paints with ends beyond the new width
    EXPECT_FALSE(img.isNull());
}

} // namespace
} // namespace vetra

namespace vetra {
namespace {

TEST_F(ViewTest, HandOverLinksAndAutoCopyOnRelease)
{
    Put(3, 0, "go http://bbs.example.org");
    Row(3).hasLink = 1;
    Mouse(QEvent::MouseMove, CellCentre(10, 3));
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    Mouse(QEvent::MouseMove, CellCentre(40, 3));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    config.autoCopy = true;
    QGuiApplication::clipboard()->setText("before");
    Mouse(QEvent::MouseButtonPress, CellCentre(0, 3) - QPoint(view->geometry().cellWidth / 2 - 1, 0));
    Mouse(QEvent::MouseMove, CellCentre(1, 3) + QPoint(view->geometry().cellWidth / 2 - 1, 0));
    Mouse(QEvent::MouseButtonRelease, CellCentre(1, 3) + QPoint(view->geometry().cellWidth / 2 - 1, 0));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("go"));
}

TEST_F(ViewTest, SendTextFileOnlyWhenConnected)
{
    const QString path = QDir::temp().filePath(QStringLiteral("vetra-view-send-%1.txt").arg(QCoreApplication::applicationPid()));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("one\r\ntwo");
    }
    view->chooseTextFile = [&] { return path; };
    conn.settings.pasteWrap = false;
    struct Case {
        uint8_t state;
        std::string expected;
    } cases[] = {{kStateConnected, "one\rtwo"}, {kStateClosed, ""}, {kStateResolving, ""}};
    for (const Case &c : cases) {
        conn.state = c.state;
        sent.clear();
        view->handleCommand(kCmdSendTextFile);
        EXPECT_EQ(sent, c.expected) << int(c.state);
    }
    // A file written here ends its lines in LF alone; they still go as separate lines.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("one\ntwo\r\nthree\n");
    }
    conn.state = kStateConnected;
    sent.clear();
    view->handleCommand(kCmdSendTextFile);
    EXPECT_EQ(sent, "one\rtwo\rthree\r");
    QFile::remove(path);
}

} // namespace
} // namespace vetra

namespace vetra {
namespace {

// A host whose popup shares the actions of a main-menu sub-menu, wired as the menu builder wires
// them: the action runs its command itself when triggered and refreshes its state before showing.
struct SharingHost : RecordingHost {
    QMenu source;
    QAction *paste = nullptr;
    BbsView *view = nullptr;
    SharingHost()
    {
        paste = source.addAction(QString::fromUtf8("粘贴 (&P)"));
        paste->setData(int(kCmdPaste));
        // As the frame's dispatch does: the command reaches the view.
        QObject::connect(paste, &QAction::triggered, [this] { view->handleCommand(kCmdPaste); });
        QObject::connect(&source, &QMenu::aboutToShow, [this] {
            paste->setCheckable(true);
            paste->setChecked(true);
        });
    }
    QMenu *PopupTemplate() override { return &source; }
};

// Chooses `pick` (or the last item when null) in the popup the view opens at its centre.
void ChooseInPopup(BbsView &view, QAction *pick, bool *checkedWhenShown = nullptr)
{
    QTimer::singleShot(0, [pick, checkedWhenShown] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QAction *target = pick ? pick : popup->actions().back();
        if (checkedWhenShown) *checkedWhenShown = target->isChecked();
        popup->setActiveAction(target);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    const QPoint at = view.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &event);
}

TEST(ViewPopupTest, SharedMenuChoiceRunsItsCommandOnceAndOwnItemsThroughTheHost)
{
    AppConfig config;
    config.fontFollowsWindow = false;
    TelnetConn conn;
    conn.state = kStateConnected;
    conn.InitScreen(false);
    std::string sent;
    conn.rawSink = [&sent](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
    QApplication::clipboard()->setText("xy");
    SharingHost host;
    BbsView view(config);
    host.view = &view;
    view.setHost(&host);
    view.resize(800, 600);
    view.SetConnection(&conn);
    view.show();

    bool checked = false;
    ChooseInPopup(view, host.paste, &checked);
    EXPECT_EQ(sent, "xy"); // pasted once, not a second time by the view
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(checked); // the state was asked for before the popup showed

    ChooseInPopup(view, nullptr); // the view's own last item
    EXPECT_EQ(sent, "xy");
    EXPECT_EQ(host.commands, std::vector<uint16_t>{kCmdFullScreen});
    view.SetConnection(nullptr);
}

} // namespace
} // namespace vetra

namespace vetra {
namespace {

// A tab opened before the window is first shown (home pages, the last session's tabs) lays out
// the grid as one opened afterwards does: room for the scroll bar, the same cells and margins.
TEST(ViewStartOrder, ATabOpenedBeforeTheWindowShowsGetsTheSameGrid)
{
    struct Grid {
        int cellWidth, cellHeight, originX, originY, barWidth;
    };
    auto start = [](bool connectionFirst, int width) {
        AppConfig config;
        config.fontFollowsWindow = true;
        TelnetConn conn;
        conn.settings.showScrollBar = true;
        conn.state = kStateConnected;
        conn.InitScreen(false);
        QWidget window;
        auto *view = new BbsView(config, &window);
        window.resize(width, 600);
        view->setGeometry(0, 0, width, 600);
        if (connectionFirst) view->SetConnection(&conn);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (!connectionFirst) view->SetConnection(&conn);
        QApplication::processEvents();
        const ViewGeometry &g = view->geometry();
        Grid grid{g.cellWidth, g.cellHeight, g.originX, g.originY, view->scrollBar()->isVisible() ? view->scrollBar()->width() : 0};
        view->SetConnection(nullptr);
        return grid;
    };
    // Widths where the bar's pixels change the fitted cell and where they only move the grid.
    for (int width : {1000, 816, 1926}) {
        SCOPED_TRACE(width);
        const Grid later = start(false, width), first = start(true, width);
        EXPECT_EQ(first.cellWidth, later.cellWidth);
        EXPECT_EQ(first.cellHeight, later.cellHeight);
        EXPECT_EQ(first.originX, later.originX);
        EXPECT_EQ(first.originY, later.originY);
        ASSERT_GT(first.barWidth, 0);
        // The grid stays left of the bar, its margins alike.
        EXPECT_LE(first.originX + 80 * first.cellWidth, width - first.barWidth);
        EXPECT_GE(first.originX, 0);
    }
}

} // namespace
} // namespace vetra
