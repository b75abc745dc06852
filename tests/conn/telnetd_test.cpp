// A real connection talking to the real telnet server of inetutils: negotiation, the terminal
// type it learns and the window size the program behind it sees, before and after a settings
// change; 8-bit text typed through vetra-cli connect.
#include <gtest/gtest.h>

#include <QProcess>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "WaitFor.h"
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

std::string ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The daemon asks DO BINARY; refused, it clears the eighth bit of every byte typed ("中文输入测试"
// stored as "VPNDJdHk2bJT"). Typed GB text and a byte 0xFF (doubled on the wire, undoubled by
// the daemon) must reach the program behind it whole.
TEST_F(TelnetdSession, TypedChineseReachesCatWhole)
{
    if (!TelnetdHost::Available()) GTEST_SKIP() << "no " << TelnetdHost::kTelnetd;
    const char *cli = VETRA_BINARY_DIR "/bin/vetra-cli";
    ASSERT_EQ(access(cli, X_OK), 0) << "build vetra-cli first";
    const std::string stored = dir.file("typed");
    TelnetdHost host(WriteProgram(dir.file("store"), "#!/bin/sh\nexec cat > " + stored + "\n"));
    ASSERT_TRUE(host.listening());
    QProcess run;
    // "中文输入测试" in GB, a byte 0xFF, the end of the line.
    run.start(cli, {"connect", QString::fromStdString("127.0.0.1:" + host.portText()), "--seconds", "3", "--send",
                    "\\xd6\\xd0\\xce\\xc4\\xca\\xe4\\xc8\\xeb\\xb2\\xe2\\xca\\xd4\\xff!\\x0a"});
    ASSERT_TRUE(run.waitForStarted());
    ASSERT_TRUE(run.waitForFinished(30000));
    const std::string out = run.readAllStandardOutput().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const std::string expected = "\xd6\xd0\xce\xc4\xca\xe4\xc8\xeb\xb2\xe2\xca\xd4\xff!\n";
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(stored) == expected; }, 10000))
        << "stored: " << ReadBytes(stored) << "\n" << out;
}

} // namespace
} // namespace vetra::test
