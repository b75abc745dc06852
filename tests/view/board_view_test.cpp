// Mouse browsing in the real view (offscreen): the item under the pointer, clicks, the wheel and
// the back button on board screens, and the plain mouse everywhere else.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "board/BoardScreen.h"
#include "conn/TelnetConn.h"
#include "core/CodePage.h"
#include "platform/CommandIds.h"
#include "formats/AppConfig.h"
#include "view/BbsView.h"
#include "view/ImagePreview.h"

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

// Joins a real BbsView to a TelnetConn with no network between them: Host() feeds in bytes as if
// the board had sent them, and everything the view sends back piles up in `sent`. A test drives
// the mouse, then compares `sent` with the expected key sequences.
class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.fontFollowsWindow = false;
        config.termFont.height = -16;
        conn.settings = SiteSettings{};
        conn.state = kStateConnected;
        conn.InitScreen(false);
        // Bytes are appended and never dropped here, so a test that checks several steps has to
        // clear `sent` between them or expect the joined result.
        conn.rawSink = [this](const uint8_t *d, size_t n) { sent.append(reinterpret_cast<const char *>(d), n); };
        view = std::make_unique<BbsView>(config);
        view->resize(800, 600);
        view->SetConnection(&conn);
        view->show();
    }
    void Host(const std::string &bytes) { conn.HostData(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()); }
    // Takes zero-based columns and rows and gives the middle of the cell in widget pixels. With
    // cells 8 wide and an origin of 0, column 20 gives 20 * 8 + 4 = 164, well away from the border
    // with a neighbour.
    QPoint Cell(int col, int row) const
    {
        const ViewGeometry &g = view->geometry();
        return {g.originX + col * g.cellWidth + g.cellWidth / 2, g.originY + row * g.cellHeight + g.cellHeight / 2};
    }
    // Press and release fall on the same point with no move between them, which sets a click apart
    // from the drag in DragSelectsTextAndSendsNothing.
    void Click(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(view.get(), Qt::LeftButton, mods, pos);
        QTest::mouseRelease(view.get(), Qt::LeftButton, mods, pos);
    }
    // `delta` is in Qt's wheel units, 120 to a notch, positive when turned away from the user.
    // sendEvent delivers the event before it returns, so the result can be checked on the next
    // line.
    void Wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWheelEvent e(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &e);
    }

    AppConfig config;
    TelnetConn conn;
    std::string sent;
    // Declared last and so destroyed first, while the connection it was given by pointer still
    // exists.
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
    // Nothing has redrawn the list since the first click, so the mark is still on row 4 and row 5
    // is one Down away.
    Click(Cell(20, 5));
    EXPECT_EQ(sent, "\x1b[B\r");
    sent.clear();
    Click(Cell(20, 12)); // no item: nothing
    // `sent` is not cleared after the click before, so the single Left expected below also proves
    // that the click on the empty row sent nothing.
    Click(Cell(0, 12));  // the first two columns: leave
    EXPECT_EQ(sent, "\x1b[D");
}

TEST_F(BoardViewTest, DragSelectsTextAndSendsNothing)
{
    Host(kList);
    // Row 3 holds an item that a plain click would open; the move of ten columns before the
    // release must turn the gesture into a selection instead.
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
    // The height of the click picks the direction: row 2, near the top, gives PgUp, and row 20,
    // near the bottom, gives PgDn.
    Click(Cell(40, 2));
    Click(Cell(40, 20));
    EXPECT_EQ(sent, "\x1b[5~\x1b[6~");
    sent.clear();
    Wheel(-240); // two notches towards the user: two pages on
    EXPECT_EQ(sent, "\x1b[6~\x1b[6~");
    sent.clear();
    // With paging by wheel off, one notch becomes three cursor keys, so the single notch below
    // gives three Ups.
    conn.settings.extras.wheelByPage = false;
    Wheel(120);
    EXPECT_EQ(sent, "\x1b[A\x1b[A\x1b[A");
    sent.clear();
    // Only the press is sent: the Left key has to go out without waiting for the release.
    QTest::mousePress(view.get(), Qt::BackButton, Qt::NoModifier, Cell(40, 2));
    EXPECT_EQ(sent, "\x1b[D");
}

TEST_F(BoardViewTest, ShiftWheelOtherScreensAndTheOptionOffScrollBack)
{
    // viewTop while the newest screen is shown; smaller values lie further back in the history.
    // `sent` is never cleared in this test, so each check that it is empty covers all the steps
    // before it.
    const int live = conn.screen.viewTop;
    Host(kList);
    Wheel(120, Qt::ShiftModifier); // a line a notch, as always
    EXPECT_EQ(sent, "");
    EXPECT_EQ(conn.screen.viewTop, live - 1);
    // Scrolled back, the wheel goes on scrolling and a click only selects.
    Wheel(240);
    // Two more notches at a line each: live - 1 - 2 = live - 3.
    EXPECT_EQ(conn.screen.viewTop, live - 3);
    Click(Cell(20, 3));
    EXPECT_EQ(sent, "");
    // Fifty notches where three are enough: the view must stop at the live screen, and the 47 left
    // over must not reach the board as keys.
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
    // Back to the live screen first, so that the last wheel check counts from `live` again.
    Wheel(-120 * 50);
    Host("\x1b[2J\x1b[1;1H$ ls\r\n");
    ASSERT_EQ(view->boardScreen().kind, board::ScreenKind::Other);
    Wheel(120);
    EXPECT_EQ(sent, "");
    EXPECT_EQ(conn.screen.viewTop, live - 1);
}

// A board's small pager over a 70-line article, answering keys by redrawing: 23 lines over the
// footer "瀏覽 P.n" (no percent), 22 lines a page, the last page holding the last 23 lines. PgDn
// on the last page would open the next article.
struct Pager {
    int top = 30;
    bool pastTheEnd = false;
    static constexpr int kLines = 70;
    int lastTop() const { return kLines - 23; }
    void Key(const std::string &k)
    {
        if (k == "\x1b[4~") top = lastTop();
        else if (k == "\x1b[B") top = std::min(top + 1, lastTop());
        else if (k == "\x1b[1~") top = 0;
        else if (k == "\x1b[6~") {
            // Tested before `top` moves: PgDn from 44 is cut to 47 and is fine, and only another
            // PgDn from 47 sets the flag. Once set, it stays set.
            pastTheEnd = pastTheEnd || top == lastTop();
            top = std::min(top + 22, lastTop());
        } else
            ADD_FAILURE() << "unexpected key";
    }
    std::string Page() const
    {
        std::string out = "\x1b[H\x1b[J";
        for (int r = 0; r < 23; ++r) out += "\x1b[1;3" + std::to_string(r % 7 + 1) + "mline " + std::to_string(top + r + 1) + "\x1b[m\r\n";
        return out + Utf8ToGbk("  瀏覽 P." + std::to_string(1 + top / 22) + "   (→↓[PgUp][PgDn][Home][End])游標移動");
    }
};

class ArticleViewTest : public BoardViewTest {
protected:
    // Runs the board until the gathering ends (or a second passes).
    void Serve()
    {
        QElapsedTimer clock;
        clock.start();
        // The time limit turns a gathering that never ends into a failed check in the caller
        // instead of a hang.
        while (view->gatheringArticle() && clock.elapsed() < 5000) {
            QTest::qWait(5);
            std::string keys;
            // Empties `sent` before the page is fed in, because the view may answer that page with
            // new keys, and those belong to the next round.
            keys.swap(sent);
            Keys(keys);
            if (!keys.empty()) Host(pager.Page());
        }
        std::string keys;
        // These keys move the pager, but no page is drawn for them; a test that needs the view to
        // show the result calls Host(pager.Page()) itself.
        keys.swap(sent); // the keys that bring the reader back
        Keys(keys);
    }
    void Keys(const std::string &keys)
    {
        for (size_t i = 0; i < keys.size();) {
            // Down is three bytes and the other keys the pager knows are four, so "\x1b[1~\x1b[B"
            // splits into 4 + 3. Anything else is cut at four bytes and ends in Key()'s failure.
            const size_t n = keys.compare(i, 3, "\x1b[B") == 0 ? 3 : 4;
            pager.Key(keys.substr(i, n));
            i += n;
        }
    }
    std::string Expected(int from = 1, int to = Pager::kLines) const
    {
        std::string out;
        for (int i = from; i <= to; ++i) out += "line " + std::to_string(i) + "\n";
        return out;
    }
    Pager pager;
};

TEST_F(ArticleViewTest, SavesTheWholeArticleOnceInOrderAndReturns)
{
    view->articleQuietMs = 10;
    view->articleAnswerMs = 300;
    Host(pager.Page());
    ASSERT_EQ(view->boardScreen().kind, board::ScreenKind::Reader);
    // The process id keeps test runs going on at the same time out of each other's files.
    const QString dir = QDir::tempPath() + "/vetra-article-" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    struct Case {
        board::ArticleFormat format;
        const char *name;
    };
    for (const Case &c : {Case{board::ArticleFormat::Text, "a.txt"}, Case{board::ArticleFormat::Ansi, "a.ans"},
                          Case{board::ArticleFormat::Html, "a.html"}}) {
        const QString path = dir + "/" + c.name;
        // Stands in for the file dialog; returning true accepts the choice. It refers to this
        // round's `path` and `c`, so it is set again for each format.
        view->chooseArticleFile = [&](BbsView::ArticleChoice &choice) {
            choice.path = path;
            choice.format = c.format;
            return true;
        };
        ASSERT_TRUE(view->handleCommand(kCmdSaveWholeArticle));
        ASSERT_TRUE(view->gatheringArticle());
        Serve();
        ASSERT_FALSE(view->gatheringArticle());
        EXPECT_FALSE(pager.pastTheEnd);
        EXPECT_EQ(pager.top, 30) << "back on the reader's page";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        const std::string bytes = f.readAll().toStdString();
        if (c.format == board::ArticleFormat::Text) EXPECT_EQ(bytes, Expected());
        // Every line once, in order, in every form; the footer never.
        size_t at = 0;
        for (int i = 1; i <= Pager::kLines; ++i) {
            const char *end = c.format == board::ArticleFormat::Html ? "<" : c.format == board::ArticleFormat::Ansi ? "\x1b" : "\n";
            const std::string line = "line " + std::to_string(i) + end;
            const size_t next = bytes.find(line, at);
            ASSERT_NE(next, std::string::npos) << c.name << " line " << i;
            // Searching on from just past this match proves the order and lets the next check find
            // a second copy.
            at = next + 1;
            EXPECT_EQ(bytes.find(line, at), std::string::npos) << c.name << " line " << i << " twice";
        }
        EXPECT_EQ(bytes.find("PgDn"), std::string::npos) << c.name;
        if (c.format == board::ArticleFormat::Ansi) EXPECT_NE(bytes.find("\x1b[1;31m"), std::string::npos);
        if (c.format == board::ArticleFormat::Html) EXPECT_NE(bytes.find("class=\"f9 b0\""), std::string::npos);
        Host(pager.Page());
    }
    QDir(dir).removeRecursively();
}

TEST_F(ArticleViewTest, CopyPutsTheTextOnTheClipboardAndEscStops)
{
    view->articleQuietMs = 10;
    view->articleAnswerMs = 300;
    Host(pager.Page());
    view->handleCommand(kCmdCopyWholeArticle);
    Serve();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Expected());

    // Esc in the middle: nothing saved, the keys stop, the reader comes back.
    QGuiApplication::clipboard()->setText("kept");
    view->handleCommand(kCmdCopyWholeArticle);
    ASSERT_TRUE(view->gatheringArticle());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->gatheringArticle());
    // The gathering is already over, so the loop is skipped and only the keys that bring the
    // reader back are applied.
    Serve();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    // Any `top` from 22 to 43 gives page 2, so this accepts the right page without asking for the
    // exact line.
    EXPECT_EQ(1 + pager.top / 22, 2) << "on the footer's page again (its lines are not known yet)";
    // Another key while gathering is held back, not sent.
    view->handleCommand(kCmdCopyWholeArticle);
    // Drops whatever starting the gathering has sent, so that only the A key could fill `sent`.
    sent.clear();
    QTest::keyClick(view.get(), Qt::Key_A);
    EXPECT_EQ(sent, "");
    QTest::keyClick(view.get(), Qt::Key_Escape);
}

TEST_F(ArticleViewTest, OutsideTheReaderItSaysSo)
{
    std::vector<std::pair<QString, QString>> errors;
    view->showError = [&](const QString &title, const QString &text) { errors.push_back({title, text}); };
    bool asked = false;
    // Records that it was asked and, since the assignment yields true, would accept, so a wrongly
    // started save would go ahead and be noticed.
    view->chooseArticleFile = [&](BbsView::ArticleChoice &) { return asked = true; };
    Host(kList);
    view->handleCommand(kCmdSaveWholeArticle);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(view->gatheringArticle());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].second, QString::fromUtf8("请在阅读文章时使用。"));
    EXPECT_EQ(sent, "");
}

TEST_F(BoardViewTest, RestingOnAnImageLinkStartsItsPreviewAndLeavingStopsIt)
{
    Host("\x1b[2J\x1b[1;1Hsee http://127.0.0.1:9/cat.jpg now\r\nplain text");
    ImagePreview *preview = view->imagePreview();
    // The address fills columns 4 to 29 of row 0, so column 12 is inside it.
    QTest::mouseMove(view.get(), Cell(12, 0));
    EXPECT_EQ(preview->state(), ImagePreview::State::Waiting);
    EXPECT_EQ(preview->pictureAddress(), "http://127.0.0.1:9/cat.jpg");
    QTest::mouseMove(view.get(), Cell(3, 1));
    EXPECT_EQ(preview->state(), ImagePreview::State::Idle);
    QTest::mouseMove(view.get(), Cell(12, 0));
    Host("\x1b[1;1H\x1b[2K"); // the link is redrawn away under the still pointer
    EXPECT_EQ(preview->state(), ImagePreview::State::Idle);
    conn.settings.extras.imagePreviews = false;
    Host("\x1b[1;1Hsee http://127.0.0.1:9/cat.jpg now");
    // Column 13 rather than 12, so the pointer really moves while staying on the link.
    QTest::mouseMove(view.get(), Cell(13, 0));
    EXPECT_EQ(preview->state(), ImagePreview::State::Idle);
}

TEST_F(BoardViewTest, TheUnderlineFollowsTheScreenUnderAStillPointer)
{
    Host(kList);
    QTest::mouseMove(view.get(), Cell(20, 4));
    ASSERT_EQ(view->hoverItem().row, 4);
    // Escape sequences count rows from 1: the mark is wiped from row 4 and drawn on row 5, so
    // opening row 4 now takes one Up before the Enter.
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
