// vetra-cli connect against hosts that misbehave on purpose: one that loops option requests and
// never reads, one that accepts and closes at once.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>

#include "WaitFor.h"
#include "support/HostileHosts.h"

namespace vetra::test {
namespace {

const char *kCli = VETRA_BINARY_DIR "/bin/vetra-cli";

// Resident memory of a running process in KiB (0 once it is gone).
long ResidentKiB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Before the loop rule and the write bound the client grew by about 200 MB a second here.
constexpr long kMemoryBoundKiB = 150 * 1024;

TEST(HostileHost, LoopedOptionRequestsKeepTheClientsMemoryBounded)
{
    ASSERT_TRUE(std::filesystem::exists(kCli)) << "build vetra-cli first";
    OptionLoopHost host;
    QProcess cli;
    // Under AddressSanitizer freed blocks wait in a quarantine of 256 MB before reuse, which is
    // the sanitizer's memory, not the client's; a small one keeps the bound about the client.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", (asan.isEmpty() ? "" : asan + ":") + "quarantine_size_mb=4");
    cli.setProcessEnvironment(env);
    cli.start(kCli, {"connect", QString("127.0.0.1:%1").arg(host.port()), "--seconds", "5"});
    ASSERT_TRUE(cli.waitForStarted());
    const qint64 pid = cli.processId();
    long peak = 0;
    ASSERT_TRUE(WaitFor([&] {
        peak = std::max(peak, ResidentKiB(pid));
        return cli.state() == QProcess::NotRunning;
    }, 30000));
    RecordProperty("peakKiB", int(peak));
    RecordProperty("hostSentKiB", int(host.sent() / 1024));
    EXPECT_TRUE(host.clientConnected());
    EXPECT_GT(host.sent(), 1ll << 20) << "the host did not get to send much";
    EXPECT_LT(peak, kMemoryBoundKiB) << "peak resident memory in KiB";
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QJsonObject o = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    // Each option's reply once: the answers to the first requests, nothing for the repeats.
    EXPECT_EQ(o["sent"].toString().toStdString(), "fffb18fffb1ffffa1f00500018fff0fffd01fffd03fffe07");
}

// The default site settings reconnect; before the back-off this host saw about 600 connections a
// second. In six seconds: the first connect and the attempts on the first and third ticks.
TEST(HostileHost, AHostThatClosesAtOnceSeesOnlyTheBackOffsAttempts)
{
    ASSERT_TRUE(std::filesystem::exists(kCli)) << "build vetra-cli first";
    ClosingHost host;
    QProcess cli;
    cli.start(kCli, {"connect", QString("127.0.0.1:%1").arg(host.port()), "--seconds", "6"});
    ASSERT_TRUE(cli.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return cli.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_GE(host.accepted(), 2);
    EXPECT_LE(host.accepted(), 4) << "attempts in six seconds";
}

} // namespace
} // namespace vetra::test
