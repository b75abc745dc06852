// 50 MB of random bytes both ways through vetra-cli connect over sshd and telnetd, byte-identical.
// Labelled "large", not "unit": the sanitizer run leaves it out (lrzsz itself is not under the
// sanitizers, but the client's every byte is, and these four files take minutes there).
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "support/ZmodemHosts.h"

namespace vetra::test {
namespace {

TEST(ZmodemLarge, FiftyMegabytesBothWays)
{
    if (!SshdHost::Available() || !TelnetdHost::Available() || !std::filesystem::exists("/usr/bin/sz"))
        GTEST_SKIP() << "needs sshd, telnetd and lrzsz";
    const std::string payload = Payload(50u << 20, 50);
    for (Via via : {Via::Ssh, Via::Telnet}) {
        SCOPED_TRACE(ViaName(via));
        ZmodemHost host(via);
        ASSERT_TRUE(host.up()) << host.log();
        WriteFile(host.files() + "/big.bin", payload);
        TempDir downloads;
        host.SetCommand("sz big.bin");
        CliRun down = RunCli(host, {"--download-dir", QString::fromStdString(downloads.path().string())});
        EXPECT_EQ(down.code, 0) << down.err;
        EXPECT_TRUE(ReadFile(downloads.file("big.bin")) == payload);
        EXPECT_NE(down.out.find("HOST-DONE 0"), std::string::npos) << down.out;

        TempDir local;
        WriteFile(local.file("up.bin"), payload);
        host.SetCommand("rz");
        CliRun up = RunCli(host, {"--upload", QString::fromStdString(local.file("up.bin"))});
        EXPECT_EQ(up.code, 0) << up.err;
        EXPECT_TRUE(ReadFile(host.files() + "/up.bin") == payload);
        EXPECT_NE(up.out.find("HOST-DONE 0"), std::string::npos) << up.out;
    }
}

} // namespace
} // namespace vetra::test
