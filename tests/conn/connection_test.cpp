// The connection's life on real loopback sockets against a host the test runs. Seconds are
// driven by calling Tick, never by waiting.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "conn/ConnAddress.h"
#include "conn/PasteWrap.h"
#include "core/CodeConverter.h"
#include "formats/SiteFile.h"
#include "support/ConnFixture.h"
#include "support/LoopbackHost.h"

namespace vetra::test {
namespace {

using Conn = ConnFixture;

SiteSettings Quiet() // no anti-idle, no reconnection: only what a test asks for happens
{
    SiteSettings s;
    s.idleEnabled = false;
    s.reconnectEnabled = false;
    return s;
}

// ---- connecting ----

struct ByNameCase {
    const char *host;
    int lookups;
};

class ConnectBy : public Conn, public ::testing::WithParamInterface<ByNameCase> {};

TEST_P(ConnectBy, ConnectsShowsDataAndRecordsHistory)
{
    LoopbackHost host;
    std::string sitePath = dir.file("sites/site");
    TelnetConn *conn = Open(GetParam().host, host.portText(), sitePath);
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(tabs.tabIcon(0), kTabConnecting);
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected; }));
    EXPECT_EQ(network.lookups, GetParam().lookups);
    EXPECT_EQ(host.accepted(), 1);
    EXPECT_EQ(tabs.tabIcon(0), kTabConnected);

    std::string address = std::string("telnet://") + GetParam().host + ":" + host.portText();
    ASSERT_EQ(history.visited.size(), 1u);
    EXPECT_EQ(history.visited[0], address);
    EXPECT_EQ(history.shown.back(), address);
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0], std::string("ssite\t") + GetParam().host + ":" + host.portText() + "\t" +
                                      dir.file("sites/"));

    host.Send("hello \x1b[31mworld");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("hello world", 0) == 0; }));
    EXPECT_EQ(conn->screen.line(conn->screen.screenTop)->attrAt(6), 1); // red
}

INSTANTIATE_TEST_SUITE_P(Hosts, ConnectBy,
                         ::testing::Values(ByNameCase{"127.0.0.1", 0}, ByNameCase{"localhost", 1}));

struct FailCase {
    const char *name;
    std::string host;
    bool refusedPort;
};

class ConnectFails : public Conn, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ConnectFails, WritesTheFailureTextOverTheFirstRow)
{
    std::string port = GetParam().refusedPort ? std::to_string(RefusedPort()) : "23";
    TelnetConn *conn = Open(GetParam().host, port, SiteFile(Quiet()));
    ASSERT_NE(conn, nullptr);
    // Something the host "sent" before: the text goes over it, the colours stay.
    conn->screen.line(conn->screen.screenTop)->setCell(0, 'x', 0x14);
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
    EXPECT_EQ(conn->screen.line(conn->screen.screenTop)->attrAt(0), 0x14);
    EXPECT_EQ(tabs.tabIcon(0), kTabClosed);
    EXPECT_TRUE(history.entries.empty());
}

// The words are the interface language's: the context's translator gives them.
TEST_F(Conn, FailureTextIsInTheInterfaceLanguage)
{
    std::vector<std::string> asked;
    context.uiText = [&asked](const char *text) {
        asked.push_back(text);
        return std::string("Connection failed!");
    };
    TelnetConn *conn = Open("127.0.0.1", std::to_string(RefusedPort()), SiteFile(Quiet()));
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    EXPECT_EQ(Row(*conn, 0).substr(0, 20), "Connection failed!  ");
    EXPECT_EQ(asked, std::vector<std::string>{"连线失败!"});
}

// "no..such.invalid" is under ".invalid" and fails inside the resolver, so no query leaves the
// machine.
INSTANTIATE_TEST_SUITE_P(Errors, ConnectFails,
                         ::testing::Values(FailCase{"RefusedPort", "127.0.0.1", true},
                                           FailCase{"UnresolvableName", "no..such.invalid", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Conn, OfflineMachineFailsWithoutASocket)
{
    struct Offline : TestNetwork {
        bool MayGoOnline() override { return false; }
    } offline;
    context.platform.network = &offline;
    TelnetConn *conn = Open("127.0.0.1", "23", SiteFile(Quiet()));
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->state, kStateClosed);
    EXPECT_EQ(conn->socket, nullptr);
    EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
}

TEST_F(Conn, ClosingTheTabDuringALookupDestroysWhenTheLookupReports)
{
    LoopbackHost host;
    network.holdLookups = true;
    TelnetConn *conn = Open("slow.example", host.portText());
    ASSERT_NE(conn, nullptr);
    ASSERT_EQ(network.held.size(), 1u);
    EXPECT_EQ(conn->state, kStateResolving);

    tabs.closeTab(tabs.tabIndexOf(*conn));
    EXPECT_EQ(tabs.tabCount(), 0);
    ASSERT_EQ(Connections().size(), 1u); // kept until the lookup is done
    EXPECT_EQ(conn->state, kStateAbandoned);

    network.held[0](true, "127.0.0.1");
    EXPECT_TRUE(Connections().empty());
    Pump(100);
    EXPECT_EQ(host.accepted(), 0); // an abandoned connection never connects
}

TEST_F(Conn, ALookupReportingAfterTheConnectionWasDestroyedIsIgnored)
{
    network.holdLookups = true;
    TelnetConn *conn = Open("slow.example", "23");
    ASSERT_NE(conn, nullptr);
    conn->Destroy(); // as at exit: every tab object goes, whatever its state
    ASSERT_EQ(network.held.size(), 1u);
    network.held[0](true, "127.0.0.1");
    EXPECT_TRUE(Connections().empty());
}

TEST_F(Conn, AnEmptyNameOrUnreadableRepliesOpenNothing)
{
    EXPECT_EQ(OpenConnection(context, "telnet://127.0.0.1", "", "23", ""), nullptr);
    AutoReplyList secret = {{"login:", "*guest", 1, 0}};
    config.appPassword = "pw";
    std::string path = SiteFile(Quiet(), secret);
    config.appPassword = "other"; // the wrong password: the site must not open
    EXPECT_EQ(Open("127.0.0.1", "23", path), nullptr);
    EXPECT_TRUE(Connections().empty());
    EXPECT_EQ(tabs.tabCount(), 0);
}

// ---- receiving ----

TEST_F(Conn, ABurstLargerThanOneReadIsDrainedWithoutMoreData)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    std::string burst;
    for (int i = 0; i < 200; ++i) burst += "line " + std::to_string(i) + std::string(60, '.') + "\r\n";
    burst += "END";
    host.Send(burst); // 14 KB at once, then silence
    EXPECT_TRUE(WaitFor([&] { return Row(*conn, 23).rfind("END", 0) == 0; }));
    EXPECT_EQ(Row(*conn, 22).rfind("line 199", 0), 0u);
}

// A UTF-8 site: its text shown in the screen form it chose (Big5 here), an automatic reply
// matched in that form and sent back in UTF-8; the address's code page over the site's.
TEST_F(Conn, AUtf8SiteIsShownInItsFormAndAnsweredInUtf8)
{
    LoopbackHost host;
    SiteSettings s = Quiet();
    s.extras.codePage = SiteCodePage::Utf8Big5;
    // 密: -> " 站^M", stored in GBK as every reply is.
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s, {{"\xC3\xDC:", " \xD5\xBE^M", 1, 0}}));
    ASSERT_NE(conn, nullptr);
    host.Send("\xE5\xAF" "");  // 密, cut across two sends
    host.Send("\x86:\xF0\x9F\x98\x80");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("\xB1\x4B:\xA1\xBC", 0) == 0; })) << Row(*conn, 0);
    EXPECT_TRUE(host.WaitForReceived("\xE7\xAB\x99\r"));

    TelnetConn *big5 = Open("127.0.0.1#codepage=big5", host.portText(), SiteFile(Quiet()), "other");
    ASSERT_NE(big5, nullptr);
    EXPECT_EQ(big5->codePage(), SiteCodePage::Big5);
    EXPECT_EQ(big5->tabCodePage(), SiteCodePage::Big5);
}

// "简体转繁体" typed on top of each code page: a GB site gets the Big5 bytes the table gives (as
// always), a Big5 site and a UTF-8 site the traditional character in their own code.
TEST_F(Conn, InputConversionOnTopOfTheCodePage)
{
    struct Case {
        SiteCodePage page;
        std::string sent;
    } cases[] = {
        {SiteCodePage::Gb, "\xB3\x6F\xC5\xE9"},
        {SiteCodePage::Big5, "\xB3\x6F\xC5\xE9"},
        {SiteCodePage::Utf8Big5, "這體"},
        {SiteCodePage::Utf8Gb, "這體"},
    };
    for (const Case &c : cases) {
        LoopbackHost host;
        SiteSettings s = Quiet();
        s.pasteWrap = false;
        s.extras.codePage = c.page;
        s.setConversion(0, 1);
        TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
        ASSERT_NE(conn, nullptr);
        conn->SendText("\xD5\xE2\xCC\xE5"); // 这体, program text
        EXPECT_TRUE(host.WaitForReceived(c.sent)) << int(c.page) << ": " << host.received();
        conn->Destroy();
    }
}

TEST_F(Conn, DataReturnsAScrolledBackViewToTheLiveScreen)
{
    struct Observer : ScreenObserver {
        int repaints = 0, scrollBars = 0;
        void PlaceCaret() override {}
        void RepaintAll() override { ++repaints; }
        void ScrollView(ScrollCode) override {}
        void UpdateScrollBar() override { ++scrollBars; }
        void RepaintChangedRows() override {}
    } observer;
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    conn->screen.observer = &observer;
    conn->screen.viewTop = conn->screen.screenTop - 5;
    host.Send("x");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0)[0] == 'x'; }));
    EXPECT_EQ(conn->screen.viewTop, conn->screen.screenTop);
    EXPECT_EQ(observer.repaints, 1);
    EXPECT_EQ(observer.scrollBars, 1);
    conn->screen.observer = nullptr;
}

TEST_F(Conn, ReceivedLinesAreScannedForLinks)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    host.Send("plain\r\nsee http://bbs.example/x\r\nEND");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 2).rfind("END", 0) == 0; }));
    EXPECT_EQ(conn->screen.line(conn->screen.screenTop)->hasLink, 0);
    EXPECT_EQ(conn->screen.line(conn->screen.screenTop + 1)->hasLink, 1);
}

struct AlertCase {
    const char *name;
    bool shown;
    bool foreground;
    int messageSound;
    int image;   // after BEL, then more data
    bool unseen; // the main window was not in front
    int beeps;
    size_t wavs;
};

class Bell : public Conn, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(Bell, MarksTheTabAndSoundsAsConfigured)
{
    struct Observer : ScreenObserver {
        void PlaceCaret() override {}
        void RepaintAll() override {}
        void ScrollView(ScrollCode) override {}
        void UpdateScrollBar() override {}
        void RepaintChangedRows() override {}
    } observer;
    const AlertCase &c = GetParam();
    config.messageSound = uint8_t(c.messageSound);
    config.wavFile = "ding.wav";
    window.foreground = c.foreground;
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    if (c.shown) conn->screen.observer = &observer;
    host.Send("\a");
    ASSERT_TRUE(WaitFor([&] { return sound.beeps + sound.played.size() > 0 || Alerts().unseenMessage; }, 500) ||
                c.messageSound == 0);
    host.Send("after");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("after", 0) == 0; }));
    EXPECT_EQ(tabs.tabIcon(0), c.image);
    EXPECT_EQ(Alerts().unseenMessage, c.unseen);
    EXPECT_EQ(sound.beeps, c.beeps);
    ASSERT_EQ(sound.played.size(), c.wavs);
    if (c.wavs) { EXPECT_EQ(sound.played[0], "ding.wav"); }
    conn->screen.observer = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bell,
    ::testing::Values(AlertCase{"BackgroundTabKeepsTheBellImage", false, true, 1, kTabBell, false, 1, 0},
                      AlertCase{"ShownTabStaysSeen", true, true, 1, kTabConnected, false, 1, 0},
                      AlertCase{"WindowBehindIsFlaggedSilently", true, false, 0, kTabConnected, true, 0, 0},
                      AlertCase{"WavFile", false, false, 2, kTabBell, true, 0, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// A host sending bells without pause rings once per quiet time, not once per byte: every ring is
// a request to the window system, and tens of thousands a second held the whole window up.
TEST_F(Conn, ABellStormRingsOncePerQuietTime)
{
    config.messageSound = 1;
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    host.Send(std::string(5000, '\a') + "one");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("one", 0) == 0; }));
    EXPECT_EQ(sound.beeps, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(TelnetConn::kBellQuietMs + 20));
    host.Send(std::string(5000, '\a') + "\rtwo");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("two", 0) == 0; }));
    EXPECT_EQ(sound.beeps, 2);
}

TEST_F(Conn, DataInABackgroundTabShowsNewDataAndTheTimerFlashesAnUnseenMessage)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    host.Send("x");
    ASSERT_TRUE(WaitFor([&] { return tabs.tabIcon(0) == kTabNewData; }));
    Alerts().unseenMessage = true;
    config.flashOnMessage = false;
    TickConnections(context);
    EXPECT_EQ(window.flashes, 0);
    config.flashOnMessage = true;
    TickConnections(context);
    EXPECT_EQ(window.flashes, 1);
    EXPECT_EQ(conn->secondsConnected, 2u);
}

TEST_F(Conn, AutoSwitchBringsTheRingingTabToFront)
{
    LoopbackHost host;
    TelnetConn *ringing = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    TelnetConn *other = Open("127.0.0.1", host.portText(), SiteFile(Quiet()), "other");
    ASSERT_TRUE(WaitFor([&] { return other->state == kStateConnected && host.accepted() == 2; }));
    tabs.switchToTab(tabs.tabIndexOf(*other));
    Alerts().autoSwitch = true;
    ringing->NewMessageAlert();
    EXPECT_EQ(tabs.current, tabs.tabIndexOf(*ringing));
    EXPECT_EQ(window.broughtToFront, 1);
}

// ---- closing and reconnecting ----

struct DropCase {
    int secondsBeforeDrop;
    int reconnectWithin;
    bool reconnects;
};

class Drop : public Conn, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, ReconnectsAtOnceOnlyWithinTheWindow)
{
    SiteSettings s = Quiet();
    s.reconnectEnabled = true;
    s.reconnectWithin = GetParam().reconnectWithin;
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    Ticks(*conn, GetParam().secondsBeforeDrop);
    host.Send("old screen");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("old screen", 0) == 0; }));
    host.HangUp();
    if (GetParam().reconnects) {
        ASSERT_TRUE(WaitFor([&] { return host.accepted() == 2 && conn->state == kStateConnected; }));
        EXPECT_EQ(conn->secondsConnected, 0u);
        EXPECT_EQ(tabs.tabIcon(0), kTabConnected);
        EXPECT_EQ(Row(*conn, 0).find("old screen"), std::string::npos); // pushed into the scroll-back
        EXPECT_EQ(history.entries.size(), 2u);                          // every connect is recorded
    } else {
        ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
        Ticks(*conn, 5);
        Pump(100);
        EXPECT_EQ(host.accepted(), 1);
        EXPECT_EQ(conn->state, kStateClosed);
        EXPECT_EQ(tabs.tabIcon(0), kTabClosed);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Drop,
                         ::testing::Values(DropCase{10, 15, true}, DropCase{15, 15, true}, DropCase{20, 15, false},
                                           DropCase{0, -1, false}));

TEST_F(Conn, TheLastWordsOfAClosingHostAreShown)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    host.Send(std::string(40000, '.') + "\r\nbye");
    host.HangUp();
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    EXPECT_EQ(Row(*conn, 1).rfind("bye", 0), 0u); // after more than one read's worth
}

TEST_F(Conn, ReconnectDelayCountsTicksAndIsRestoredFromTheSiteFile)
{
    SiteSettings s = Quiet();
    s.reconnectEnabled = true;
    s.reconnectDelay = 3;
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    host.HangUp();
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    for (int tick = 1; tick <= 3; ++tick) {
        conn->Tick();
        Pump(30);
        EXPECT_EQ(host.accepted(), 1) << "tick " << tick;
    }
    conn->Tick(); // the fourth tick after the drop
    ASSERT_TRUE(WaitFor([&] { return host.accepted() == 2 && conn->state == kStateConnected; }));
    EXPECT_EQ(conn->settings.reconnectDelay, 3);
}

// In place, live or not: the old session ends, the same tab logs in again.
TEST_F(Conn, ReconnectOfAnOpenConnectionReconnectsInPlace)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    conn->Reconnect();
    EXPECT_EQ(tabs.tabCount(), 1);
    EXPECT_TRUE(WaitFor([&] { return host.accepted() == 2 && conn->state == kStateConnected; }));
    EXPECT_EQ(tabs.tabCount(), 1);
    EXPECT_EQ(Connections().size(), 1u);
}

TEST_F(Conn, CloseTabOnDisconnectDestroysTheConnection)
{
    config.closeTabOnDisconnect = true;
    LoopbackHost host;
    OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    host.HangUp();
    EXPECT_TRUE(WaitFor([&] { return Connections().empty(); }));
    EXPECT_EQ(tabs.tabCount(), 0);
}

// ---- the timer ----

struct IdleCase {
    const char *name;
    bool enabled;
    int idleSeconds;
    std::vector<int> sendTextAt; // ticks after which the user sends something
    int ticks;
    int expectedIdleTexts;
};

class AntiIdle : public Conn, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(AntiIdle, RepeatsAfterEverySilentPeriod)
{
    const IdleCase &c = GetParam();
    SiteSettings s = Quiet();
    s.idleEnabled = c.enabled;
    s.idleSeconds = c.idleSeconds;
    s.idleString = "^[OA";
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    for (int t = 1; t <= c.ticks; ++t) {
        conn->Tick();
        for (int at : c.sendTextAt)
            if (at == t) conn->SendText("k");
    }
    std::string expected;
    int texts = 0;
    host.WaitForReceived("never", 200); // let everything arrive
    std::string got = host.received();
    for (size_t at = got.find("\x1bOA"); at != std::string::npos; at = got.find("\x1bOA", at + 1)) ++texts;
    EXPECT_EQ(texts, c.expectedIdleTexts) << got;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AntiIdle,
    ::testing::Values(IdleCase{"EveryThreeSeconds", true, 3, {}, 9, 3},
                      IdleCase{"AKeyRestartsTheCount", true, 3, {2, 4}, 6, 0},
                      IdleCase{"AKeyThenSilence", true, 3, {1}, 7, 2},
                      IdleCase{"ZeroSecondsNeverSends", true, 0, {}, 10, 0},
                      IdleCase{"Disabled", false, 3, {}, 10, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Conn, PausedAutoReplySendsPiecesOnTheirTicks)
{
    // "A", a two-second pause, "B", another, "C": A at once, B on the second tick, C two later.
    AutoReplyList replies = {{"login:", " A#p2B#p2C", 1, 0}};
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet(), replies));
    host.Send("login:");
    ASSERT_TRUE(host.WaitForReceived("A"));
    const char *after[] = {"A", "AB", "AB", "ABC"};
    for (int tick = 0; tick < 4; ++tick) {
        conn->Tick();
        host.WaitForReceived(std::string(after[tick]) + "?", 100);
        EXPECT_EQ(host.received(), after[tick]) << "tick " << tick + 1;
    }
}

TEST_F(Conn, PendingSendsWaitWhileDisconnected)
{
    LoopbackHost host;
    SiteSettings s = Quiet();
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    conn->pendingSends.queue("later", 1);
    host.HangUp();
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    Ticks(*conn, 3);
    EXPECT_EQ(conn->pendingSends.entries().size(), 1u);
}

// ---- sending ----

struct TextCase {
    const char *name;
    bool pasteWrap;
    int columns;
    std::string text;
    std::string sent;
};

class SendTextTo : public Conn, public ::testing::WithParamInterface<TextCase> {};

// The connection's own wrap settings rule (the defaults would leave these texts alone).
TEST_P(SendTextTo, ShapesTextWithTheSitesOwnSettings)
{
    config.defaultSite.pasteWrap = !GetParam().pasteWrap;
    config.defaultSite.pasteWrapColumns = 78;
    SiteSettings s = Quiet();
    s.pasteWrap = GetParam().pasteWrap;
    s.pasteWrapColumns = GetParam().columns;
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    EXPECT_EQ(conn->SendText(GetParam().text), long(GetParam().sent.size()));
    EXPECT_TRUE(WaitFor([&] { return host.received().size() >= GetParam().sent.size(); }));
    EXPECT_EQ(host.received(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendTextTo,
    ::testing::Values(TextCase{"WrapsBeforeAWordThatDoesNotFit", true, 5, "abc def", "abc \rdef"},
                      TextCase{"LineEndsBecomeTheMapsEnter", false, 5, "abc def\r\nx", "abc def\rx"},
                      TextCase{"WrapKeepsLineEnds", true, 10, "ab\r\ncd", "ab\rcd"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Conn, InputConversionTurnsBig5IntoGb)
{
    SiteSettings s = Quiet();
    s.setConversion(0, 2); // typed text traditional (Big5) to simplified (GB)
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    conn->SendText("\xC5\xE9"); // 體 in Big5
    ASSERT_TRUE(WaitFor([&] { return host.received().size() >= 2; }));
    EXPECT_EQ(host.received(), "\xCC\xE5"); // 体 in GB
}

TEST_F(Conn, ALargePasteReturnsAtOnceAndArrivesWhole)
{
    LoopbackHost host;
    SiteSettings s = Quiet();
    s.pasteWrap = false;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    std::string big(1 << 20, 'z');
    EXPECT_EQ(conn->SendText(big), long(big.size()));
    EXPECT_TRUE(WaitFor([&] { return host.received().size() == big.size(); }, 20000));
}

TEST_F(Conn, SendingToAVanishedHostFailsWithoutACrash)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Quiet()));
    EXPECT_GT(conn->SendText(std::string(1 << 20, 'q')), 0); // still being written when the host goes
    host.HangUp();
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    EXPECT_EQ(conn->SendText("more"), -1);
    EXPECT_EQ(conn->SendRaw("x"), -1);
    EXPECT_EQ(conn->SendRaw(""), 0);
}

TEST_F(Conn, ChangingSettingsSavesResizesAndReportsTheSize)
{
    LoopbackHost host;
    std::string path = SiteFile(Quiet());
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), path);
    SiteSettings s = conn->settings;
    s.columns = 100;
    s.rows = 30;
    s.scrollbackLines = 90;
    conn->ChangeSettings(s, {{"x", " y", 1, 0}});
    EXPECT_EQ(conn->screen.cols, 100);
    EXPECT_EQ(conn->screen.rows, 30);
    EXPECT_EQ(conn->screen.lineCount, 90);
    EXPECT_TRUE(host.WaitForReceived("\xFF\xFA\x1F\x00\x64\x00\x1E\xFF\xF0"));
    SiteSettings stored;
    AutoReplyList replies;
    ASSERT_TRUE(loadSiteSettings(path, config.defaultSite, stored, replies, context.replyKey()));
    EXPECT_EQ(stored.columns, 100);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(conn->autoReplies.size(), 1u);
}

TEST_F(Conn, AConnectionHoldsOneUseOfTheConversionTablesWhileItConverts)
{
    const int base = TheCodeConverter().convUsers();
    SiteSettings s = Quiet();
    s.setConversion(0, 2);
    TelnetConn *conn = Open("127.0.0.1", std::to_string(RefusedPort()), SiteFile(s));
    ASSERT_NE(conn, nullptr);
    struct Step {
        int display, input, users;
    } steps[] = {{1, 0, 1}, {0, 0, 0}, {2, 1, 1}};
    for (const Step &step : steps) {
        SiteSettings changed = conn->settings;
        changed.setConversion(step.display, step.input);
        conn->ChangeSettings(changed, {});
        EXPECT_EQ(TheCodeConverter().convUsers(), base + step.users);
    }
    conn->Destroy();
    EXPECT_EQ(TheCodeConverter().convUsers(), base);
}

// ---- a connection without a host (the ANSI editor) ----

TEST_F(Conn, LocalConnectionFeedsItsOwnScreen)
{
    config.editorColumns = 100;
    config.editorRows = 30;
    TelnetConn *conn = TelnetConn::Create(context, "new.ans", "new.ans", "", "");
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->state, kStateLocal);
    EXPECT_EQ(tabs.tabIcon(0), kTabLocal);
    EXPECT_EQ(conn->screen.cols, 100);
    EXPECT_EQ(conn->screen.lineCount, 60);
    EXPECT_EQ(conn->SendRaw("\x1b[1;31mab"), 0);
    EXPECT_EQ(Row(*conn, 0).substr(0, 3), "ab ");
    EXPECT_EQ(conn->screen.line(0)->attrAt(0), 0x09);
    conn->Tick();
    EXPECT_EQ(conn->state, kStateLocal);
}

TEST_F(Conn, BlockPasteInTheEditorStartsEveryPieceAtTheSameColumn)
{
    TelnetConn *conn = TelnetConn::Create(context, "new.ans", "new.ans", "", "");
    ASSERT_NE(conn, nullptr);
    conn->screen.insertMode = false;
    conn->screen.cursorX = 3;
    conn->SendText("ab\r\ncd\r\nef", true);
    EXPECT_EQ(Row(*conn, 0).substr(0, 6), "   ab ");
    EXPECT_EQ(Row(*conn, 1).substr(0, 6), "   cd ");
    EXPECT_EQ(Row(*conn, 2).substr(0, 6), "   ef ");
}

// ---- texts ----

TEST(ConnTexts, AddressAndHistoryEntry)
{
    struct {
        const char *url, *port, *address;
    } addresses[] = {
        {"telnet://bbs.example", "23", "telnet://bbs.example"},
        {"telnet://bbs.example", "2323", "telnet://bbs.example:2323"},
    };
    for (auto &c : addresses) EXPECT_EQ(AddressText(c.url, c.port), c.address);
    EXPECT_EQ(ConnectionHistoryEntry("bbs", "telnet://h", "2323", "/d/sites/bbs"), "sbbs\th:2323\t/d/sites/");
    EXPECT_EQ(ConnectionHistoryEntry("bbs", "telnet://h", "23", ""), "sbbs\th\t");
    // the name is GBK, the path it ends in is on disk (UTF-8)
    EXPECT_EQ(ConnectionHistoryEntry("\xD6\xF7", "telnet://h", "23", "/d/x;\xE4\xB8\xBB"), "s\xD6\xF7\th\t/d/x;");
}

TEST(ConnTexts, PasteWrapping)
{
    struct {
        std::string text;
        int width, start;
        std::string out;
    } cases[] = {
        {"abc def", 5, 0, "abc |def"},
        {std::string(200, 'x'), 78, 0, "|" + std::string(200, 'x')}, // never split, own line
        {"\xB0\xA1\xB0\xA1\xB0\xA1", 5, 0, "\xB0\xA1\xB0\xA1|\xB0\xA1"},
        {"ab cd", 4, 2, "|ab |cd"},
        {"a\r\nb", 5, 4, "a|b"},
        {"\xB0", 5, 0, "\xB0"}, // a lead byte at the end is not read past
    };
    for (auto &c : cases) EXPECT_EQ(WrapPaste(c.text, c.width, c.start, "|"), c.out) << c.text;
}

} // namespace
} // namespace vetra::test
