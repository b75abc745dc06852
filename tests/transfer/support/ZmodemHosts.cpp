#include "support/ZmodemHosts.h"

#include <QWebSocket>
#include <QWebSocketServer>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "WaitFor.h"

namespace vetra::test {

const char *ViaName(Via via)
{
    return via == Via::Ssh ? "ssh" : via == Via::Telnet ? "telnet" : "websocket";
}

// Each client gets its own run of the session program, its output sent in binary frames and
// the client's frames written to its input; either side ending ends the other.
class WsShellGateway {
public:
    explicit WsShellGateway(std::string program) : program_(std::move(program))
    {
        QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
            while (QWebSocket *ws = server_.nextPendingConnection()) Serve(ws);
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    ~WsShellGateway()
    {
        for (Session &s : sessions_) {
            QObject::disconnect(s.ws, nullptr, nullptr, nullptr);
            QObject::disconnect(s.shell.get(), nullptr, nullptr, nullptr);
            s.shell->kill();
            s.shell->waitForFinished();
            s.ws->abort();
            delete s.ws;
        }
        server_.close();
    }
    bool listening() const { return server_.isListening(); }
    uint16_t port() const { return server_.serverPort(); }

private:
    struct Session {
        QWebSocket *ws;
        std::unique_ptr<QProcess> shell;
    };
    void Serve(QWebSocket *ws)
    {
        sessions_.push_back({ws, std::make_unique<QProcess>()});
        QProcess *shell = sessions_.back().shell.get();
        shell->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(shell, &QProcess::readyReadStandardOutput, [ws, shell] {
            const QByteArray out = shell->readAllStandardOutput();
            for (qsizetype i = 0; i < out.size(); i += 16 << 10) ws->sendBinaryMessage(out.mid(i, 16 << 10));
        });
        QObject::connect(shell, &QProcess::finished, [ws] { ws->close(); });
        QObject::connect(ws, &QWebSocket::binaryMessageReceived, [shell](const QByteArray &m) { shell->write(m); });
        QObject::connect(ws, &QWebSocket::disconnected, [shell] { shell->kill(); });
        shell->start(QString::fromStdString(program_), {});
    }
    std::string program_;
    QWebSocketServer server_{"vetra-test-sz", QWebSocketServer::NonSecureMode};
    std::vector<Session> sessions_;
};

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
    else if (via == Via::Telnet) telnetd_ = std::make_unique<TelnetdHost>(session);
    else ws_ = std::make_unique<WsShellGateway>(session);
}

ZmodemHost::~ZmodemHost() = default;

bool ZmodemHost::up() const
{
    if (ws_) return ws_->listening();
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
    if (ws_) return {"ws://127.0.0.1:" + QString::number(ws_->port()) + "/#telnet=0"};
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
