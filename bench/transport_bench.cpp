// A 32 MB BBS stream on loopback through each way in — telnet, SSH (sshd started here), WebSocket
// — into a real connection until the host closes: wall time, MB/s and the client's CPU per MB,
// beside the interpreter alone over the same bytes. The hosts run in a child process, so the CPU
// counted is the client's only: all its threads (the SSH worker's included), and the UI thread alone. The client waits for events
// without spinning, and its last screen must equal the interpreter's: a stream cut short shows.
// SSH is also run in pairs against the bare `ssh` client writing the same stream to /dev/null,
// interleaved so both meet the same load: the medians of both wall times and of the pairs' ratios.
// The like-for-like client asks for a terminal as Vetra does (-tt: the host's stream then runs
// through a pty, as a board's does); the one without (-T) is shown beside it.
//   build/bin/transport_bench [MB] [telnet|ssh|websocket|ws+telnet ...] [--pairs N]  (default 5)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/Telnet.h"
#include "conn/TelnetConn.h"
#include "platform/Platform.h"
#include "platform/qt/QtNetwork.h"
#include "support/Corpora.h"

using namespace vetra;

namespace {

// The process (every thread), or the calling thread alone (the UI thread, where the interpreter runs).
double CpuSeconds(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

bool Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// The hosts, in the child: telnet and WebSocket servers here, sshd as its own process.
[[noreturn]] void ServeHosts(const std::string &stream, const std::string &folder, int reportFd)
{
    int argc = 1;
    char name[] = "hosts";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QByteArray bytes = QByteArray::fromStdString(stream);

    QTcpServer telnet;
    telnet.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&telnet, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = telnet.nextPendingConnection()) {
            s->write(bytes);
            s->disconnectFromHost(); // after the queue is written
        }
    });
    QWebSocketServer ws("bench", QWebSocketServer::NonSecureMode);
    ws.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&ws, &QWebSocketServer::newConnection, [&] {
        while (QWebSocket *s = ws.nextPendingConnection()) {
            // Frames that do not line up with the client's reads, so reads run across them.
            for (qsizetype i = 0; i < bytes.size(); i += 60000) s->sendBinaryMessage(bytes.mid(i, 60000));
            s->close();
        }
    });

    // sshd: its own keys and a forced command that sends the stream.
    namespace fs = std::filesystem;
    const std::string home = folder + "/home";
    fs::create_directories(home + "/.ssh");
    const std::string file = folder + "/stream", hostKey = folder + "/host_key", userKey = home + "/.ssh/id_ed25519";
    std::ofstream(file, std::ios::binary) << stream;
    int sshPort = 0;
    if (access("/usr/sbin/sshd", X_OK) == 0 &&
        Run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", QString::fromStdString(hostKey)}) &&
        Run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", QString::fromStdString(userKey)})) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        sshPort = probe.serverPort();
        probe.close();
        fs::copy_file(userKey + ".pub", folder + "/authorized_keys");
        std::ifstream pub(hostKey + ".pub");
        std::string type, key;
        pub >> type >> key;
        std::ofstream(home + "/.ssh/known_hosts") << "[127.0.0.1]:" << sshPort << " " << type << " " << key << "\n";
        if (getuid() == 0) fs::create_directories("/run/sshd");
        std::ofstream(folder + "/sshd_config")
            << "Port " << sshPort << "\nListenAddress 127.0.0.1\nHostKey " << hostKey << "\nPidFile " << folder
            << "/pid\nAuthorizedKeysFile " << folder << "/authorized_keys\nStrictModes no\nUsePAM no\n"
            << "PasswordAuthentication no\nKbdInteractiveAuthentication no\nPermitRootLogin yes\nLogLevel ERROR\n"
            << "ForceCommand cat " << file << "\n";
    }
    QProcess sshd;
    if (sshPort) sshd.start("/usr/sbin/sshd", {"-D", "-e", "-f", QString::fromStdString(folder + "/sshd_config")});
    if (sshPort && !sshd.waitForStarted(5000)) sshPort = 0;
    QThread::msleep(300);
    const int ports[3] = {telnet.serverPort(), sshPort, ws.serverPort()};
    [[maybe_unused]] ssize_t n = write(reportFd, ports, sizeof ports);
    close(reportFd);
    app.exec(); // ended by the parent's SIGTERM
    _exit(0);
}

// The visible rows as bytes: equal only when the whole stream went through.
std::string ScreenBytes(const TermScreen &screen)
{
    std::string out;
    for (int i = screen.screenTop; i < screen.screenTop + screen.rows; ++i)
        if (const TermLine *line = screen.line(i)) out.append(reinterpret_cast<const char *>(line->chars()), size_t(line->cols()));
    return out;
}

struct Result {
    double seconds = 0, cpu = 0, uiCpu = 0;
    std::string screen;
};

Result Measure(ConnContext &context, const std::string &url, const std::string &port)
{
    Result r;
    const double cpu0 = CpuSeconds(), ui0 = CpuSeconds(RUSAGE_THREAD);
    QElapsedTimer t;
    t.start();
    TelnetConn *conn = OpenConnection(context, url, "bench", port, "");
    if (!conn) return r;
    QTimer limit; // wakes the wait below, so a stuck transport ends the run
    limit.start(1000);
    while (conn->state != kStateClosed && t.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    r.seconds = double(t.nsecsElapsed()) / 1e9;
    r.cpu = CpuSeconds() - cpu0;
    r.uiCpu = CpuSeconds(RUSAGE_THREAD) - ui0;
    r.screen = ScreenBytes(conn->screen);
    conn->Destroy();
    return r;
}

// The bare client with the same key and host key, its output thrown away: wall seconds, or -1.
double BareSsh(const std::string &folder, const std::string &user, int port, bool terminal)
{
    const std::string home = folder + "/home";
    QProcess ssh;
    ssh.setStandardOutputFile(QProcess::nullDevice());
    ssh.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    ssh.start("ssh", {"-F", "/dev/null", "-p", QString::number(port), "-i", QString::fromStdString(home + "/.ssh/id_ed25519"),
                      "-o", QString::fromStdString("UserKnownHostsFile=" + home + "/.ssh/known_hosts"), "-o", "BatchMode=yes",
                      terminal ? "-tt" : "-T", QString::fromStdString(user + "@127.0.0.1")});
    if (!ssh.waitForFinished(120000) || ssh.exitCode() != 0) return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    size_t mb = 32;
    int pairs = 5;
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pairs") && i + 1 < argc) pairs = std::max(1, std::atoi(argv[++i]));
        else if (i == 1 && std::atoi(argv[i]) > 0) mb = size_t(std::atoi(argv[i]));
        else chosen.push_back(argv[i]);
    }
    const std::string stream = bench::BbsRedraws(mb << 20);
    const double size = double(stream.size()) / double(1 << 20);
    char folderTemplate[] = "/tmp/vetra-transport-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);

    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        ServeHosts(stream, folder, fds[1]);
    }
    close(fds[1]);
    int ports[3] = {};
    if (read(fds[0], ports, sizeof ports) != sizeof ports) return 1;

    setenv("HOME", (folder + "/home").c_str(), 1);
    unsetenv("SSH_AUTH_SOCK");
    int qargc = 1;
    QCoreApplication app(qargc, argv);
    AppConfig config;
    config.defaultSite.reconnectEnabled = false;
    QtNetwork network;
    ListTabHost tabs;
    ConnContext context(config, {&network, &tabs, nullptr, nullptr, nullptr, nullptr});

    // The interpreter alone, in the receive's 4096-byte runs, is the floor.
    std::string expected;
    {
        TelnetConn conn;
        const double cpu0 = CpuSeconds();
        for (size_t i = 0; i < stream.size(); i += 4096)
            ScanReceived(conn, reinterpret_cast<const uint8_t *>(stream.data()) + i, std::min<size_t>(4096, stream.size() - i));
        const double cpu = CpuSeconds() - cpu0;
        expected = ScreenBytes(conn.screen);
        std::printf("%-10s %7.1f MB  %6.2f s  %7.1f MB/s  %6.2f ms CPU/MB\n", "interpret", size, cpu, size / cpu, cpu * 1000 / size);
    }
    const std::string user = getpwuid(getuid()) ? getpwuid(getuid())->pw_name : "root";
    struct Way {
        const char *name;
        std::string url, port;
        bool available;
    } ways[] = {
        {"telnet", "telnet://127.0.0.1", std::to_string(ports[0]), ports[0] != 0},
        {"ssh", "ssh://" + user + "@127.0.0.1", std::to_string(ports[1]), ports[1] != 0},
        {"websocket", "ws://127.0.0.1/#telnet=0", std::to_string(ports[2]), ports[2] != 0},
        {"ws+telnet", "ws://127.0.0.1/", std::to_string(ports[2]), ports[2] != 0}, // the default: through the telnet layer
    };
    for (const Way &w : ways) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), w.name) == chosen.end()) continue;
        if (!w.available) {
            std::printf("%-10s unavailable\n", w.name);
            continue;
        }
        Result r = Measure(context, w.url, w.port);
        std::printf("%-10s %7.1f MB  %6.2f s  %7.1f MB/s  %6.2f ms CPU/MB  %6.2f on the UI thread%s\n", w.name, size,
                    r.seconds, size / r.seconds, r.cpu * 1000 / size, r.uiCpu * 1000 / size,
                    r.screen == expected ? "" : "  CUT SHORT: the last screen differs");
        if (std::strcmp(w.name, "ssh") != 0) continue;
        std::vector<double> ours, bare, plain, ratio, plainRatio;
        bool cut = false;
        for (int i = 0; i < pairs; ++i) {
            // Alternate which goes first, so neither always meets the other's leftovers.
            double b = 0, t = 0;
            if (i % 2) {
                b = BareSsh(folder, user, ports[1], true);
                t = BareSsh(folder, user, ports[1], false);
            }
            const Result v = Measure(context, w.url, w.port);
            if (i % 2 == 0) {
                b = BareSsh(folder, user, ports[1], true);
                t = BareSsh(folder, user, ports[1], false);
            }
            cut |= v.screen != expected;
            if (b <= 0 || t <= 0) {
                std::printf("ssh        the bare ssh client failed\n");
                break;
            }
            ours.push_back(v.seconds);
            bare.push_back(b);
            plain.push_back(t);
            ratio.push_back(v.seconds / b);
            plainRatio.push_back(v.seconds / t);
        }
        if (!ours.empty())
            std::printf("ssh pairs  %d, medians: vetra %.2f s; bare ssh -tt > /dev/null %.2f s, ratio %.2fx; "
                        "bare ssh -T (no pty on the host) %.2f s, ratio %.2fx%s\n",
                        int(ours.size()), Median(ours), Median(bare), Median(ratio), Median(plain), Median(plainRatio),
                        cut ? "  CUT SHORT: a last screen differs" : "");
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
