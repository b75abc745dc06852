// The main window with real connections to a loopback host: the tab of an opened address, its
// icons through connect and disconnect, reconnect, and the frame's tab host seen by a connection.
#include <QAction>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "platform/CommandIds.h"
#include "platform/Platform.h"
#include "platform/qt/QtNetwork.h"
#include "platform/qt/QtShell.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"
#include "shell/dialogs/SymbolPalette.h"
#include "shell/frame/ViewBridge.h"
#include "view/BbsView.h"

#include "WaitFor.h"

using namespace vetra;

namespace {

using vetra::test::WaitFor;
using vetra::test::Pump;

class FrameConnectionTest : public ::testing::Test {
protected:
    FrameConnectionTest() : frame(config, Services()), context(config, {&network, &frame, nullptr, &frame, &frame, nullptr})
    {
        EXPECT_TRUE(host.listen(QHostAddress("127.0.0.1"), 0));
        QObject::connect(&host, &QTcpServer::newConnection, [this] {
            peers.push_back(host.nextPendingConnection());
            QTcpSocket *peer = peers.back();
            QObject::connect(peer, &QTcpSocket::readyRead, [this, peer] { received += peer->readAll(); });
        });
        config.confirmCloseConnected = false;
    }
    FrameServices Services()
    {
        FrameServices s;
        s.makeBbs = [this](const BbsAddress &a) {
            OpenConnection(context, "telnet://" + a.host, a.host, a.port, {});
            return MadeTab{};
        };
        return s;
    }
    TelnetConn *conn() { return dynamic_cast<TelnetConn *>(frame.tabs().current); }
    std::string address() { return "telnet://127.0.0.1:" + std::to_string(host.serverPort()); }

    AppConfig config;
    QtNetwork network;
    MainFrame frame;
    ConnContext context;
    QTcpServer host;
    std::vector<QTcpSocket *> peers;
    QByteArray received;
};

TEST_F(FrameConnectionTest, OpenedAddressConnectsInACurrentTab)
{
    frame.openAddress(address());
    ASSERT_NE(conn(), nullptr);
    EXPECT_EQ(frame.tabs().count(), 1);
    EXPECT_EQ(frame.currentTab()->tabName(), "127.0.0.1");
    EXPECT_EQ(frame.tabIcon(0), kTabConnecting);
    ASSERT_TRUE(WaitFor([&] { return conn()->state == kStateConnected; }));
    EXPECT_EQ(frame.tabIcon(0), kTabConnected);
    EXPECT_TRUE(frame.commands().state(kCmdStopOrDisconnect).enabled);
    EXPECT_TRUE(frame.commands().action(kCmdStopOrDisconnect)->isEnabled())
        << "the disconnect button follows the connect";
    conn()->SendRaw(std::string_view("guest\r"));
    EXPECT_TRUE(WaitFor([&] { return received.contains("guest\r"); }));
}

TEST_F(FrameConnectionTest, DisconnectThenReconnect)
{
    frame.openAddress(address());
    ASSERT_TRUE(WaitFor([&] { return conn() && conn()->state == kStateConnected; }));
    frame.commands().dispatch(kCmdStopOrDisconnect);
    EXPECT_EQ(conn()->state, kStateClosed);
    EXPECT_EQ(frame.tabIcon(0), kTabClosed);
    ASSERT_TRUE(WaitFor([&] { return peers[0]->state() != QAbstractSocket::ConnectedState || peers[0]->atEnd(); }));
    EXPECT_TRUE(frame.commands().state(kCmdReconnectOrReload).enabled);
    frame.commands().dispatch(kCmdReconnectOrReload);
    EXPECT_TRUE(WaitFor([&] { return peers.size() == 2 && conn()->state == kStateConnected; }));
    EXPECT_EQ(frame.tabs().count(), 1) << "reconnecting keeps the tab";
}

// Before the window first shows, what a host has already sent is read into its tab (the first
// frame then holds it) and nothing not yet there is waited for. The host is a thread of its own, so
// its welcome is in the socket before the frame looks, without any help from the frame's loop.
TEST_F(FrameConnectionTest, WhatAHostSentBeforeTheWindowShowsIsTakenIn)
{
    for (const bool sends : {true, false}) {
        SCOPED_TRACE(sends ? "host sent its welcome" : "host silent");
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&at), sizeof at), 0);
        ASSERT_EQ(::listen(listener, 1), 0);
        ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&at), &size), 0);
        std::promise<int> written;
        std::thread host([&] {
            const int peer = ::accept(listener, nullptr, nullptr);
            if (peer >= 0 && sends) (void)!::write(peer, "welcome", 7);
            written.set_value(peer);
        });
        std::unique_ptr<ConnContext> own; // the window's own: the fixture's context holds its frame
        FrameServices services;
        services.makeBbs = [&own](const BbsAddress &a) {
            OpenConnection(*own, "telnet://" + a.host, a.host, a.port, {});
            return MadeTab{};
        };
        MainFrame window(config, services);
        own = std::make_unique<ConnContext>(config, Platform{&network, &window, nullptr, &window, &window, nullptr});
        ASSERT_TRUE(window.openBbsAddress("telnet://127.0.0.1:" + std::to_string(ntohs(at.sin_port))));
        auto *opened = dynamic_cast<TelnetConn *>(window.currentTab());
        ASSERT_NE(opened, nullptr);
        std::future<int> peer = written.get_future();
        // The connect is answered inside the kernel: the host's accept and write need no pass here.
        const int peerFd = peer.get();
        host.join();
        ASSERT_GE(peerFd, 0);
        window.takeInArrived();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(opened->state, kStateConnected);
        const std::string row(reinterpret_cast<const char *>(opened->screen.line(opened->screen.screenTop)->chars()), 7);
        EXPECT_EQ(row, sends ? "welcome" : std::string(7, ' '));
        ::close(peerFd);
        ::close(listener);
    }
}

// A host that closes leaves its screen as it was; the status bar and the tab's tooltip say so, with
// the time, until the tab connects again.
TEST_F(FrameConnectionTest, AClosedHostIsShownInTheStatusBarAndTooltip)
{
    config.closeTabOnDisconnect = false;
    config.defaultSite.reconnectEnabled = false;
    frame.openAddress(address());
    ASSERT_TRUE(WaitFor([&] { return conn() && conn()->state == kStateConnected && !peers.empty(); }));
    peers[0]->write("welcome");
    ASSERT_TRUE(WaitFor([&] { return std::string(reinterpret_cast<const char *>(conn()->screen.line(conn()->screen.screenTop)->chars()), 7) == "welcome"; }));
    EXPECT_FALSE(frame.statusLine()->text().contains(QString::fromUtf8("连线已断开")));
    peers[0]->close();
    ASSERT_TRUE(WaitFor([&] { return conn()->state == kStateClosed; }));
    const QString status = frame.statusLine()->text();
    EXPECT_TRUE(status.contains(QRegularExpression(QString::fromUtf8("连线已断开 \\d\\d:\\d\\d:\\d\\d")))) << status.toStdString();
    EXPECT_TRUE(frame.tabStrip()->tabToolTip(0).contains(QString::fromUtf8("连线已断开"))) << frame.tabStrip()->tabToolTip(0).toStdString();
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(conn()->screen.line(conn()->screen.screenTop)->chars()), 7), "welcome")
        << "the screen stays as the host left it";
    frame.updateStatusText(); // the per-second refresh keeps saying so
    EXPECT_TRUE(frame.statusLine()->text().contains(QString::fromUtf8("连线已断开")));

    frame.commands().dispatch(kCmdReconnectOrReload);
    ASSERT_TRUE(WaitFor([&] { return peers.size() == 2 && conn()->state == kStateConnected; }));
    EXPECT_FALSE(frame.statusLine()->text().contains(QString::fromUtf8("连线已断开")));
    EXPECT_FALSE(frame.tabStrip()->tabToolTip(0).contains(QString::fromUtf8("连线已断开")));
}

// A host that accepts and closes at once: the status bar counts down to the next attempt.
TEST_F(FrameConnectionTest, TheStatusBarCountsDownToTheNextAttempt)
{
    config.closeTabOnDisconnect = false;
    config.defaultSite.reconnectEnabled = true;
    QObject::connect(&host, &QTcpServer::newConnection, [this] { peers.back()->abort(); });
    frame.openAddress(address());
    ASSERT_TRUE(WaitFor([&] { return conn() && conn()->state == kStateClosed && peers.size() == 1; }));
    auto countdown = [&] {
        QRegularExpressionMatch m =
            QRegularExpression(QString::fromUtf8("(\\d+) 秒后自动重新连线")).match(frame.statusLine()->text());
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    EXPECT_EQ(countdown(), 1) << frame.statusLine()->text().toStdString();
    std::vector<int> shown;
    for (int tick = 0; tick < 4; ++tick) {
        TickConnections(context);
        WaitFor([&] { return conn()->state == kStateClosed; });
        frame.updateStatusText();
        shown.push_back(countdown());
    }
    // Attempts on the first and third ticks, then four seconds to wait.
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(peers.size(), 3u);
}

// The menu's check mark and the bar agree: at start, with a connection, and after each toggle.
TEST_F(FrameConnectionTest, ScrollBarCheckMarkFollowsTheBar)
{
    auto *view = new BbsView(config);
    ViewBridge bridge(frame, *view);
    QAction *item = frame.commands().action(kCmdScrollBar);
    for (bool shown : {false, true}) {
        config.defaultSite.showScrollBar = shown;
        frame.commands().refresh();
        EXPECT_EQ(item->isChecked(), shown) << "without a tab the default's";
    }
    frame.openAddress(address());
    ASSERT_NE(conn(), nullptr);
    for (int i = 0; i < 3; ++i) {
        frame.commands().refresh();
        EXPECT_EQ(item->isChecked(), !view->scrollBar()->isHidden()) << "step " << i;
        EXPECT_EQ(item->isChecked(), conn()->settings.showScrollBar);
        frame.commands().dispatch(kCmdScrollBar);
    }
}

// 标点符号输入程序 opens Vetra's palette; a click types the symbol into the current tab in its code
// page (GBK here), as the input method does.
TEST_F(FrameConnectionTest, SymbolPaletteTypesIntoTheCurrentTab)
{
    auto *view = new BbsView(config);
    ViewBridge bridge(frame, *view);
    frame.openAddress(address());
    ASSERT_TRUE(WaitFor([&] { return conn() && conn()->state == kStateConnected && !peers.empty(); }));
    ASSERT_TRUE(frame.commands().state(kCmdPunctuationInput).enabled);
    frame.commands().dispatch(kCmdPunctuationInput);
    auto *palette = frame.findChild<SymbolPalette *>();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    ASSERT_EQ(palette->pages()->count(), int(SymbolGroups().size()));
    QToolButton *star = nullptr;
    for (QToolButton *b : palette->findChildren<QToolButton *>())
        if (b->text() == QString::fromUtf8("★")) star = b;
    ASSERT_NE(star, nullptr);
    received.clear();
    star->click();
    EXPECT_TRUE(WaitFor([&] { return received.contains("\xA1\xEF"); })) << received.toHex().toStdString(); // ★ in GBK
    frame.commands().dispatch(kCmdPunctuationInput);
    EXPECT_EQ(frame.findChildren<SymbolPalette *>().size(), 1) << "one palette for the window";
}

// A mail link on a desktop without a mail program says so in the status bar instead of nothing.
TEST_F(FrameConnectionTest, ALinkNoProgramCanOpenIsSaidInTheStatusBar)
{
    QTemporaryDir bin;
    QFile query(bin.filePath("xdg-mime")); // the desktop's table knows no mail program
    ASSERT_TRUE(query.open(QIODevice::WriteOnly));
    query.write("#!/bin/sh\nexit 0\n");
    query.close();
    query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    QtShell shell;
    auto *view = new BbsView(config);
    ViewBridge bridge(frame, *view, &shell);
    EXPECT_FALSE(bridge.SystemOpen("mailto:guest@bbs.example", "", false));
    qputenv("PATH", path);
    EXPECT_TRUE(frame.statusLine()->text().contains(QString::fromUtf8("无法打开 mailto:guest@bbs.example")))
        << frame.statusLine()->text().toStdString();
    frame.updateStatusText(); // the per-second refresh leaves the notice for a while
    EXPECT_TRUE(frame.statusLine()->text().contains(QString::fromUtf8("无法打开")));
}

TEST_F(FrameConnectionTest, DisconnectWhileConnectingClosesTheTab)
{
    // A dotted address needs no lookup: the connection is connecting as soon as it is opened.
    frame.openAddress(address());
    ASSERT_NE(conn(), nullptr);
    ASSERT_EQ(conn()->state, kStateConnecting);
    EXPECT_FALSE(frame.commands().state(kCmdStopOrDisconnect).enabled)
        << "the button waits for the connection";
    frame.commands().dispatch(kCmdStopOrDisconnect); // a hot key still reaches the handler
    EXPECT_EQ(frame.tabs().count(), 0);
}

TEST_F(FrameConnectionTest, PostedCloseClosesLaterAndIgnoresStrangers)
{
    frame.openAddress(address());
    TelnetConn *c = conn();
    ASSERT_NE(c, nullptr);
    TelnetConn stranger; // holds no tab
    frame.postCloseTab(&stranger);
    frame.postCloseTab(c);
    EXPECT_EQ(frame.tabs().count(), 1) << "not at once";
    EXPECT_TRUE(WaitFor([&] { return frame.tabs().count() == 0; }));
}

// A page asks to close and its tab is closed by hand before the request runs; a new tab whose
// object has the same address (here: the same object, kept alive) must stay open.
TEST_F(FrameConnectionTest, APostedCloseDoesNotReachALaterTabAtTheSameAddress)
{
    struct Kept : TabObject {
        uint8_t tabState() const override { return kStateWebPage; }
        std::string tabName() const override { return "page"; }
        std::string tabAddress() const override { return "http://127.0.0.1/"; }
        void tabClosed() override {} // outlives its tab, as a new allocation at the old address would
    } page;
    frame.addTab(page);
    frame.postCloseTab(&page);
    frame.closeTab(0);
    frame.addTab(page);
    Pump(100);
    EXPECT_EQ(frame.tabs().count(), 1);
    frame.postCloseTab(&page); // a fresh request still works
    EXPECT_TRUE(WaitFor([&] { return frame.tabs().count() == 0; }));
}

TEST_F(FrameConnectionTest, TheViewShowsTheCurrentConnectionAndLetsGoOfClosedOnes)
{
    auto *view = new BbsView(config);
    ViewBridge bridge(frame, *view);
    frame.openAddress(address());
    TelnetConn *first = conn();
    frame.openAddress(address());
    TelnetConn *second = conn();
    ASSERT_NE(first, second);
    EXPECT_EQ(view->connection(), second);
    ASSERT_TRUE(WaitFor([&] { return second->state == kStateConnected && first->state == kStateConnected; }));
    EXPECT_EQ(second->screen.observer, view) << "the shown screen reports to the view";
    frame.switchToTab(0);
    EXPECT_EQ(view->connection(), first);
    frame.commands().dispatch(kCmdCloseTab); // closes the shown connection
    EXPECT_EQ(view->connection(), second);
    frame.closeTab(0);
    EXPECT_EQ(view->connection(), nullptr);
    frame.commands().dispatch(kCmdCopy); // the view's copy with nothing shown: no crash, still handled
}

} // namespace
