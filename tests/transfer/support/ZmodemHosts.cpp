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
    switch (via) {
    case Via::Ssh: return "ssh";
    case Via::Telnet: return "telnet";
    case Via::WebSocket: return "websocket";
    case Via::WebSocketTelnet: return "websocket with telnet";
    }
    return "?";
}

// The gateway's telnet, when it speaks it: BINARY agreed both ways when asked, every other
// option refused, IAC IAC one data byte 0xFF.
struct GatewayTelnet {
    enum class State { Data, Iac, Option, Sub, SubIac } state = State::Data;
    uint8_t verb = 0;
    bool binaryOut = false, binaryIn = false;
    void Take(const QByteArray &in, QByteArray &data, QByteArray &answer)
    {
        constexpr uint8_t IAC = 255, DONT = 254, DO = 253, WILL = 251, SB = 250, SE = 240, BINARY = 0;
        for (const char ch : in) {
            const uint8_t b = uint8_t(ch);
            switch (state) {
            case State::Data:
                if (b == IAC) state = State::Iac;
                else data += char(b);
                break;
            case State::Iac:
                state = State::Data;
                if (b == IAC) data += char(IAC);
                else if (b >= WILL && b <= DONT) verb = b, state = State::Option;
                else if (b == SB) state = State::Sub;
                break;
            case State::Option:
                state = State::Data;
                if (verb == DO && b == BINARY && !binaryOut) binaryOut = true, answer += QByteArray("\xff\xfb\x00", 3);
                else if (verb == WILL && b == BINARY && !binaryIn) binaryIn = true, answer += QByteArray("\xff\xfd\x00", 3);
                else if (verb == DO && b != BINARY) answer += QByteArray("\xff\xfc") + char(b);
                else if (verb == WILL && b != BINARY) answer += QByteArray("\xff\xfe") + char(b);
                break;
            case State::Sub:
                if (b == IAC) state = State::SubIac;
                break;
            case State::SubIac: state = b == SE ? State::Data : State::Sub; break;
            }
        }
    }
};

// Each client gets its own run of the session program, its output sent in binary frames and
// the client's frames written to its input; either side ending ends the other.
class WsShellGateway {
public:
    WsShellGateway(std::string program, bool telnet) : program_(std::move(program)), telnet_(telnet)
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
        std::unique_ptr<GatewayTelnet> telnet;
    };
    void Serve(QWebSocket *ws)
    {
        sessions_.push_back({ws, std::make_unique<QProcess>(), telnet_ ? std::make_unique<GatewayTelnet>() : nullptr});
        QProcess *shell = sessions_.back().shell.get();
        GatewayTelnet *telnet = sessions_.back().telnet.get();
        shell->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(shell, &QProcess::readyReadStandardOutput, [ws, shell, telnet] {
            QByteArray out = shell->readAllStandardOutput();
            if (telnet) out.replace("\xff", "\xff\xff");
            for (qsizetype i = 0; i < out.size(); i += 16 << 10) ws->sendBinaryMessage(out.mid(i, 16 << 10));
        });
        QObject::connect(shell, &QProcess::finished, [ws] { ws->close(); });
        QObject::connect(ws, &QWebSocket::binaryMessageReceived, [ws, shell, telnet](const QByteArray &m) {
            if (!telnet) {
                shell->write(m);
                return;
            }
            QByteArray data, answer;
            telnet->Take(m, data, answer);
            if (!answer.isEmpty()) ws->sendBinaryMessage(answer);
            shell->write(data);
        });
        QObject::connect(ws, &QWebSocket::disconnected, [shell] { shell->kill(); });
        shell->start(QString::fromStdString(program_), {});
    }
    std::string program_;
    bool telnet_;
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
    else ws_ = std::make_unique<WsShellGateway>(session, via == Via::WebSocketTelnet);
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
    if (ws_) return {"ws://127.0.0.1:" + QString::number(ws_->port()) + (via_ == Via::WebSocket ? "/#telnet=0" : "/")};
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
