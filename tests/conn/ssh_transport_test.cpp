// SSH boards against OpenSSH's sshd run by the test on 127.0.0.1: key authentication, the pty as
// the host sees it, a window change, and host keys unknown (asked) and changed (refused).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WaitFor.h"
#include "conn/ConnAddress.h"
#include "platform/Transport.h"
#include "support/ConnFixture.h"
#include "support/FakeTransportAsker.h"
#include "support/PasswordSshHost.h"
#include "support/SshdHost.h"

namespace vetra::test {
namespace {


std::string ReadText(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SshTransportTest : public ConnFixture {
protected:
    void SetUp() override
    {
        if (!SshdHost::Available()) GTEST_SKIP() << "no sshd";
        ConnFixture::SetUp();
        host = std::make_unique<SshdHost>();
        ASSERT_TRUE(host->running()) << host->log();
        const char *h = std::getenv("HOME");
        savedHome = h ? h : "";
        setenv("HOME", host->home().c_str(), 1);
        unsetenv("SSH_AUTH_SOCK"); // the user's agent stays out of the test
        network.asker = &asker;
    }
    void TearDown() override
    {
        ConnFixture::TearDown();
        if (host) setenv("HOME", savedHome.c_str(), 1);
    }
    void KnownHosts(const std::string &text) { std::ofstream(host->knownHosts()) << text; }
    TelnetConn *OpenSsh(const std::string &settingsPath = "")
    {
        return OpenConnection(context, host->url(), "ssh site", "23", settingsPath);
    }
    bool ScreenHas(const TelnetConn &conn, const std::string &needle)
    {
        for (int r = 0; r < conn.screen.rows; ++r)
            if (Row(conn, r).find(needle) != std::string::npos) return true;
        return false;
    }
    bool WaitScreen(const TelnetConn &conn, const std::string &needle)
    {
        return WaitFor([&] { return ScreenHas(conn, needle); }, 15000);
    }

    std::unique_ptr<SshdHost> host;
    FakeAsker asker;
    std::string savedHome;
};

TEST_F(SshTransportTest, KeyAuthenticationPtyAndWindowChange)
{
    KnownHosts(host->knownHostsLine());
    SiteSettings s = config.defaultSite;
    s.terminalType = "VT220";
    s.columns = 100;
    s.rows = 30;
    TelnetConn *conn = OpenSsh(SiteFile(s));
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->url, "ssh://" + host->user() + "@127.0.0.1");
    EXPECT_EQ(conn->port, std::to_string(host->port()));
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected; })) << host->log();
    // The GBK banner reaches the screen as bytes, and the host saw the site's TERM and size.
    ASSERT_TRUE(WaitScreen(*conn, "TERM=VT220 SIZE=30 100")) << Row(*conn, 0);
    EXPECT_EQ(Row(*conn, 0).substr(0, 4), "\xBB\xB6\xD3\xAD");
    EXPECT_TRUE(asker.questions.empty()); // a known key asks nothing
    EXPECT_EQ(history.shown.back(), host->url());

    conn->SendText("hello\r\n");
    ASSERT_TRUE(WaitScreen(*conn, "GOT:hello NOW=30 100"));

    SiteSettings bigger = conn->settings;
    bigger.columns = 120;
    bigger.rows = 40;
    conn->ChangeSettings(bigger, conn->autoReplies);
    conn->SendText("again\r\n");
    ASSERT_TRUE(WaitScreen(*conn, "GOT:again NOW=40 120"));
    EXPECT_EQ(conn->state, kStateConnected);
}

TEST_F(SshTransportTest, UnknownHostKeyIsAskedAndAnswered)
{
    struct Case {
        HostKeyAnswer answer;
        bool connects, remembered;
    };
    for (Case c : {Case{HostKeyAnswer::Cancel, false, false}, Case{HostKeyAnswer::AcceptOnce, true, false},
                   Case{HostKeyAnswer::AcceptAndRemember, true, true}}) {
        KnownHosts("");
        asker = FakeAsker{};
        asker.answer = c.answer;
        TelnetConn *conn = OpenSsh();
        ASSERT_NE(conn, nullptr);
        ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected || conn->state == kStateClosed; }));
        ASSERT_EQ(asker.questions.size(), 1u);
        EXPECT_EQ(asker.questions[0].fingerprint, host->fingerprint());
        EXPECT_EQ(asker.questions[0].knownHostsFile, host->knownHosts());
        EXPECT_EQ(asker.questions[0].port, host->port());
        if (c.connects) {
            EXPECT_EQ(conn->state, kStateConnected);
            EXPECT_TRUE(WaitScreen(*conn, "TERM=VT100 SIZE=24 80"));
        } else {
            EXPECT_EQ(conn->state, kStateClosed);
            EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
            EXPECT_EQ(tabs.tabs.back().image, kTabClosed);
        }
        const std::string file = ReadText(host->knownHosts());
        EXPECT_EQ(file.find(host->knownHostsLine().substr(host->knownHostsLine().find(' ') + 1, 40)) != std::string::npos,
                  c.remembered)
            << file;
        conn->Destroy();
    }
    // Remembered: the next connection asks nothing.
    asker = FakeAsker{};
    TelnetConn *conn = OpenSsh();
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected; }));
    EXPECT_TRUE(asker.questions.empty());
}

TEST_F(SshTransportTest, ChangedHostKeyIsRefusedWithoutAQuestion)
{
    const std::string before = host->otherKnownHostsLine();
    KnownHosts(before);
    asker.answer = HostKeyAnswer::AcceptAndRemember; // would accept, were it asked
    TelnetConn *conn = OpenSsh();
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    EXPECT_TRUE(asker.questions.empty());
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_NE(asker.told[0].find(host->fingerprint()), std::string::npos) << asker.told[0];
    EXPECT_NE(asker.told[0].find(host->knownHosts()), std::string::npos) << asker.told[0];
    EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
    EXPECT_EQ(ReadText(host->knownHosts()), before); // the file is left as it was
}

// A refusal is final: the host key cancelled or changed, or no way to log in. Trying again would
// only ask or warn again, so the reconnection rules leave it closed; a host that is not there is
// retried as a telnet one is.
TEST_F(SshTransportTest, RefusalsAreNotRetriedButAbsentHostsAre)
{
    struct Case {
        const char *name;
        std::string knownHosts, url;
        bool retried;
    };
    const Case cases[] = {
        {"unknown key cancelled", "", host->url(), false},
        {"changed key", host->otherKnownHostsLine(), host->url(), false},
        {"no way to log in", host->knownHostsLine(), "ssh://nobody-here@127.0.0.1:" + std::to_string(host->port()), false},
        {"nothing listening", "", "ssh://127.0.0.1:1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KnownHosts(c.knownHosts);
        asker = FakeAsker{};
        TelnetConn *conn = OpenConnection(context, c.url, "x", "23", "");
        ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
        EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
        for (int i = 0; i < 3 && conn->state == kStateClosed; ++i) conn->Tick(); // past the first back-off
        EXPECT_EQ(conn->state != kStateClosed, c.retried);
        conn->Destroy();
    }
}

TEST_F(SshTransportTest, ClosedPortAndWrongUserFailLikeTelnet)
{
    KnownHosts(host->knownHostsLine());
    // No key of this user is authorized and no password can be given.
    TelnetConn *conn = OpenConnection(context, "ssh://nobody-here@127.0.0.1:" + std::to_string(host->port()), "x", "23", "");
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
    conn->Destroy();

    host.reset(); // nothing listens on the port now
    conn = OpenConnection(context, "ssh://127.0.0.1:1", "y", "23", "");
    ASSERT_TRUE(WaitFor([&] { return conn->state == kStateClosed; }));
    EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
    setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
} // namespace vetra::test

namespace vetra::test {
namespace {

// Password authentication against a server that takes nothing else: the password is asked, a
// wrong one asked again, a cancel ends in a failure like telnet's.
class SshPasswordTest : public ConnFixture {
protected:
    void SetUp() override
    {
        ConnFixture::SetUp();
        host = std::make_unique<PasswordSshHost>("guest", "s3cret");
        ASSERT_TRUE(host->listening());
        const char *h = std::getenv("HOME");
        savedHome = h ? h : "";
        std::filesystem::create_directories(dir.file("home/.ssh"));
        std::ofstream(dir.file("home/.ssh/known_hosts")) << host->knownHostsLine();
        setenv("HOME", dir.file("home").c_str(), 1);
        unsetenv("SSH_AUTH_SOCK");
        network.asker = &asker;
    }
    void TearDown() override
    {
        ConnFixture::TearDown();
        host.reset();
        setenv("HOME", savedHome.c_str(), 1);
    }
    std::unique_ptr<PasswordSshHost> host;
    FakeAsker asker;
    std::string savedHome;
};

TEST_F(SshPasswordTest, AskedUntilRightOrCancelled)
{
    struct Case {
        std::vector<std::string> answers;
        bool connects;
        int asks, tried;
    };
    const Case cases[] = {
        {{"s3cret"}, true, 1, 1},
        {{"wrong", "s3cret"}, true, 2, 2},
        {{}, false, 1, 0},                           // cancelled at once
        {{"a", "b", "c", "s3cret"}, false, 3, 3},    // three tries, then no more
    };
    for (const Case &c : cases) {
        asker = FakeAsker{};
        asker.secrets = c.answers;
        const int triedBefore = host->passwordsTried;
        TelnetConn *conn = OpenConnection(context, "ssh://guest@127.0.0.1:" + std::to_string(host->port()), "pw", "23", "");
        ASSERT_NE(conn, nullptr);
        ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected || conn->state == kStateClosed; }));
        EXPECT_EQ(conn->state == kStateConnected, c.connects);
        if (c.connects) EXPECT_TRUE(WaitFor([&] { return Row(*conn, 0).substr(0, 11) == "PASSWORD OK"; })) << Row(*conn, 0);
        else EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
        EXPECT_EQ(asker.secretAsks, c.asks);
        EXPECT_EQ(host->passwordsTried - triedBefore, c.tried);
        conn->Destroy();
    }
}

// A host that offers keyboard-interactive as well: it is tried first, its prompt asked masked as
// the host says; a cancel there ends the attempt instead of asking again for a password, and a
// wrong answer falls back to the password.
TEST_F(SshPasswordTest, KeyboardInteractiveFirstAndItsCancelEndsTheAttempt)
{
    PasswordSshHost both("guest", "s3cret", true);
    ASSERT_TRUE(both.listening());
    std::ofstream(dir.file("home/.ssh/known_hosts")) << both.knownHostsLine();
    struct Case {
        std::vector<std::string> answers;
        bool connects;
        std::vector<std::string> prompts;
        int answered, tried;
    };
    // The host's own prompt under a line saying whose it is; ours names the account too.
    const std::string who = "guest@127.0.0.1:" + std::to_string(both.port());
    const std::string hostAsks = "主机 " + who + " 要求输入：\nPassword: ", ours = who + " 的密码：";
    const Case cases[] = {
        {{"s3cret"}, true, {hostAsks}, 1, 1},
        {{}, false, {hostAsks}, 0, 0},
        {{"wrong", "s3cret"}, true, {hostAsks, ours}, 1, 2},
    };
    for (const Case &c : cases) {
        asker = FakeAsker{};
        asker.secrets = c.answers;
        const int answeredBefore = both.promptsAnswered, triedBefore = both.passwordsTried;
        TelnetConn *conn = OpenConnection(context, "ssh://guest@127.0.0.1:" + std::to_string(both.port()), "kbd", "23", "");
        ASSERT_NE(conn, nullptr);
        ASSERT_TRUE(WaitFor([&] { return conn->state == kStateConnected || conn->state == kStateClosed; }));
        EXPECT_EQ(conn->state == kStateConnected, c.connects);
        if (!c.connects) {
            EXPECT_EQ(Row(*conn, 0).substr(0, ConnectFailedRow().size()), ConnectFailedRow());
        }
        EXPECT_EQ(asker.prompts, c.prompts);
        // A short title of the program's own, not the account, which a title bar would cut.
        EXPECT_EQ(asker.titles, std::vector<std::string>(c.prompts.size(), "SSH 登录"));
        EXPECT_EQ(both.promptsAnswered - answeredBefore, c.answered);
        EXPECT_EQ(both.passwordsTried - triedBefore, c.tried);
        conn->Destroy();
    }
}

} // namespace
} // namespace vetra::test
