#include "support/ZmodemHosts.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "WaitFor.h"

namespace vetra::test {

const char *ViaName(Via via)
{
    return via == Via::Ssh ? "ssh" : "telnet";
}

std::string Payload(size_t size, unsigned seed)
{
    if (size == 1) return std::string(1, '\xFF');
    std::string bytes(size, '\0');
    std::mt19937 random(seed);
    for (size_t i = 0; i < size; ++i) bytes[i] = char(i < 256 ? i : random());
    return bytes;
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

ZmodemHost::ZmodemHost(Via via) : via_(via)
{
    std::filesystem::create_directories(files());
    SetCommand("true");
    const std::string script = "#!/bin/sh\n"
                               "echo $$ > " + pidFile() + "\n"
                               "cd " + files() + "\n"
                               ". " + dir_.file("command") + "\n"
                               "echo \"HOST-DONE $?\"\n"
                               "while read line; do echo \"GOT:$line\"; done\n";
    const std::string session = WriteProgram(dir_.file("session.sh"), script);
    if (via == Via::Ssh) sshd_ = std::make_unique<SshdHost>(script);
    else telnetd_ = std::make_unique<TelnetdHost>(session);
}

bool ZmodemHost::up() const
{
    return sshd_ ? sshd_->running() : telnetd_ && telnetd_->listening();
}

std::string ZmodemHost::log() const
{
    return sshd_ ? sshd_->log() : "";
}

void ZmodemHost::SetCommand(const std::string &command)
{
    WriteFile(dir_.file("command"), command + "\n");
}

QStringList ZmodemHost::cliArgs() const
{
    if (sshd_) return {QString::fromStdString(sshd_->url()), "--accept-host-key", QString::fromStdString(sshd_->fingerprint())};
    return {"127.0.0.1", QString::fromStdString(telnetd_->portText())};
}

std::string ZmodemHost::home() const
{
    return sshd_ ? sshd_->home() : dir_.file("files");
}

CliRun RunCli(const ZmodemHost &host, const QStringList &extra, int seconds)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(host.home()));
    env.remove("SSH_AUTH_SOCK");
    cli.setProcessEnvironment(env);
    cli.start(VETRA_BINARY_DIR "/bin/vetra-cli",
              QStringList{"connect"} + host.cliArgs() + extra + QStringList{"--format", "text", "--seconds", QString::number(seconds)});
    cli.closeWriteChannel();
    WaitFor([&] { return cli.state() == QProcess::NotRunning; }, 240000);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardOutput().toStdString(),
            cli.readAllStandardError().toStdString()};
}

} // namespace vetra::test
