// A transfer that does not end well, in a connection of this process to a real telnetd running
// real sz: cancelled in the middle, the host's side killed, the host gone silent. Each time the
// partial file is gone (the private folder too), the user is told why, and where the host lives
// on its prompt comes back to the screen.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <filesystem>
#include <signal.h>

#include "WaitFor.h"
#include "support/ConnFixture.h"
#include "support/LoopbackHost.h"
#include "support/ZmodemHosts.h"
#include "transfer/ZmodemSession.h"

namespace vetra::test {
namespace {

namespace fs = std::filesystem;

class ZmodemSessionTest : public ConnFixture {
protected:
    void SetUp() override
    {
        ConnFixture::SetUp();
        transfers.plan = [this](const TransferRequest &, ZmodemSession::Decided decided) {
            TransferPlan plan;
            plan.downloadFolder = downloads.path().string();
            decided(plan, {});
        };
        transfers.watcher = [this](const TransferRequest &) {
            ZmodemSession::Watcher w;
            w.started = [this](ZmodemSession &s) { session = &s; };
            w.progressed = [this](ZmodemSession &s) { bytesSeen = s.report().bytes(); };
            w.finished = [this](const TransferRequest &, const TransferOutcome &o) {
                session = nullptr;
                outcome = o;
                finished = true;
            };
            return w;
        };
        context.transfers = &transfers;
    }
    void TearDown() override
    {
        context.transfers = nullptr;
        ConnFixture::TearDown();
    }
    bool ScreenHas(const TelnetConn &conn, const std::string &text)
    {
        for (int r = 0; r < 24; ++r)
            if (Row(conn, r).find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> Downloads() const
    {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(downloads.path())) names.push_back(e.path().filename().string());
        return names;
    }
    int HostPid(const ZmodemHost &host) const { return std::stoi(ReadFile(host.pidFile())); }
    // The host's sz: the one child of the session's shell.
    int HostSz(const ZmodemHost &host) const
    {
        const std::string pid = std::to_string(HostPid(host));
        const std::string children = ReadFile("/proc/" + pid + "/task/" + pid + "/children");
        return children.empty() ? -1 : std::stoi(children);
    }
    std::string Screen(const TelnetConn &conn) const
    {
        std::string all;
        for (int r = 0; r < 24; ++r) all += Row(conn, r) + "\n";
        return all;
    }

    QtTransfers transfers;
    TempDir downloads;
    ZmodemSession *session = nullptr;
    uint64_t bytesSeen = 0;
    bool finished = false;
    TransferOutcome outcome;
};

constexpr size_t kBig = 64u << 20; // long enough on loopback to be stopped in the middle

TEST_F(ZmodemSessionTest, CancelInTheMiddle)
{
    if (!TelnetdHost::Available() || !fs::exists("/usr/bin/sz")) GTEST_SKIP() << "needs telnetd and lrzsz";
    ZmodemHost host(Via::Telnet);
    ASSERT_TRUE(host.up());
    WriteFile(host.files() + "/big.bin", Payload(kBig, 5));
    host.SetCommand("sz big.bin");
    TelnetConn *conn = Open("127.0.0.1", std::to_string(host.cliArgs()[1].toInt()));
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(WaitFor([&] { return session && bytesSeen > 0; }, 20000));
    EXPECT_TRUE(conn->transferRunning());
    session->Cancel();
    ASSERT_TRUE(WaitFor([&] { return finished; }, 10000));
    EXPECT_EQ(outcome.result, TransferOutcome::Cancelled);
    EXPECT_EQ(outcome.message, kTransferCancelledText);
    EXPECT_TRUE(Downloads().empty()); // neither the partial file nor the private folder
    // The host's sz was told and ended: its prompt is on the screen, and keys reach it again.
    ASSERT_TRUE(WaitFor([&] { return ScreenHas(*conn, "HOST-DONE"); }, 10000)) << Screen(*conn);
    EXPECT_FALSE(ScreenHas(*conn, "HOST-DONE 0"));
    conn->SendText("typed\r");
    EXPECT_TRUE(WaitFor([&] { return ScreenHas(*conn, "GOT:typed"); }, 10000));
}

TEST_F(ZmodemSessionTest, HostKilledInTheMiddle)
{
    if (!TelnetdHost::Available() || !fs::exists("/usr/bin/sz")) GTEST_SKIP() << "needs telnetd and lrzsz";
    ZmodemHost host(Via::Telnet);
    ASSERT_TRUE(host.up());
    WriteFile(host.files() + "/big.bin", Payload(kBig, 6));
    host.SetCommand("sz big.bin");
    TelnetConn *conn = Open("127.0.0.1", std::to_string(host.cliArgs()[1].toInt()));
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(WaitFor([&] { return session && bytesSeen > 0; }, 20000));
    // The session's shell dies: telnetd closes the connection under the transfer.
    kill(HostPid(host), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return finished; }, 10000));
    EXPECT_EQ(outcome.result, TransferOutcome::Failed);
    EXPECT_EQ(outcome.message, kTransferClosedText);
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(ZmodemSessionTest, SilentHostFailsWithinTheLimit)
{
    if (!TelnetdHost::Available() || !fs::exists("/usr/bin/sz")) GTEST_SKIP() << "needs telnetd and lrzsz";
    ZmodemHost host(Via::Telnet);
    ASSERT_TRUE(host.up());
    WriteFile(host.files() + "/big.bin", Payload(kBig, 7));
    host.SetCommand("sz big.bin");
    TelnetConn *conn = Open("127.0.0.1", std::to_string(host.cliArgs()[1].toInt()));
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(WaitFor([&] { return session && bytesSeen > 0; }, 20000));
    const int sz = HostSz(host);
    ASSERT_GT(sz, 0);
    kill(sz, SIGSTOP); // alive, holding the connection, saying nothing: lrzsz's rz would wait for minutes
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(WaitFor([&] { return finished; }, (ZmodemSession::kStallSeconds + 10) * 1000));
    EXPECT_LE(waited.elapsed(), (ZmodemSession::kStallSeconds + 2) * 1000);
    EXPECT_EQ(outcome.result, TransferOutcome::Failed);
    EXPECT_EQ(outcome.message, kTransferStalledText);
    EXPECT_TRUE(Downloads().empty());
    EXPECT_FALSE(conn->transferRunning());
    kill(sz, SIGKILL);
    kill(sz, SIGCONT);
}

// A host's text that ends in what could begin a start is held back only a moment: it reaches the
// screen by itself, and an automatic reply to it goes out once, at once.
TEST_F(ZmodemSessionTest, TextEndingInStarsShowsAfterAMoment)
{
    for (SiteCodePage page : {SiteCodePage::Gb, SiteCodePage::Utf8Gb}) {
        SCOPED_TRACE(int(page));
        SiteSettings s;
        s.idleEnabled = false;
        s.reconnectEnabled = false;
        s.extras.codePage = page;
        LoopbackHost host;
        TelnetConn *conn = OpenConnected("127.0.0.1", host.portText(), SiteFile(s, {{"rate it **", " 5", 1, 0}}));
        ASSERT_NE(conn, nullptr);
        host.Send("rate it **");
        ASSERT_TRUE(host.WaitForReceived("5"));
        EXPECT_TRUE(WaitFor([&] { return ScreenHas(*conn, "rate it **"); }, 2000)) << Screen(*conn);
        Pump(200);
        EXPECT_EQ(host.received(), "5");
        EXPECT_FALSE(conn->transferRunning());
    }
}

} // namespace
} // namespace vetra::test
