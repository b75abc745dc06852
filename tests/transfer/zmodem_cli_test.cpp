// Files both ways through vetra-cli connect, against real sz and rz behind a real sshd and a real
// telnetd: byte-identical, never over an existing file, refused without --download-dir, and the
// host's prompt back afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "support/ZmodemHosts.h"
#include "transfer/ZmodemSession.h"

namespace vetra::test {
namespace {

namespace fs = std::filesystem;

bool HostsAvailable()
{
    return SshdHost::Available() && TelnetdHost::Available() && fs::exists("/usr/bin/sz") && fs::exists("/usr/bin/rz");
}

// Everything in a folder, hidden entries too (a private folder left behind would show).
std::vector<std::string> Entries(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const Via kVias[] = {Via::Ssh, Via::Telnet, Via::WebSocket, Via::WebSocketTelnet};

TEST(ZmodemCli, FilesArriveWholeBothWays)
{
    if (!HostsAvailable()) GTEST_SKIP() << "needs sshd, telnetd and lrzsz";
    const size_t sizes[] = {0, 1, 1 << 20};
    for (Via via : kVias) {
        ZmodemHost host(via);
        ASSERT_TRUE(host.up()) << host.log();
        for (size_t size : sizes) {
            SCOPED_TRACE(std::string(ViaName(via)) + " " + std::to_string(size) + " bytes");
            const std::string payload = Payload(size, unsigned(size) + 7);
            {
                SCOPED_TRACE("download");
                TempDir downloads;
                WriteFile(host.files() + "/data.bin", payload);
                host.SetCommand("sz data.bin");
                CliRun r = RunCli(host, {"--download-dir", QString::fromStdString(downloads.path().string())});
                EXPECT_EQ(r.code, 0) << r.err;
                EXPECT_EQ(Entries(downloads.path().string()), std::vector<std::string>{"data.bin"}) << r.err;
                EXPECT_TRUE(ReadFile(downloads.file("data.bin")) == payload);
                EXPECT_NE(r.out.find("HOST-DONE 0"), std::string::npos) << r.out << r.err;
            }
            {
                SCOPED_TRACE("upload");
                TempDir local;
                fs::remove(host.files() + "/up.bin");
                WriteFile(local.file("up.bin"), payload);
                host.SetCommand("rz");
                CliRun r = RunCli(host, {"--upload", QString::fromStdString(local.file("up.bin"))});
                EXPECT_EQ(r.code, 0) << r.err;
                EXPECT_TRUE(ReadFile(host.files() + "/up.bin") == payload);
                EXPECT_NE(r.out.find("HOST-DONE 0"), std::string::npos) << r.out << r.err;
            }
        }
    }
}

TEST(ZmodemCli, DownloadsNeverReplaceAFile)
{
    if (!HostsAvailable()) GTEST_SKIP() << "needs sshd, telnetd and lrzsz";
    ZmodemHost host(Via::Ssh);
    ASSERT_TRUE(host.up()) << host.log();
    TempDir downloads;
    WriteFile(downloads.file("a.txt"), "mine");
    WriteFile(downloads.file("a (1).txt"), "mine too");
    WriteFile(downloads.file("README"), "mine");
    WriteFile(host.files() + "/a.txt", "theirs");
    WriteFile(host.files() + "/README", "theirs");
    host.SetCommand("sz a.txt README");
    CliRun r = RunCli(host, {"--download-dir", QString::fromStdString(downloads.path().string())});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Entries(downloads.path().string()),
              (std::vector<std::string>{"README", "README (1)", "a (1).txt", "a (2).txt", "a.txt"}));
    EXPECT_EQ(ReadFile(downloads.file("a.txt")), "mine");
    EXPECT_EQ(ReadFile(downloads.file("a (1).txt")), "mine too");
    EXPECT_EQ(ReadFile(downloads.file("a (2).txt")), "theirs");
    EXPECT_EQ(ReadFile(downloads.file("README (1)")), "theirs");
}

// A host that names its file "../x" gets nothing written outside the download folder, nor in it;
// the user reads why.
TEST(ZmodemCli, HostNamingAFolderAboveIsRefused)
{
    if (!HostsAvailable()) GTEST_SKIP() << "needs sshd, telnetd and lrzsz";
    for (Via via : kVias) {
        SCOPED_TRACE(ViaName(via));
        ZmodemHost host(via);
        ASSERT_TRUE(host.up()) << host.log();
        WriteFile(host.files() + "/x", "theirs");
        host.SetCommand("mkdir -p sub && cd sub && sz -f ../x");
        TempDir downloads;
        const std::string inner = downloads.file("inner");
        fs::create_directories(inner);
        CliRun r = RunCli(host, {"--download-dir", QString::fromStdString(inner)}, 3);
        EXPECT_EQ(r.code, 4) << r.err;
        EXPECT_NE(r.err.find(kTransferUnsafeNameText), std::string::npos) << r.err;
        EXPECT_EQ(Entries(downloads.path().string()), std::vector<std::string>{"inner"});
        EXPECT_TRUE(Entries(inner).empty());
        // The host's sz gave up at once: its prompt is back within the run, and it did not offer
        // the file again (its offer would show on the screen, the name in it).
        EXPECT_NE(r.out.find("HOST-DONE"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("HOST-DONE 0"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("../x"), std::string::npos) << r.out;
    }
}

// Without --download-dir (or --upload) the host's start is refused: the host's side is told at once
// and its prompt comes back, nothing is written.
TEST(ZmodemCli, RefusedWithoutTheOptions)
{
    if (!HostsAvailable()) GTEST_SKIP() << "needs sshd, telnetd and lrzsz";
    ZmodemHost host(Via::Ssh);
    ASSERT_TRUE(host.up()) << host.log();
    WriteFile(host.files() + "/data.bin", Payload(4096, 1));
    struct Case {
        const char *name;
        const char *command;
        const char *said;
    };
    const Case cases[] = {
        {"download", "sz data.bin", "refused without --download-dir"},
        {"upload", "rz", "none given with --upload"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.SetCommand(c.command);
        const auto before = Entries(host.files());
        CliRun r = RunCli(host, {}, 3);
        EXPECT_EQ(r.code, 4) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("HOST-DONE"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("HOST-DONE 0"), std::string::npos) << r.out;
        EXPECT_EQ(Entries(host.files()), before);
    }
}

} // namespace
} // namespace vetra::test
