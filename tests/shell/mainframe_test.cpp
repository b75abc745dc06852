// The main window on real widgets: tab labels through insert, close, drag and rename; the switch
// and close rules; title, address bar and status texts; the bar layout; the exit sequence.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QImage>
#include <QMenu>
#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

#include "platform/CommandIds.h"
#include "support/FakeTab.h"
#include "shell/frame/BarHost.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"

using namespace vetra;

namespace {

class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest()
    {
        services.addConnectionHistory = [this](const std::string &e) { history.push_back(e); };
        services.saveConfig = [this] { ++configSaves; };
        services.saveHistory = [this] { ++historySaves; };
        services.writeExitLog = [this](const std::vector<const TabObject *> &tabs) {
            for (const TabObject *t : tabs) exitLog.push_back(t->tabName());
        };
        services.makeBbs = [this](const BbsAddress &a) {
            opened.push_back(a.host + " " + a.port);
            return MadeTab{new FakeTab(kStateConnecting, a.host, "telnet://" + a.host, a.port, &ended), nullptr};
        };
        services.makeWeb = [this](const std::string &url) {
            opened.push_back("web " + url);
            return MadeTab{new FakeTab(kStateWebPage, url, url, "23", &ended), new QWidget};
        };
    }
    MainFrame &frame()
    {
        if (!frame_) {
            frame_ = std::make_unique<MainFrame>(config, services);
            frame_->confirm = [this](const QString &q) {
                questions.push_back(q.toStdString());
                return answer;
            };
            frame_->resize(640, 480);
        }
        return *frame_;
    }
    FakeTab *add(const std::string &name, uint8_t state = kStateConnected, int index = -1)
    {
        auto *tab = new FakeTab(state, name, "telnet://" + name, "23", &ended);
        frame().addTab(*tab, index);
        return tab;
    }
    std::vector<std::string> labels()
    {
        std::vector<std::string> out;
        for (int i = 0; i < frame().tabs().count(); ++i) {
            out.push_back(frame().tabs().label(i));
            EXPECT_EQ(frame().tabStrip()->tabText(i).toStdString(), out.back()) << "strip and tabs differ at " << i;
        }
        return out;
    }
    std::string currentName() { return frame().currentTab() ? frame().currentTab()->tabName() : "-"; }

    AppConfig config;
    FrameServices services;
    std::vector<std::string> history, exitLog, ended, opened, questions;
    int configSaves = 0, historySaves = 0;
    bool answer = true;
    std::unique_ptr<MainFrame> frame_;
};

using Labels = std::vector<std::string>;

TEST_F(MainFrameTest, NumbersFollowInsertCloseAndDrag)
{
    add("a");
    add("b");
    add("c");
    EXPECT_EQ(labels(), (Labels{"1.a", "2.b", "3.c"}));
    add("x", kStateConnected, 0);
    EXPECT_EQ(labels(), (Labels{"1.x", "2.a", "3.b", "4.c"}));
    frame().closeTab(0);
    EXPECT_EQ(labels(), (Labels{"1.a", "2.b", "3.c"}));
    frame().moveTab(0, 2); // dragging the first onto the third
    EXPECT_EQ(labels(), (Labels{"1.b", "2.c", "3.a"}));
    frame().moveTab(1, 1); // onto itself: nothing
    EXPECT_EQ(labels(), (Labels{"1.b", "2.c", "3.a"}));
    EXPECT_EQ(frame().tabStrip()->tabIconIndex(2), frame().tabs().at(2).icon) << "the icon moves with its tab";
}

TEST_F(MainFrameTest, LabelsWithoutNumbering)
{
    config.numberTabs = false;
    add("a");
    add("b");
    frame().closeTab(0);
    EXPECT_EQ(labels(), (Labels{"b"}));
}

// After the options sheet: numbering turned off relabels every tab; tab style and position follow.
TEST_F(MainFrameTest, OptionsChangesRelabelAndRestyleTheStrip)
{
    config.tabsAtBottom = true;
    add("a");
    add("b");
    config.numberTabs = false;
    frame().relabelTabs();
    EXPECT_EQ(labels(), (Labels{"a", "b"}));
    EXPECT_EQ(frame().tabStrip()->shape(), QTabBar::RoundedNorth); // flat buttons never sit below
    config.buttonTabs = false;
    frame().applyTabStyle();
    EXPECT_EQ(frame().tabStrip()->shape(), QTabBar::RoundedSouth);
    config.buttonTabs = true;
    frame().applyTabStyle();
    EXPECT_EQ(frame().tabStrip()->shape(), QTabBar::RoundedNorth);
}

TEST_F(MainFrameTest, RenameCutsTheLabelButNotTheTooltip)
{
    add("a");
    add("b");
    frame().renameTab(1, "abcdefghijklmnop");
    EXPECT_EQ(labels(), (Labels{"1.a", "2.abcdefghijkl"}));
    EXPECT_EQ(frame().tabStrip()->tabToolTip(1).toStdString(), "abcdefghijklmnop");
    frame().closeTab(0); // renumbering keeps the cut name
    EXPECT_EQ(labels(), (Labels{"1.abcdefghijkl"}));
    // Eleven ASCII bytes and a GBK pair: the pair would end past byte 12, so it is left out whole.
    frame().renameTab(0, "abcdefghijk\xC4\xE3");
    EXPECT_EQ(frame().tabs().label(0), "1.abcdefghijk");
}

TEST_F(MainFrameTest, AddedTabsGetTheIconOfTheirKind)
{
    struct Case {
        uint8_t state;
        int icon;
    } cases[] = {{kStateLocal, kTabLocal}, {kStateWebPage, kTabWebPage}, {kStateConnecting, kTabConnecting},
                 {kStateResolving, kTabConnecting}};
    for (const Case &c : cases) {
        add("t", c.state);
        EXPECT_EQ(frame().tabIcon(frame().tabs().count() - 1), c.icon) << int(c.state);
    }
}

TEST_F(MainFrameTest, SwitchingRecordsThePreviousTab)
{
    FakeTab *a = add("a");
    FakeTab *b = add("b");
    frame().switchToTab(0);
    frame().switchToTab(1);
    EXPECT_EQ(frame().tabs().previous, a);
    frame().commands().dispatch(kCmdReturnToPreviousTab); // return to the previous tab
    EXPECT_EQ(frame().currentTab(), a);
    EXPECT_EQ(frame().tabs().previous, b);
    frame().switchToTab(0); // already current: previous becomes the current one
    EXPECT_EQ(frame().tabs().previous, a);
}

TEST_F(MainFrameTest, AWebTabsWindowTakesTheWorkArea)
{
    frame().show();
    add("bbs");
    auto *page = new QWidget;
    frame().addMadeTab({new FakeTab(kStateWebPage, "page", "http://x/"), page});
    frame().switchToTab(0);
    EXPECT_FALSE(page->isVisible());
    frame().switchToTab(1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->geometry(), frame().workArea());
    EXPECT_FALSE(frame().terminalView()->isVisible());
    EXPECT_EQ(frame().currentConn(), nullptr) << "a web page is no connection";
    frame().switchToTab(0);
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(page->isEnabled());
    EXPECT_TRUE(frame().terminalView()->isVisible());
    EXPECT_EQ(frame().terminalView()->geometry(), frame().workArea());
}

TEST_F(MainFrameTest, SwitchToConnectedTabShowsConnectedIcon)
{
    add("a");
    add("b");
    frame().setTabIcon(1, kTabNewData);
    frame().switchToTab(1);
    EXPECT_EQ(frame().tabIcon(1), kTabConnected);
}

TEST_F(MainFrameTest, NextAndPreviousTab)
{
    struct Case {
        int tabs;
        bool cycle;
        int from;
        uint16_t command;
        int expected;
    } cases[] = {
        {3, false, 2, kCmdNextTab, 2},          {3, true, 2, kCmdNextTab, 0},
        {1, true, 0, kCmdNextTab, 0},           {1, false, 0, kCmdPreviousTab, 0},
        {3, false, 0, kCmdPreviousTab, 0},      {3, true, 0, kCmdPreviousTab, 2},
        {3, false, 1, kCmdNextTab, 2},          {3, false, 1, kCmdPreviousTab, 0},
        {3, false, 0, kCmdLastTab, 2},          {2, false, 0, kCmdGoToTabFirst + 2, 0},
        {3, false, 0, kCmdGoToTabFirst + 2, 2}, {3, false, 2, kCmdGoToTabFirst, 0},
    };
    for (const Case &c : cases) {
        frame_.reset();
        config.cycleTabs = c.cycle;
        for (int i = 0; i < c.tabs; ++i) add(std::string(1, char('a' + i)));
        frame().switchToTab(c.from);
        frame().commands().dispatch(c.command);
        EXPECT_EQ(frame().tabs().indexOf(frame().tabs().current), c.expected)
            << c.tabs << " tabs, cycle " << c.cycle << ", from " << c.from << ", command " << c.command;
    }
}

TEST_F(MainFrameTest, WithNoTabNextAndPreviousDoNothing)
{
    frame().commands().dispatch(kCmdNextTab);
    frame().commands().dispatch(kCmdPreviousTab);
    EXPECT_EQ(frame().currentTab(), nullptr);
    EXPECT_EQ(frame().windowTitle().toStdString(), "Vetra 2004 Plexa");
}

TEST_F(MainFrameTest, CloseSelectsTheTabThatTookItsPlace)
{
    struct Case {
        bool returnToPrevious;
        int previous, current, close;
        std::string expected;
    } cases[] = {
        {false, 0, 1, 1, "c"}, // the tab that took its place
        {false, 0, 2, 2, "b"}, // the last tab: the one before it
        {true, 0, 1, 1, "a"},  // back to the previous tab
        {true, 2, 2, 2, "b"},  // the previous tab is the one closed: never kept
        // Closing a tab that is not current (a pop-up shut by the ad filter) stays where the user is.
        {false, 0, 2, 0, "c"},
        {false, 0, 1, 2, "b"},
        {true, 0, 1, 2, "b"},
    };
    for (const Case &c : cases) {
        frame_.reset();
        config.returnToPreviousTab = c.returnToPrevious;
        add("a");
        add("b");
        add("c");
        frame().switchToTab(c.previous);
        frame().switchToTab(c.current);
        frame().closeTab(c.close);
        EXPECT_EQ(currentName(), c.expected) << "close " << c.close << " back " << c.returnToPrevious;
        EXPECT_EQ(frame().tabStrip()->currentIndex(), frame().tabs().indexOf(frame().tabs().current));
        TabObject *previous = frame().tabs().previous;
        EXPECT_TRUE(!previous || frame().tabs().isOpen(previous)) << "previous must never be a closed tab";
    }
}

TEST_F(MainFrameTest, ClosingDestroysTheObjectAndForgetsIt)
{
    add("a");
    add("b");
    frame().switchToTab(0);
    frame().switchToTab(1);
    frame().closeTab(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"b"}));
    EXPECT_EQ(frame().tabs().previous, nullptr) << "a closed current tab is never kept as previous";
    frame().closeTab(0);
    EXPECT_EQ(frame().currentTab(), nullptr);
    EXPECT_EQ(frame().windowTitle().toStdString(), "Vetra 2004 Plexa");
    EXPECT_EQ(frame().addressBar()->currentText(), "");
    EXPECT_EQ(frame().statusLine()->text(), "");
}

TEST_F(MainFrameTest, ClosingAWebTabEntersTheConnectionHistory)
{
    frame().addMadeTab({new FakeTab(kStateWebPage, "Page", "http://example.org/", "23", &ended), new QWidget});
    add("bbs");
    frame().closeTab(1);
    frame().closeTab(0);
    EXPECT_EQ(history, (std::vector<std::string>{"wPage\thttp://example.org/"}));
}

// An editor tab (local) asks only about unsaved changes, which is the editor's question.
TEST_F(MainFrameTest, CloseCommandAsksOnlyForAConnectedTab)
{
    struct Case {
        uint8_t state;
        bool confirmSetting, answer;
        bool asked, closed;
    } cases[] = {
        {kStateConnected, true, false, true, false}, {kStateConnected, true, true, true, true},
        {kStateLocal, true, false, false, true},     {kStateClosed, true, false, false, true},
        {kStateConnected, false, false, false, true},
    };
    for (const Case &c : cases) {
        frame_.reset();
        questions.clear();
        config.confirmCloseConnected = c.confirmSetting;
        answer = c.answer;
        add("a", c.state);
        frame().switchToTab(0);
        frame().commands().dispatch(kCmdCloseTab);
        EXPECT_EQ(!questions.empty(), c.asked) << int(c.state);
        if (c.asked) { EXPECT_EQ(questions[0], "确定关闭?"); }
        EXPECT_EQ(frame().tabs().count() == 0, c.closed) << int(c.state);
    }
}

TEST_F(MainFrameTest, TitleAndAddressFollowTheCurrentTab)
{
    struct Case {
        uint8_t state;
        std::string name, address, port, title, bar, hint;
    } cases[] = {
        {kStateConnected, "h", "telnet://h", "23", "h - Vetra 2004 Plexa", "telnet://h"},
        {kStateConnected, "h", "telnet://h", "3000", "h - Vetra 2004 Plexa", "telnet://h:3000"},
        {kStateWebPage, "Page", "http://x/", "23", "Page - Vetra 2004 Plexa", "http://x/"},
        {kStateLocal, "a.ans", "/tmp/a.ans", "23", "a.ans - Vetra 2004 Plexa", "/tmp/a.ans"},
        // A document without a file: nothing to open in the bar, only the hint.
        {kStateLocal, "new", "", "23", "new - Vetra 2004 Plexa", "", "尚未存档"},
    };
    for (const Case &c : cases) {
        frame_.reset();
        frame().addMadeTab({new FakeTab(c.state, c.name, c.address, c.port),
                            c.state == kStateWebPage ? new QWidget : nullptr});
        frame().switchToTab(0);
        EXPECT_EQ(frame().windowTitle().toStdString(), c.title);
        EXPECT_EQ(frame().addressBar()->currentText().toStdString(), c.bar);
        EXPECT_EQ(frame().addressBar()->lineEdit()->placeholderText().toStdString(), c.hint) << c.name;
    }
}

// A connection shows its address when it connects: the current tab's goes into the bar, a
// background tab's (one reconnecting while another is read) leaves the bar alone.
TEST_F(MainFrameTest, OnlyTheCurrentTabsConnectShowsItsAddress)
{
    frame().addTab(*new FakeTab(kStateConnected, "b", "ws://127.0.0.1:9/#telnet=0"));
    frame().addTab(*new FakeTab(kStateConnected, "board", "telnet://board", "3000"));
    frame().switchToTab(1);
    ASSERT_EQ(frame().addressBar()->currentText().toStdString(), "telnet://board:3000");
    frame().ShowAddress("ws://127.0.0.1:9/#telnet=0");
    EXPECT_EQ(frame().addressBar()->currentText().toStdString(), "telnet://board:3000");
    frame().addressBar()->setEditText("typed by hand");
    frame().ShowAddress("telnet://board:3000");
    EXPECT_EQ(frame().addressBar()->currentText().toStdString(), "telnet://board:3000");
}

TEST_F(MainFrameTest, StatusTextOfEditorAndConnection)
{
    struct Editor : FakeTab {
        using FakeTab::FakeTab;
        bool editorInsertMode() const override { return true; }
    };
    struct Conn : FakeTab {
        using FakeTab::FakeTab;
        int64_t connectedSeconds() const override { return 3725; }
    };
    frame().addTab(*new Editor(kStateLocal, "e", ""));
    frame().addTab(*new Conn(kStateConnected, "c", "telnet://c"));
    frame().switchToTab(0);
    EXPECT_EQ(frame().statusLine()->text().toStdString(), "ANSI彩色编辑\t编辑模式：插入\t文件：尚未保存");
    frame().switchToTab(1);
    EXPECT_EQ(frame().statusLine()->text().toStdString(), "\t连线时间：1 小时 2 分 5 秒　　地址：telnet://c");
    // A port that is not telnet's own is part of the address.
    frame().addTab(*new Conn(kStateConnected, "c:2323", "telnet://c", "2323"));
    frame().switchToTab(2);
    EXPECT_EQ(frame().statusLine()->text().toStdString(), "\t连线时间：1 小时 2 分 5 秒　　地址：telnet://c:2323");
}

TEST_F(MainFrameTest, LayoutPlacesStripAndWorkArea)
{
    struct Case {
        bool bottom, status, strip;
        int stripFromBottom; // 0: at the top under the bar host
    } cases[] = {{false, true, true, 0}, {true, true, true, 44}, {true, false, true, 26}, {false, true, false, 0}};
    for (const Case &c : cases) {
        frame_.reset();
        config.tabsAtBottom = c.bottom;
        config.showStatusBar = c.status;
        config.showTabStrip = c.strip;
        frame().show();
        frame().recalcLayout();
        QWidget *client = frame().centralWidget();
        int barHeight = frame().barHost()->isVisible() ? frame().barHost()->height() : 0;
        QRect strip = frame().tabStrip()->geometry();
        EXPECT_EQ(strip.height(), 26);
        EXPECT_EQ(strip.y(), c.stripFromBottom ? client->height() - c.stripFromBottom : barHeight);
        QRect work = frame().workArea();
        int top = barHeight + (c.strip && !c.bottom ? 26 : 0);
        int bottom = client->height() - (c.status ? 18 : 0) - (c.strip && c.bottom ? 26 : 0);
        EXPECT_EQ(work.top(), top) << c.bottom << c.status << c.strip;
        EXPECT_EQ(work.bottom() + 1, bottom) << c.bottom << c.status << c.strip;
        EXPECT_EQ(frame().statusLine()->isVisible(), c.status);
    }
}

TEST_F(MainFrameTest, BarCommandsToggleTheFlagOfTheCurrentMode)
{
    config.fullScreen = true; // the full-screen set is in force
    config.fsShowToolbar = false;
    config.showToolbar = true;
    frame().commands().dispatch(kCmdToolbar);
    EXPECT_TRUE(config.fsShowToolbar);
    EXPECT_TRUE(config.showToolbar) << "the normal set is untouched";
    EXPECT_TRUE(frame().barHost()->bandVisible(kBandToolbar));
    EXPECT_TRUE(frame().commands().state(kCmdToolbar).checked);
}

TEST_F(MainFrameTest, FullScreenUsesItsOwnBarsAndComesBack)
{
    config.fsShowToolbar = false;
    config.fsShowStatusBar = false;
    config.showToolbar = true;
    config.showStatusBar = true;
    frame().show();
    frame().commands().dispatch(kCmdFullScreen);
    EXPECT_TRUE(config.fullScreen);
    EXPECT_FALSE(frame().barHost()->bandVisible(kBandToolbar));
    EXPECT_FALSE(frame().statusLine()->isVisible());
    EXPECT_TRUE(frame().windowFlags() & Qt::FramelessWindowHint);
    frame().commands().dispatch(kCmdFullScreen);
    EXPECT_FALSE(config.fullScreen);
    EXPECT_TRUE(frame().barHost()->bandVisible(kBandToolbar));
    EXPECT_TRUE(frame().statusLine()->isVisible());
    EXPECT_FALSE(frame().windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(MainFrameTest, LeavingFullScreenPutsBackTheWindowAndTheStoredPlacementIsTheNormalOne)
{
    frame().show();
    const QRect normal(60, 40, 700, 500);
    frame().setGeometry(normal);
    QApplication::processEvents();
    frame().commands().dispatch(kCmdFullScreen);
    ASSERT_TRUE(config.fullScreen);
    EXPECT_NE(frame().geometry(), normal);
    // Saved while in full-screen mode: the normal rectangle, not the screen.
    EXPECT_TRUE(frame().exitProgram());
    const WindowPlacement &p = config.mainWindowPlacement;
    EXPECT_EQ(QRect(QPoint(p.left, p.top), QPoint(p.right - 1, p.bottom - 1)), normal);
    frame_.reset();
    config.fullScreen = false;

    frame().show();
    frame().setGeometry(normal);
    QApplication::processEvents();
    frame().commands().dispatch(kCmdFullScreen);
    QApplication::processEvents();
    frame().commands().dispatch(kCmdFullScreen);
    QApplication::processEvents();
    EXPECT_FALSE(config.fullScreen);
    EXPECT_EQ(frame().geometry(), normal);
}

TEST_F(MainFrameTest, ColourBarFollowsAnEditorTab)
{
    config.showAnsiBar = false;
    add("bbs");
    add("doc", kStateLocal);
    frame().switchToTab(1);
    EXPECT_TRUE(frame().barHost()->bandVisible(kBandAnsi));
    frame().switchToTab(0);
    EXPECT_FALSE(frame().barHost()->bandVisible(kBandAnsi));
}

TEST_F(MainFrameTest, EmptyColourBarLeavesNoBlankRowOutsideAnEditor)
{
    config.showAnsiBar = true; // the first-start setting
    add("bbs");
    frame().show();
    EXPECT_FALSE(frame().barHost()->bandVisible(kBandAnsi));
    EXPECT_TRUE(frame().barHost()->bandVisible(kBandAddress));
}

TEST_F(MainFrameTest, FirstStartPlacementShowsTheTerminalAtAReadableSizeOnScreen)
{
    config.mainWindowPlacement = WindowPlacement{1, 50, 50, 690, 530};
    frame().applyPlacement(true);
    const QRect avail = frame().screen()->availableGeometry();
    const QRect r = frame().geometry();
    EXPECT_TRUE(avail.contains(r)) << "window inside the screen";
    EXPECT_GT(r.width() * r.height(), 640 * 480) << "bigger than the stored default";
    // The work area holds 80 x 24 full-width halves at a cell of at least 14 pixels.
    frame().resize(r.size());
    QApplication::processEvents();
    EXPECT_GE(frame().workArea().width(), 40 * 14);
    EXPECT_GE(frame().workArea().height(), 24 * 14);
    config.mainWindowPlacement = WindowPlacement{1, 10, 20, 410, 320}; // stored: taken as it is
    frame().applyPlacement(false);
    EXPECT_EQ(frame().geometry().size(), QSize(400, 300));
}

TEST_F(MainFrameTest, ExitAsksOnlyWithTabsAndCancelSavesNothing)
{
    config.reopenLastConnections = true;
    EXPECT_TRUE(frame().exitProgram());
    EXPECT_TRUE(questions.empty()) << "no tab open: no question";
    frame_.reset();
    add("a");
    add("b");
    answer = false;
    configSaves = historySaves = 0;
    EXPECT_FALSE(frame().exitProgram());
    EXPECT_EQ(questions.back(), "还有连线分页正在打开中，您确实要退出本程序？");
    EXPECT_EQ(configSaves + historySaves, 0);
    EXPECT_EQ(frame().tabs().count(), 2);
    answer = true;
    EXPECT_TRUE(frame().exitProgram());
    EXPECT_EQ(configSaves, 1);
    EXPECT_EQ(historySaves, 1);
    EXPECT_EQ(exitLog, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "b"})) << "objects end in strip order";
}

TEST_F(MainFrameTest, TerminateSavesWithoutAsking)
{
    add("a");
    frame().show();
    frame().terminate();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(configSaves, 1);
    EXPECT_EQ(historySaves, 1);
    EXPECT_EQ(frame().tabs().count(), 0);
    EXPECT_FALSE(frame().isVisible());
}

TEST_F(MainFrameTest, DoubleClickClosesOnlyWhenSet)
{
    for (bool setting : {false, true}) {
        frame_.reset();
        config.dblClickClosesTab = setting;
        config.confirmCloseConnected = false;
        add("a");
        frame().show();
        QTest::mouseDClick(frame().tabStrip(), Qt::LeftButton, {}, frame().tabStrip()->tabRect(0).center());
        EXPECT_EQ(frame().tabs().count(), setting ? 0 : 1);
    }
}

TEST_F(MainFrameTest, DraggingATabOntoAnotherMovesIt)
{
    add("a");
    add("b");
    add("c");
    frame().show();
    TabBar *strip = frame().tabStrip();
    QPoint from = strip->tabRect(0).center(), to = strip->tabRect(2).center();
    QTest::mousePress(strip, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), strip->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, to);
    EXPECT_EQ(labels(), (Labels{"1.b", "2.c", "3.a"}));
}

TEST_F(MainFrameTest, TabMenuByKind)
{
    struct Case {
        uint8_t state;
        bool bottom;
        std::vector<std::string> items;
    } cases[] = {
        {kStateConnected, false, {"关闭这个分页 (&C)", "", "重新连接 (&R)", "断开这个连线 (&D)"}},
        {kStateConnected, true, {"重新连接 (&R)", "断开这个连线 (&D)", "", "关闭这个分页 (&C)"}},
    };
    for (const Case &c : cases) {
        frame_.reset();
        config.tabsAtBottom = c.bottom;
        add("a", c.state);
        QMenu *menu = frame().tabMenuFor(0);
        std::vector<std::string> items;
        for (QAction *a : menu->actions()) items.push_back(a->text().toStdString());
        EXPECT_EQ(items, c.items);
        delete menu;
    }
}

// Counts the pixels of one colour inside a rectangle of a picture of the strip.
int PixelsOf(const QImage &image, QRect area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++n;
    return n;
}

TEST_F(MainFrameTest, StripDrawsActiveLabelAndMessageTab)
{
    for (bool buttons : {true, false}) {
        frame_.reset();
        config.buttonTabs = buttons;
        config.activeTabTextColour = 0x0000FF; // 0x00BBGGRR: pure red
        add("current");
        add("message");
        frame().switchToTab(0);
        frame().setTabIcon(1, kTabBell);
        TabBar *strip = frame().tabStrip();
        QFont f = strip->font();
        f.setStyleStrategy(QFont::NoAntialias); // whole pixels of the text colour
        strip->setFont(f);
        strip->resize(400, 26);
        QImage image = strip->grab().toImage();
        QRect current = strip->tabRect(0), message = strip->tabRect(1);
        EXPECT_GT(PixelsOf(image, current, QColor(255, 0, 0)), 10) << "active label colour, buttons " << buttons;
        EXPECT_EQ(PixelsOf(image, message, QColor(255, 0, 0)), 0) << "only the current label";
        QColor highlight = strip->palette().color(QPalette::Highlight);
        EXPECT_GT(PixelsOf(image, message, highlight), message.width() * 10) << "message tab highlighted";
        EXPECT_LT(PixelsOf(image, current, highlight), current.width()) << "the current tab is not";
    }
}

} // namespace

namespace {

// Work that waits for the window's first frame runs once, in its order, only after that frame was
// painted; later work runs at once; a window that never shows runs it all the same.
TEST_F(MainFrameTest, WorkAfterTheFirstFrameRunsOnceThatFrameIsPainted)
{
    struct PaintSeen : QObject {
        std::vector<std::string> *order;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && (order->empty() || order->back() != "paint")) order->push_back("paint");
            return false;
        }
    };
    std::vector<std::string> order;
    PaintSeen paints;
    paints.order = &order;
    frame().statusLine()->installEventFilter(&paints);
    frame().afterFirstFrame([&] { order.push_back("first"); });
    frame().afterFirstFrame([&] { order.push_back("second"); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(order.empty()) << "ran before the window was shown";
    frame().show();
    const QDeadlineTimer deadline(5000);
    while (order.size() < 3 && !deadline.hasExpired()) QTest::qWait(5);
    EXPECT_EQ(order, (std::vector<std::string>{"paint", "first", "second"}));
    frame().afterFirstFrame([&] { order.push_back("later"); });
    EXPECT_EQ(order.back(), "later") << "work after the first frame waits for nothing";
    QTest::qWait(MainFrame::kFirstFrameWaitMs + 100);
    EXPECT_EQ(std::count(order.begin(), order.end(), "first"), 1) << "the fallback ran it again";

    MainFrame hidden(config, services); // started minimized: never exposed
    bool ran = false;
    hidden.afterFirstFrame([&] { ran = true; });
    const QDeadlineTimer fallback(MainFrame::kFirstFrameWaitMs + 3000);
    while (!ran && !fallback.hasExpired()) QTest::qWait(10);
    EXPECT_TRUE(ran);
}

} // namespace
