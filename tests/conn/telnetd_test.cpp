// A real connection talking to the real telnet server of inetutils: negotiation, the terminal
// type it learns and the window size the program behind it sees, before and after a settings
// change.
#include <gtest/gtest.h>

#include "formats/SiteFile.h"
#include "support/ConnFixture.h"
#include "support/LoopbackHost.h"
#include "support/TelnetdHost.h"

namespace vetra::test {
namespace {

struct TypeCase {
    const char *configured;
    const char *seen;
};

class Telnetd : public ConnFixture, public ::testing::WithParamInterface<TypeCase> {
protected:
    std::string Script() { return WriteProgram(dir.file("show"), kShowTermAndSize); }
    static std::string ScreenText(const TelnetConn &conn)
    {
        std::string text;
        for (int r = 0; r < conn.screen.rows; ++r) text += Row(conn, r) + "\n";
        return text;
    }
    static bool Shows(const TelnetConn &conn, const std::string &needle, int timeoutMs = 10000)
    {
        return WaitFor([&] { return ScreenText(conn).find(needle) != std::string::npos; }, timeoutMs);
    }
};

TEST_P(Telnetd, LearnsTheTerminalTypeAndFollowsASettingsChange)
{
    if (!TelnetdHost::Available()) GTEST_SKIP() << "no " << TelnetdHost::kTelnetd;
    TelnetdHost host(Script());
    ASSERT_TRUE(host.listening());
    SiteSettings s;
    s.idleEnabled = false;
    s.reconnectEnabled = false;
    s.terminalType = GetParam().configured;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    ASSERT_NE(conn, nullptr);
    EXPECT_TRUE(Shows(*conn, std::string("TERM=") + GetParam().seen + " SIZE=24 80")) << ScreenText(*conn);

    SiteSettings bigger = conn->settings;
    bigger.columns = 100;
    bigger.rows = 30;
    conn->ChangeSettings(bigger, conn->autoReplies);
    EXPECT_EQ(conn->screen.cols, 100);
    EXPECT_GT(conn->SendText("x\r\n"), 0);
    EXPECT_TRUE(Shows(*conn, "NOW=30 100")) << ScreenText(*conn);
}

INSTANTIATE_TEST_SUITE_P(Types, Telnetd,
                         ::testing::Values(TypeCase{"VT100", "vt100"}, TypeCase{"ANSI", "ansi"}),
                         [](const auto &info) { return std::string(info.param.configured); });

using TelnetdSession = ConnFixture;

TEST_F(TelnetdSession, HangingUpClosesTheConnection)
{
    if (!TelnetdHost::Available()) GTEST_SKIP() << "no " << TelnetdHost::kTelnetd;
    TelnetdHost host(WriteProgram(dir.file("bye"), "#!/bin/sh\necho bye\n"));
    ASSERT_TRUE(host.listening());
    SiteSettings s;
    s.reconnectEnabled = false;
    TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s));
    ASSERT_NE(conn, nullptr);
    EXPECT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }, 10000));
    EXPECT_EQ(tabs.tabIcon(0), kTabClosed);
}

} // namespace
} // namespace vetra::test
