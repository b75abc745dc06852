// Mouse browsing in the real view (offscreen): the item under the pointer, clicks, the wheel and
// the back button on board screens, and the plain mouse everywhere else.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "board/BoardScreen.h"
#include "conn/TelnetConn.h"
#include "formats/AppConfig.h"
#include "view/BbsView.h"

namespace vetra {
namespace {

// A GB post list: header on row 2, rows 3-5, the mark on row 4.
const std::string kList = "\x1b[2J\x1b[1;1H\xb0\xe6\xd6\xf7: SYSOP\r\n\r\n"
                          "  \xb1\xe0\xba\xc5   \xbf\xaf \xb5\xc7 \xd5\xdf  \xb1\xea  \xcc\xe2\r\n"
                          "     1   SYSOP  Jan  2  aaaa\r\n"
                          ">    2   guest  Jan  2  bbbb\r\n"
                          "     3   guest  Jan  2  cccc\r\n";
// A reader page: "下面还有喔(42%) 第(1-22)行" on the bottom row.
const std::string kReader = "\x1b[2J\x1b[1;1Hline one\x1b[24;1H\xcf\xc2\xc3\xe6\xbb\xb9\xd3\xd0\xe0\xb8(42%) "
                            "\xb5\xda(1-22)\xd0\xd0 |";

class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.fontFollowsWindow = false;
        config.termFont.height = -16;
        conn.settings = SiteSettings{};
        conn.state = kStateConnected;
        conn.InitScreen(false);
        conn.rawSink = [this](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
        view = std::make_unique<BbsView>(config);
        view->resize(800, 600);
        view->SetConnection(&conn);
        view->show();
    }
    void Host(const std::string &bytes) { conn.HostData(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()); }
    QPoint Cell(int col, int row) const
    {
        const ViewGeometry &g = view->geometry();
        return {g.originX + col * g.cellWidth + g.cellWidth / 2, g.originY + row * g.cellHeight + g.cellHeight / 2};
    }
    void Click(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(view.get(), Qt::LeftButton, mods, pos);
        QTest::mouseRelease(view.get(), Qt::LeftButton, mods, pos);
    }
    void Wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWheelEvent e(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &e);
    }

    AppConfig config;
    TelnetConn conn;
    std::string sent;
    std::unique_ptr<BbsView> view;
};

TEST_F(BoardViewTest, PointerOverAnItemUnderlinesItAndAClickOpensIt)
{
    Host(kList);
    ASSERT_EQ(view->boardScreen().kind, board::ScreenKind::ArticleList);
    QTest::mouseMove(view.get(), Cell(20, 3));
    EXPECT_EQ(view->hoverItem().row, 3);
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(view.get(), Cell(20, 12)); // a row with nothing on it
    EXPECT_EQ(view->hoverItem().row, -1);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    Click(Cell(20, 3));
    EXPECT_EQ(sent, "\x1b[A\r"); // up from the marked row, then open
    sent.clear();
    Click(Cell(20, 5));
    EXPECT_EQ(sent, "\x1b[B\r");
    sent.clear();
    Click(Cell(20, 12)); // no item: nothing
    Click(Cell(0, 12));  // the first two columns: leave
    EXPECT_EQ(sent, "\x1b[D");
}

TEST_F(BoardViewTest, DragSelectsTextAndSendsNothing)
{
    Host(kList);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, Cell(10, 3));
    QTest::mouseMove(view.get(), Cell(20, 3));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, Cell(20, 3));
    EXPECT_EQ(sent, "");
    EXPECT_NE(conn.selStart, conn.selEnd);
}

TEST_F(BoardViewTest, ReaderPagesOnClicksAndTheWheel)
{
    Host(kReader);
    ASSERT_EQ(view->boardScreen().kind, board::ScreenKind::Reader);
    Click(Cell(40, 2));
    Click(Cell(40, 20));
    EXPECT_EQ(sent, "\x1b[5~\x1b[6~");
    sent.clear();
    Wheel(-240); // two notches towards the user: two pages on
    EXPECT_EQ(sent, "\x1b[6~\x1b[6~");
    sent.clear();
    conn.settings.extras.wheelByPage = false;
    Wheel(120);
    EXPECT_EQ(sent, "\x1b[A\x1b[A\x1b[A");
    sent.clear();
    QTest::mousePress(view.get(), Qt::BackButton, Qt::NoModifier, Cell(40, 2));
    EXPECT_EQ(sent, "\x1b[D");
}

TEST_F(BoardViewTest, ShiftWheelOtherScreensAndTheOptionOffScrollBack)
{
    const int live = conn.screen.viewTop;
    Host(kList);
    Wheel(120, Qt::ShiftModifier); // a line a notch, as always
    EXPECT_EQ(sent, "");
    EXPECT_EQ(conn.screen.viewTop, live - 1);
    // Scrolled back, the wheel goes on scrolling and a click only selects.
    Wheel(240);
    EXPECT_EQ(conn.screen.viewTop, live - 3);
    Click(Cell(20, 3));
    EXPECT_EQ(sent, "");
    Wheel(-120 * 50);
    EXPECT_EQ(conn.screen.viewTop, live);

    conn.settings.extras.mouseBrowsing = false;
    Click(Cell(20, 3));
    Wheel(120);
    EXPECT_EQ(sent, "");
    EXPECT_EQ(conn.screen.viewTop, live - 1);
    QTest::mouseMove(view.get(), Cell(20, 3));
    EXPECT_EQ(view->hoverItem().row, -1);

    conn.settings.extras.mouseBrowsing = true;
    Wheel(-120 * 50);
    Host("\x1b[2J\x1b[1;1H$ ls\r\n");
    ASSERT_EQ(view->boardScreen().kind, board::ScreenKind::Other);
    Wheel(120);
    EXPECT_EQ(sent, "");
    EXPECT_EQ(conn.screen.viewTop, live - 1);
}

TEST_F(BoardViewTest, TheUnderlineFollowsTheScreenUnderAStillPointer)
{
    Host(kList);
    QTest::mouseMove(view.get(), Cell(20, 4));
    ASSERT_EQ(view->hoverItem().row, 4);
    Host("\x1b[5;1H \x1b[6;1H>"); // the mark moves down a row: the item stays, its keys change
    EXPECT_EQ(view->hoverItem().row, 4);
    EXPECT_EQ(view->hoverItem().keys, "\x1b[A\r");
    Host(kReader);
    EXPECT_EQ(view->hoverItem().row, -1);
    Host(kList);
    EXPECT_EQ(view->hoverItem().row, 4); // the pointer never moved
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_EQ(view->hoverItem().row, -1);
}

} // namespace
} // namespace vetra
