// vetra-cli connect with a site whose automatic reply is protected: the password comes from
// standard input, and a wrong one keeps the site from opening. The site file is written with the
// program's own writer, so this lives beside the connection tests rather than in e2e.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "TempDir.h"
#include "formats/SiteFile.h"
#include "support/LoopbackHost.h"

namespace vetra::test {
namespace {

const char *kCli = VETRA_BINARY_DIR "/bin/vetra-cli";

struct Case {
    const char *name;
    const char *password; // typed on standard input
    int exitCode;
    bool replied;
};

class CliPassword : public ::testing::TestWithParam<Case> {};

TEST_P(CliPassword, ProtectedReplyOpensOnlyWithItsPassword)
{
    ASSERT_TRUE(std::filesystem::exists(kCli)) << "build vetra-cli first";
    TempDir dir;
    std::string site = dir.file("site");
    AutoReplyList replies = {{"login:", "*secret^M", 1, 0}};
    ASSERT_TRUE(saveSiteSettings(site, SiteSettings{}, replies, SiteSettings{}, "pw"));

    LoopbackHost host;
    QProcess cli;
    cli.start(kCli, {"connect", QString::fromStdString("127.0.0.1:" + host.portText()), "--site",
                     QString::fromStdString(site), "--password-stdin", "--seconds", "2"});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write(QByteArray(GetParam().password) + "\n");
    cli.closeWriteChannel();
    if (GetParam().replied) {
        ASSERT_TRUE(WaitFor([&] { return host.accepted() == 1; }, 10000));
        host.Send("login:");
        EXPECT_TRUE(host.WaitForReceived("secret\r", 10000));
    }
    ASSERT_TRUE(WaitFor([&] { return cli.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(cli.exitCode(), GetParam().exitCode) << cli.readAllStandardError().toStdString();
    EXPECT_FALSE(cli.readAllStandardOutput().contains("pw")); // the password is never shown
    if (!GetParam().replied) { EXPECT_EQ(host.accepted(), 0); }
}

INSTANTIATE_TEST_SUITE_P(Passwords, CliPassword,
                         ::testing::Values(Case{"Right", "pw", 0, true}, Case{"Wrong", "nope", 2, false},
                                           Case{"None", "", 2, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vetra::test
