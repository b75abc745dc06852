// vetra-cli connect over SSH, as a script runs it: nothing is accepted silently. An unknown host
// key is accepted only when --accept-host-key names its fingerprint, and known_hosts is left as it
// was; a password comes from standard input with --password-stdin and from nowhere else.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "WaitFor.h"
#include "support/PasswordSshHost.h"
#include "support/SshdHost.h"

namespace vetra::test {
namespace {

const char *kCli = VETRA_BINARY_DIR "/bin/vetra-cli";

struct CliRun {
    // Stays -1 unless a real exit code is filled in.
    int code = -1;
    std::string out, err;
};

// The host is served by this process (PasswordSshHost on its thread, sshd apart) while the cli runs.
CliRun Connect(const std::string &home, const QStringList &args, const QByteArray &input = {})
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child must look for known_hosts under the test's own home, not the user's. Removing
    // SSH_AUTH_SOCK keeps keys held by a running agent from logging in and changing the outcome.
    env.insert("HOME", QString::fromStdString(home));
    env.remove("SSH_AUTH_SOCK");
    cli.setProcessEnvironment(env);
    cli.start(kCli, QStringList{"connect"} + args + QStringList{"--format", "text", "--seconds", "3"});
    EXPECT_TRUE(cli.waitForStarted());
    cli.write(input);
    // Ends standard input after the given bytes, so a child that reads a password from empty input
    // meets the end of file instead of waiting.
    cli.closeWriteChannel();
    EXPECT_TRUE(WaitFor([&] { return cli.state() == QProcess::NotRunning; }, 30000));
    // Both streams are read after the process has ended, so they hold its complete output.
    return {cli.exitCode(), cli.readAllStandardOutput().toStdString(), cli.readAllStandardError().toStdString()};
}

std::string ReadText(const std::string &path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// vetra-cli script takes the same answers: the named key is accepted, any other ends the run.
TEST(CliSsh, ScriptsRunOverSshWithTheNamedKeyOnly)
{
    ASSERT_TRUE(std::filesystem::exists(kCli)) << "build vetra-cli first";
    if (!SshdHost::Available()) GTEST_SKIP() << "no sshd";
    SshdHost host;
    ASSERT_TRUE(host.running()) << host.log();
    // The temporary stream closes at the end of the statement, so an empty known_hosts is on disk
    // before the child starts and the host's key is unknown to it.
    std::ofstream(host.knownHosts()) << "";
    const std::string script = host.home() + "/shell.js";
    // The script exits with 0 when the shell's "TERM=" arrives and with 3 when the wait yields
    // nothing. A refused host key gives 1, so the exit code shows whether the script ran at all.
    std::ofstream(script) << "vetra.waitFor('TERM=').then(m => { vetra.log(m ? 'shell' : 'none'); vetra.exit(m ? 0 : 3); });";
    // Both runs share one host and one home. The refused run comes first, and known_hosts is
    // checked after each, so neither run can leave an accepted key behind.
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "not named");
        QStringList args{"script", QString::fromStdString(script), QString::fromStdString(host.url()), "--seconds", "20"};
        if (named) args << "--accept-host-key" << QString::fromStdString(host.fingerprint());
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(host.home()));
        env.remove("SSH_AUTH_SOCK");
        cli.setProcessEnvironment(env);
        cli.start(kCli, args);
        ASSERT_TRUE(cli.waitForStarted());
        cli.closeWriteChannel();
        ASSERT_TRUE(WaitFor([&] { return cli.state() == QProcess::NotRunning; }, 30000));
        const std::string out = cli.readAllStandardOutput().toStdString(), err = cli.readAllStandardError().toStdString();
        EXPECT_EQ(cli.exitCode(), named ? 0 : 1) << err;
        EXPECT_EQ(out, named ? "shell\n" : "") << err;
        if (!named) EXPECT_NE(err.find("--accept-host-key " + host.fingerprint()), std::string::npos) << err;
        EXPECT_EQ(ReadText(host.knownHosts()), "");
    }
}

TEST(CliSsh, HostKeyAcceptedOnlyWhenNamed)
{
    ASSERT_TRUE(std::filesystem::exists(kCli)) << "build vetra-cli first";
    if (!SshdHost::Available()) GTEST_SKIP() << "no sshd";
    SshdHost host;
    ASSERT_TRUE(host.running()) << host.log();
    std::ofstream(host.knownHosts()) << "";
    struct Case {
        const char *name;
        std::string accept; // --accept-host-key's value; empty: not given
        bool connects;
    };
    // The middle case gives the option with a fingerprint that is not this host's, which shows
    // that the value is compared and that the option alone accepts nothing.
    const Case cases[] = {
        {"not given", "", false},
        {"another key", "SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", false},
        {"this key", host.fingerprint(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args{QString::fromStdString(host.url())};
        if (!c.accept.empty()) args << "--accept-host-key" << QString::fromStdString(c.accept);
        CliRun r = Connect(host.home(), args);
        // "TERM=" in the output shows that a shell was reached, and the next line looks for the
        // connection failure message. Each run must show exactly one of the two.
        EXPECT_EQ(r.out.find("TERM=") != std::string::npos, c.connects) << r.out;
        EXPECT_EQ(r.out.find("连线失败!") != std::string::npos, !c.connects) << r.out << r.err;
        // A refused connection ends connect with 2, where the script command above ends with 1.
        EXPECT_EQ(r.code, c.connects ? 0 : 2) << r.err;
        // A refusal says which key it was and how to accept it.
        if (!c.connects) {
            EXPECT_NE(r.err.find("--accept-host-key " + host.fingerprint()), std::string::npos) << r.err;
        }
        EXPECT_EQ(ReadText(host.knownHosts()), ""); // accepted for the run only
    }
}

TEST(CliSsh, PasswordOnlyFromStandardInput)
{
    ASSERT_TRUE(std::filesystem::exists(kCli)) << "build vetra-cli first";
    PasswordSshHost host("guest", "s3cret");
    ASSERT_TRUE(host.listening());
    TempDir home;
    std::filesystem::create_directories(home.file(".ssh"));
    // The host's key is recorded beforehand, so the key check passes and only the password decides
    // each case.
    std::ofstream(home.file(".ssh/known_hosts")) << host.knownHostsLine();
    const QString url = QString("ssh://guest@127.0.0.1:%1").arg(host.port());
    struct Case {
        const char *name;
        bool passwordStdin;
        QByteArray input;
        bool connects;
        // How many passwords the host receives in the run. It separates a password that was sent
        // and refused from one that was never sent, which look alike in the output.
        int tried;
    };
    // The last case supplies the right password on standard input but leaves out --password-stdin:
    // the host must see no attempt.
    const Case cases[] = {
        {"right", true, "s3cret\n", true, 1},
        {"none typed", true, "", false, 0},
        {"typed but not asked for", false, "s3cret\n", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The host and its counter serve all the cases, so each one is judged by the difference
        // from this value.
        const int before = host.passwordsTried;
        QStringList args{url};
        if (c.passwordStdin) args << "--password-stdin";
        CliRun r = Connect(home.path().string(), args, c.input);
        EXPECT_EQ(r.out.find("PASSWORD OK") != std::string::npos, c.connects) << r.out << r.err;
        EXPECT_EQ(host.passwordsTried - before, c.tried);
        EXPECT_EQ(r.out.find("s3cret"), std::string::npos); // never shown
    }
}

} // namespace
} // namespace vetra::test
