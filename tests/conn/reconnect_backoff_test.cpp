// Automatic reconnection against hosts that never stay up: a host that accepts and closes at once,
// a port where nothing listens. Attempts come at most once a second, the waits double up to a
// minute, and after the last attempt the tab stays closed; a connection that was really up is
// still reconnected at once.
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "WaitFor.h"
#include "support/ConnFixture.h"
#include "support/HostileHosts.h"
#include "support/LoopbackHost.h"

namespace vetra::test {
namespace {

class Backoff : public ConnFixture {
protected:
    SiteSettings Reconnecting()
    {
        SiteSettings s;
        s.idleEnabled = false;
        s.reconnectEnabled = true;
        s.reconnectWithin = 15;
        return s;
    }
    // Waits until the attempt running now has ended: the connection is closed again, or gone
    // (giving up closes the tab, which destroys it).
    void SettleAttempt(TelnetConn *conn)
    {
        const auto gone = [conn] {
            const auto &all = Connections();
            return std::find(all.begin(), all.end(), conn) == all.end();
        };
        ASSERT_TRUE(WaitFor([&] { return gone() || conn->state == kStateClosed; }, 10000));
    }
    // Ticks one second at a time; the ticks on which an attempt started.
    std::vector<int> AttemptTicks(TelnetConn *conn, int ticks, std::vector<int> *countdowns = nullptr)
    {
        std::vector<int> at;
        for (int t = 1; t <= ticks; ++t) {
            if (countdowns) countdowns->push_back(conn->reconnectCountdown());
            conn->Tick();
            if (conn->state != kStateClosed) {
                at.push_back(t);
                SettleAttempt(conn);
            }
        }
        return at;
    }
};

// The waits 1, 2, 4, 8, 16, 32, 60, 60 ... seconds between ten attempts after the first.
const std::vector<int> kAttemptTicks = {1, 3, 7, 15, 31, 63, 123, 183, 243, 303};

TEST_F(Backoff, AHostThatClosesAtOnceIsTriedLessAndLessThenLeftClosed)
{
    ClosingHost host;
    TelnetConn *conn = Open("127.0.0.1", std::to_string(host.port()), SiteFile(Reconnecting()));
    ASSERT_NE(conn, nullptr);
    SettleAttempt(conn);
    ASSERT_TRUE(WaitFor([&] { return host.accepted() == 1; }));
    Pump(200);
    EXPECT_EQ(host.accepted(), 1) << "an empty connection was reconnected at once";
    std::vector<int> countdowns;
    EXPECT_EQ(AttemptTicks(conn, 400, &countdowns), kAttemptTicks);
    EXPECT_EQ(host.accepted(), 11);
    // The status bar's countdown: before tick 4 (after the attempt of tick 3) four seconds remain.
    EXPECT_EQ(std::vector<int>(countdowns.begin(), countdowns.begin() + 8), (std::vector<int>{1, 2, 1, 4, 3, 2, 1, 8}));
    EXPECT_EQ(conn->reconnectCountdown(), -1) << "gave up";
    EXPECT_EQ(conn->state, kStateClosed);
    EXPECT_EQ(tabs.tabCount(), 1);
    EXPECT_EQ(tabs.tabIcon(0), kTabClosed);

    // The command starts over: at once, then the short waits again.
    conn->Reconnect();
    SettleAttempt(conn);
    EXPECT_EQ(AttemptTicks(conn, 3), (std::vector<int>{1, 3}));
}

// A reset while the connect is still in progress once made the socket start a new connection
// each time it looked, a hundred or more per attempt; now each attempt is one connection.
TEST_F(Backoff, AHostThatResetsAtOnceGetsOneConnectionPerAttempt)
{
    ResettingHost host;
    ASSERT_NE(host.port(), 0);
    TelnetConn *conn = Open("127.0.0.1", std::to_string(host.port()), SiteFile(Reconnecting()));
    ASSERT_NE(conn, nullptr);
    // The reset is there before the event loop first looks at the connect, as from a busy window.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SettleAttempt(conn);
    ASSERT_TRUE(WaitFor([&] { return host.accepted() >= 1; }));
    Pump(300);
    EXPECT_EQ(host.accepted(), 1) << "connections for the first attempt";
    EXPECT_EQ(AttemptTicks(conn, 8), (std::vector<int>{1, 3, 7}));
    Pump(300);
    EXPECT_EQ(host.accepted(), 4) << "connections for four attempts";
}

TEST_F(Backoff, ARefusedPortWaitsTheSameWay)
{
    TelnetConn *conn = Open("127.0.0.1", std::to_string(RefusedPort()), SiteFile(Reconnecting()));
    ASSERT_NE(conn, nullptr);
    SettleAttempt(conn);
    EXPECT_EQ(AttemptTicks(conn, 16), (std::vector<int>{1, 3, 7, 15}));
}

TEST_F(Backoff, GivingUpClosesTheTabAsADropDoes)
{
    config.closeTabOnDisconnect = true;
    TelnetConn *conn = Open("127.0.0.1", std::to_string(RefusedPort()), SiteFile(Reconnecting()));
    ASSERT_NE(conn, nullptr);
    SettleAttempt(conn);
    // The last failed attempt destroys the connection: never look at it after that.
    auto gone = [] { return Connections().empty(); };
    for (int t = 0; t < 400 && !gone(); ++t) {
        conn->Tick();
        ASSERT_TRUE(WaitFor([&] { return gone() || conn->state == kStateClosed; }, 10000));
    }
    EXPECT_TRUE(Connections().empty());
    EXPECT_EQ(tabs.tabCount(), 0);
}

// "断线后自动重连": a drop after the record's window (here one second) is reconnected too, after
// the first wait; without the option the tab stays closed.
TEST_F(Backoff, ADropAfterTheWindowIsReconnectedOnlyWithTheOption)
{
    for (bool always : {false, true}) {
        SCOPED_TRACE(always ? "on" : "off");
        SiteSettings s = Reconnecting();
        s.reconnectWithin = 1;
        s.extras.reconnectAlways = always;
        LoopbackHost host;
        TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
        host.Send("banner");
        ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("banner", 0) == 0; }));
        for (int t = 0; t < 3; ++t) conn->Tick(); // up for three seconds
        host.HangUp();
        SettleAttempt(conn);
        Pump(200);
        EXPECT_EQ(host.accepted(), 1) << "a long session is never reconnected at once";
        EXPECT_EQ(conn->reconnectCountdown(), always ? 1 : -1);
        conn->Tick();
        if (always) {
            EXPECT_TRUE(WaitFor([&] { return host.accepted() == 2 && conn->state == kStateConnected; }));
        } else {
            for (int t = 0; t < 3; ++t) conn->Tick();
            Pump(200);
            EXPECT_EQ(host.accepted(), 1);
            EXPECT_EQ(conn->state, kStateClosed);
        }
    }
}

// With the option the site's retry count, not the fixed ten, ends the attempts.
TEST_F(Backoff, TheRetryCountOfTheOptionEndsTheAttempts)
{
    SiteSettings s = Reconnecting();
    s.extras.reconnectAlways = true;
    s.extras.reconnectRetries = 3;
    TelnetConn *conn = Open("127.0.0.1", std::to_string(RefusedPort()), SiteFile(s));
    ASSERT_NE(conn, nullptr);
    SettleAttempt(conn);
    EXPECT_EQ(AttemptTicks(conn, 40), (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(conn->reconnectCountdown(), -1) << "gave up";
}

TEST_F(Backoff, AConnectionThatWasUpIsReconnectedAtOnce)
{
    LoopbackHost host;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(Reconnecting()));
    // Data, but dropped before a second passed: not really up, so it waits for the next tick.
    host.Send("banner");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("banner", 0) == 0; }));
    host.HangUp();
    SettleAttempt(conn);
    Pump(200);
    EXPECT_EQ(host.accepted(), 1);
    conn->Tick();
    ASSERT_TRUE(WaitFor([&] { return host.accepted() == 2 && conn->state == kStateConnected; }));
    // Up for a tick with data: the drop is reconnected at once, as always.
    conn->Tick();
    host.Send("\x1b[Hagain");
    ASSERT_TRUE(WaitFor([&] { return Row(*conn, 0).rfind("again", 0) == 0; }));
    host.HangUp();
    ASSERT_TRUE(WaitFor([&] { return host.accepted() == 3 && conn->state == kStateConnected; }));
}

} // namespace
} // namespace vetra::test
