// The real program under Xvfb in a temporary portable program folder, against a loopback host the
// test runs: it connects, takes typed keys, and on a close request asks, then writes its files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <sched.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "AsNobody.h"
#include "formats/SiteFile.h"
#include "TempDir.h"

#include "WaitFor.h"
#include "XvfbServer.h"
#include "support/ProgramFolder.h"
#include "web/support/LocalHttpServer.h"

namespace fs = std::filesystem;

namespace {

using vetra::test::WaitFor;

const QString kBin = QStringLiteral(VETRA_BINARY_DIR "/bin/");


QJsonObject ShowConfig(const fs::path &file)
{
    QProcess p;
    p.start(kBin + "vetra-cli", {"config", "show", QString::fromStdString(file.string())});
    p.waitForFinished(30000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// One program folder, one X server and one loopback host for a test; the program is started and
// closed as a user would.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x.start(140)) GTEST_SKIP() << "needs Xvfb and xdotool";
        MakeProgramFolder(dir.path());
        ASSERT_TRUE(host.listen(QHostAddress("127.0.0.1"), 0));
        QObject::connect(&host, &QTcpServer::newConnection, [this] {
            ++connections;
            QTcpSocket *next = host.nextPendingConnection();
            if (peer) return; // later ones only count
            peer = next;
            peer->write("\x1b[1;33mWelcome\x1b[0m\r\n");
            QObject::connect(peer, &QTcpSocket::readyRead, [this] { received += peer->readAll(); });
        });
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", QString::fromStdString(dir.path().string())); // nothing outside the folder
        // An instance channel of its own, so no other running Vetra takes the address.
        fs::create_directories(dir.path() / "run");
        fs::permissions(dir.path() / "run", fs::perms::owner_all, fs::perm_options::replace);
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir.path() / "run").string()));
    }
    QString program() const { return QString::fromStdString((dir.path() / "vetra").string()); }
    QString address() const { return QString("telnet://127.0.0.1:%1/").arg(host.serverPort()); }
    fs::path dataFile(const char *name) const { return dir.path() / "Config" / name; }

    // Starts the program and waits for its window; empty when it did not come up.
    QString start(QProcess &vetra, const QStringList &args)
    {
        vetra.setProcessEnvironment(env);
        vetra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        vetra.start(program(), args);
        if (!vetra.waitForStarted()) return {};
        return x.xdotool({"search", "--sync", "--class", "VetraC"}).section('\n', 0, 0);
    }
    // The menu's exit (文件 (&F), 退出 (&X)); with tabs open the question comes and is answered OK.
    void closeAnswering(QProcess &vetra, const QString &window)
    {
        x.keys(window, {"alt+f", "x"});
        const QString question = x.window("确认");
        ASSERT_FALSE(question.isEmpty()) << "no exit question";
        x.keys(question, {"Return"});
        ASSERT_TRUE(vetra.waitForFinished(20000));
        EXPECT_EQ(vetra.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(vetra.exitCode(), 0);
    }
    // A request to end from outside: no question, the files are written all the same.
    void terminate(QProcess &vetra)
    {
        ::kill(pid_t(vetra.processId()), SIGTERM);
        ASSERT_TRUE(vetra.waitForFinished(20000)) << "SIGTERM did not end the program";
        EXPECT_EQ(vetra.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(vetra.exitCode(), 0);
    }

    vetra::test::XvfbServer x;
    TempDir dir;
    QTcpServer host;
    QProcessEnvironment env;
    QTcpSocket *peer = nullptr;
    int connections = 0;
    QByteArray received;
};

QByteArray Count(quint32 n, int size)
{
    QByteArray out(size, 0);
    for (int i = 0; i < size; ++i) out[i] = char((n >> (8 * i)) & 0xFF);
    return out;
}

QByteArray Stored(const QByteArray &text) { return Count(quint32(text.size() + 1), 4) + text + '\0'; }

TEST_F(AppTest, ConnectsTakesKeysAndWritesItsFilesOnExit)
{
    QProcess vetra;
    QString window = start(vetra, {address()});
    ASSERT_FALSE(window.isEmpty()) << "no window of class VetraC";
    ASSERT_TRUE(WaitFor([&] { return peer != nullptr; })) << "the program never connected";
    // Named after host and port: the port is not telnet's own.
    const QString name = QString("127.0.0.1:%1").arg(host.serverPort());
    EXPECT_EQ(x.xdotool({"getwindowname", window}), name + " - Vetra 2004 Plexa");

    x.xdotool({"windowfocus", "--sync", window});
    x.xdotool({"type", "--delay", "20", "guest"});
    x.xdotool({"key", "Return"});
    EXPECT_TRUE(WaitFor([&] { return received.contains("guest\r"); })) << received.toStdString();

    // A second start hands its address to this instance and ends; the tab opens here.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program(), {QString("bbs:127.0.0.1 %1").arg(host.serverPort())});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return connections == 2; })) << "the handed-over address was not opened";
    EXPECT_TRUE(WaitFor([&] { return x.xdotool({"getwindowname", window}).startsWith(name + " - "); }));

    closeAnswering(vetra, window);
    EXPECT_TRUE(WaitFor([&] { return peer->state() != QAbstractSocket::ConnectedState; }))
        << "the connection stayed open after exit";
    EXPECT_FALSE(fs::exists(dataFile("ExitLog"))) << "reopening is off: no exit log";

    fs::path config = dataFile("Config");
    ASSERT_TRUE(fs::exists(config));
    QJsonObject o = ShowConfig(config);
    // The band layout is stored at exit only; the first start leaves it empty.
    QJsonArray bands = o["bandLayout"].toArray();
    ASSERT_EQ(bands.size(), 5);
    EXPECT_EQ(bands[0].toObject()["id"].toInt(), 1) << "the exit sequence did not write Config";
    EXPECT_GT(o["mainWindowPlacement"].toObject()["right"].toInt(), 0);

    // "History": the address bar's list (the typed address, the visited one, which begins with
    // "telnet", the handed-over one), one connection history entry for both connections to the
    // same place, the completion list with the visited address.
    QFile history(QString::fromStdString(dataFile("History").string()));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    QByteArray typed = address().toUtf8(), visited = QString("telnet://127.0.0.1:%1").arg(host.serverPort()).toUtf8();
    QByteArray recent = QString("s%1\t127.0.0.1:%2\t").arg(name).arg(host.serverPort()).toUtf8();
    QByteArray handed = QString("bbs:127.0.0.1 %1").arg(host.serverPort()).toUtf8();
    QByteArray expected = Count(3, 4) + Stored(typed) + Stored(visited) + Stored(handed) + Count(1, 2) + Stored(recent) +
                          Count(1, 4) + Stored(visited);
    EXPECT_EQ(history.readAll().toHex().toStdString(), expected.toHex().toStdString());
}

// The site's login script runs once the connection is up and stays named in the status bar;
// 工具 › 运行脚本… runs another from the file dialog, 停止脚本 stops them.
TEST_F(AppTest, LoginScriptAndTheScriptCommands)
{
    const fs::path login = dir.path() / "login.js", other = dir.path() / "other.js";
    std::ofstream(login) << "vetra.send('login-ran\\n');\nvetra.onScreen('PING', () => vetra.send('pong\\n'));\n";
    std::ofstream(other) << "vetra.send('menu-ran\\n');\n";
    std::ofstream(dataFile("Config.extras")) << "loginscript=" << login.string() << "\n";

    QProcess vetra;
    QString window = start(vetra, {address()});
    ASSERT_FALSE(window.isEmpty()) << "no window of class VetraC";
    ASSERT_TRUE(WaitFor([&] { return received.contains("login-ran\r"); })) << received.toStdString();
    peer->write("PING");
    ASSERT_TRUE(WaitFor([&] { return received.contains("pong\r"); })) << "the login script's trigger did not fire";

    x.keys(window, {"alt+t", "r"});
    const QString dialog = x.window("运行脚本");
    ASSERT_FALSE(dialog.isEmpty()) << "no file dialog";
    x.xdotool({"type", "--delay", "10", QString::fromStdString(other.string())});
    x.keys(dialog, {"Return"});
    EXPECT_TRUE(WaitFor([&] { return received.contains("menu-ran\r"); })) << received.toStdString();

    // Gone and back: the running trigger answers again.
    peer->write("\x1b[2J");
    vetra::test::Pump(300);
    peer->write("PING");
    ASSERT_TRUE(WaitFor([&] { return received.count("pong\r") == 2; })) << received.toStdString();

    x.keys(window, {"alt+t", "t"});
    vetra::test::Pump(300);
    peer->write("\x1b[2J");
    vetra::test::Pump(300);
    peer->write("PING");
    vetra::test::Pump(1000);
    EXPECT_EQ(received.count("pong\r"), 2) << "a stopped script still answered";
    terminate(vetra);
}

TEST_F(AppTest, ExitLogReopensTheConnectionsAtTheNextStart)
{
    // "Config" with reopenLastConnections (the byte at offset 332) on.
    QProcess cli;
    cli.start(kBin + "vetra-cli", {"config", "defaults", QString::fromStdString(dataFile("Config").string())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    QFile config(QString::fromStdString(dataFile("Config").string()));
    ASSERT_TRUE(config.open(QIODevice::ReadWrite));
    ASSERT_TRUE(config.seek(332));
    ASSERT_EQ(config.write("\x01", 1), 1);
    config.close();

    QProcess first;
    ASSERT_FALSE(start(first, {address()}).isEmpty());
    ASSERT_TRUE(WaitFor([&] { return connections == 1; }));
    terminate(first);
    QFile log(QString::fromStdString(dataFile("ExitLog").string()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString name = QString("127.0.0.1:%1").arg(host.serverPort());
    QByteArray line = QString("s%1\ttelnet://127.0.0.1:%2\t").arg(name).arg(host.serverPort()).toUtf8();
    EXPECT_EQ(log.readAll().toHex().toStdString(), Stored(line).toHex().toStdString());

    // Started without an address, the program connects to what was open at exit.
    QProcess again;
    QString window = start(again, {});
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return connections == 2; })) << "the exit log was not reopened";
    EXPECT_TRUE(WaitFor([&] { return x.xdotool({"getwindowname", window}) == name + " - Vetra 2004 Plexa"; }));
    closeAnswering(again, window);
}

TEST_F(AppTest, ExitLogReopensAWebTab)
{
    vetra::test::LocalHttpServer pages;
    pages.page("/page", "<title>Web Page</title><body>from 127.0.0.1</body>");
    QProcess cli;
    cli.start(kBin + "vetra-cli", {"config", "defaults", QString::fromStdString(dataFile("Config").string())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    QFile config(QString::fromStdString(dataFile("Config").string()));
    ASSERT_TRUE(config.open(QIODevice::ReadWrite));
    ASSERT_TRUE(config.seek(332)); // reopenLastConnections
    ASSERT_EQ(config.write("\x01", 1), 1);
    config.close();

    // The engine makes windows of the program's class too; the main one carries the page's title.
    auto titled = [&] { return x.xdotool({"search", "--onlyvisible", "--name", "^Web Page - Vetra 2004 Plexa$"}); };
    QProcess first;
    QString window = start(first, {pages.url("/page")});
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !titled().isEmpty(); })) << "the page's title never reached the window";
    terminate(first);
    QFile log(QString::fromStdString(dataFile("ExitLog").string()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), Stored("wWeb Page\t" + pages.url("/page").toUtf8()));
    log.close();

    QProcess again;
    window = start(again, {});
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return pages.requests().count("/page") == 2; })) << "the web tab was not reopened";
    EXPECT_TRUE(WaitFor([&] { return !titled().isEmpty(); }));
    closeAnswering(again, titled().section('\n', 0, 0));
}

// Cookies and cache live in the data folder, and a cookie set in one run is sent in the next;
// nothing of the engine's lands in the home folder (HOME is the program folder here).
TEST_F(AppTest, WebProfileStaysInTheDataFolder)
{
    vetra::test::LocalHttpServer pages;
    pages.page("/c", "<script>document.title = document.cookie.includes('seen=1') ? 'Back again' : 'First visit';"
                     "document.cookie = 'seen=1; max-age=86400; path=/';</script>");
    std::set<std::string> before;
    for (const auto &e : fs::directory_iterator(dir.path())) before.insert(e.path().filename().string());
    auto titled = [&](const char *title) { return !x.window(QString("%1 - Vetra 2004 Plexa").arg(title)).isEmpty(); };

    QProcess first;
    ASSERT_FALSE(start(first, {pages.url("/c")}).isEmpty());
    ASSERT_TRUE(titled("First visit"));
    terminate(first);
    EXPECT_TRUE(fs::exists(dataFile("WebEngine") / "Cookies"));
    std::set<std::string> after;
    for (const auto &e : fs::directory_iterator(dir.path())) after.insert(e.path().filename().string());
    EXPECT_EQ(after, before) << "the engine wrote beside the data folder";

    QProcess again;
    ASSERT_FALSE(start(again, {pages.url("/c")}).isEmpty());
    EXPECT_TRUE(titled("Back again")) << "the cookie was not kept";
    terminate(again);
}

// The engine's sandbox cannot start as root, so only there is it turned off; any other user
// keeps it, and the page shows either way.
TEST_F(AppTest, EngineSandboxIsOffOnlyAsRoot)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program both ways";
    // The engine's sandbox is built on user namespaces; where nobody may not make one, it cannot start.
    if (vetra::test::RunAsNobody([] { return ::unshare(CLONE_NEWUSER) == 0 ? 0 : 1; }) != 0)
        GTEST_SKIP() << "no user namespaces for an unprivileged user here";
    vetra::test::LocalHttpServer pages;
    pages.page("/s", "<title>Sandboxed</title>");
    vetra::test::GiveToNobody(dir.path());
    // The command lines of the engine's processes the program started (its renderers are forked
    // from these and keep their command line).
    auto helpers = [](qint64 pid) {
        std::vector<std::string> lines;
        for (const auto &e : fs::directory_iterator("/proc")) {
            const std::string name = e.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::ifstream stat(e.path() / "stat");
            std::string text((std::istreambuf_iterator<char>(stat)), {}), state;
            qint64 ppid = 0;
            if (size_t close = text.rfind(')'); close != std::string::npos) std::istringstream(text.substr(close + 2)) >> state >> ppid;
            std::ifstream cmd(e.path() / "cmdline");
            std::string line((std::istreambuf_iterator<char>(cmd)), {});
            std::replace(line.begin(), line.end(), '\0', ' ');
            if (ppid == pid && line.find("QtWebEngineProcess") != std::string::npos) lines.push_back(line);
        }
        return lines;
    };
    // Nobody first: files the root run writes would be root's.
    for (bool asRoot : {false, true}) {
        SCOPED_TRACE(asRoot ? "root" : "nobody");
        QProcess vetra;
        if (asRoot) {
            // The folder given to nobody is not root's own, and root's program would fall back to
            // the shared /tmp folder, where any Vetra started by hand takes the address.
            const fs::path run = dir.path() / "run-root";
            fs::create_directories(run);
            fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
            env.insert("XDG_RUNTIME_DIR", QString::fromStdString(run.string()));
        }
        if (!asRoot)
            vetra.setChildProcessModifier([] {
                if (!vetra::test::DropToNobody()) _exit(77);
            });
        ASSERT_FALSE(start(vetra, {pages.url("/s")}).isEmpty());
        EXPECT_FALSE(x.window("Sandboxed - Vetra 2004 Plexa").isEmpty()) << "the page did not show";
        std::vector<std::string> lines = helpers(vetra.processId());
        ASSERT_FALSE(lines.empty());
        for (const std::string &line : lines) EXPECT_EQ(line.find("--no-sandbox") != std::string::npos, asRoot) << line;
        terminate(vetra);
    }
}

TEST_F(AppTest, HomePagesOpenOnlyWithoutAnAddress)
{
    QFile home(QString::fromStdString(dataFile("Homepage").string()));
    ASSERT_TRUE(home.open(QIODevice::WriteOnly));
    home.write(QString("sHome\t127.0.0.1:%1\r\n\r\n").arg(host.serverPort()).toUtf8());
    home.close();

    QProcess withAddress;
    QString window = start(withAddress, {QString("bbs:127.0.0.1 %1").arg(host.serverPort())});
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return connections == 1; }));
    EXPECT_EQ(x.xdotool({"getwindowname", window}), QString("127.0.0.1:%1 - Vetra 2004 Plexa").arg(host.serverPort()))
        << "not the home page";
    closeAnswering(withAddress, window);
    EXPECT_EQ(connections, 1);

    QProcess without;
    window = start(without, {});
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return connections == 2; })) << "the home page was not opened";
    EXPECT_TRUE(WaitFor([&] { return x.xdotool({"getwindowname", window}) == "Home - Vetra 2004 Plexa"; }));
    closeAnswering(without, window);
}

// The first row of the board drawn light grey across all 80 columns, as the window shows it:
// where it starts and how wide it is (x, width), or nullopt while it is not drawn.
std::optional<std::pair<int, int>> GreyRow(const vetra::test::XvfbServer &x, const QString &window, const fs::path &shot)
{
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display);
    import.setProcessEnvironment(env);
    import.start("import", {"-window", window, QString::fromStdString("png:" + shot.string())});
    if (!import.waitForFinished(20000) || import.exitCode() != 0) return std::nullopt;
    const QImage image(QString::fromStdString(shot.string()));
    // The longest unbroken grey run of a row: 80 cells are far wider than any grey of the frame.
    for (int y = 0; y < image.height(); ++y) {
        int best = 0, bestStart = 0;
        for (int px = 0; px < image.width();) {
            if ((image.pixel(px, y) & 0xFFFFFF) != 0xC0C0C0) {
                ++px;
                continue;
            }
            const int start = px;
            while (px < image.width() && (image.pixel(px, y) & 0xFFFFFF) == 0xC0C0C0) ++px;
            if (px - start > best) best = px - start, bestStart = start;
        }
        if (best >= 640) return std::make_pair(bestStart, best);
    }
    return std::nullopt;
}

// A tab opened with the window (here a home page; the last session's tabs alike) has the grid a
// tab opened afterwards has: the same cells and margins at a second start of the same folder.
TEST_F(AppTest, ASecondStartWithItsTabOpenDrawsTheSameGrid)
{
    QTcpServer board;
    ASSERT_TRUE(board.listen(QHostAddress("127.0.0.1"), 0));
    QObject::connect(&board, &QTcpServer::newConnection, [&board] {
        QTcpSocket *s = board.nextPendingConnection();
        s->write("\x1b[2J\x1b[1;1H\x1b[47m" + QByteArray(80, ' ') + "\x1b[0m\x1b[6;1H");
    });
    const fs::path shot = dir.path() / "shot.png";
    std::optional<std::pair<int, int>> first, second;

    QProcess one;
    QString window = start(one, {QString("telnet://127.0.0.1:%1/").arg(board.serverPort())});
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return (first = GreyRow(x, window, shot)).has_value(); })) << "the row was never drawn";
    terminate(one);

    QFile home(QString::fromStdString(dataFile("Homepage").string()));
    ASSERT_TRUE(home.open(QIODevice::WriteOnly));
    home.write(QString("sGrid\t127.0.0.1:%1\r\n\r\n").arg(board.serverPort()).toUtf8());
    home.close();
    QProcess two;
    window = start(two, {});
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return (second = GreyRow(x, window, shot)).has_value(); })) << "the home page row was never drawn";
    terminate(two);

    EXPECT_EQ(second->second, first->second) << "cells of another width";
    EXPECT_EQ(second->first, first->first) << "the grid moved";
    EXPECT_EQ(first->second % 80, 0) << first->first << " " << first->second;
}

// Without the menu file the program says so in an error box and comes up without its menu and
// without the home page tabs.
TEST_F(AppTest, MissingMenuFileIsReportedAndSkipsTheHomePages)
{
    std::filesystem::remove(dataFile("UI"));
    QFile home(QString::fromStdString(dataFile("Homepage").string()));
    ASSERT_TRUE(home.open(QIODevice::WriteOnly));
    home.write(QString("sHome\t127.0.0.1:%1\r\n\r\n").arg(host.serverPort()).toUtf8());
    home.close();

    QProcess vetra;
    ASSERT_FALSE(start(vetra, {}).isEmpty());
    const QString box = x.window("错误");
    ASSERT_FALSE(box.isEmpty()) << "no error box";
    x.keys(box, {"Return"});
    EXPECT_TRUE(x.gone("错误"));
    vetra::test::Pump(1500);
    EXPECT_EQ(connections, 0) << "the home page was opened without the menu file";
    EXPECT_EQ(vetra.state(), QProcess::Running);
    terminate(vetra);
}


// Asked to end while a modal dialog of the start is up, the dialog goes, the program ends, and the
// exit log keeps the tabs this start never got to reopen. The dialogs: the missing-menu box, which
// comes before the exit log is reopened, and the password dialog of a reopened site whose
// automatic reply is protected.
struct StartupDialog {
    const char *name;
    const char *title; // of the dialog's window
    bool removeMenuFile;
    bool protectedSite; // the first tab of the exit log is such a site
};
void PrintTo(const StartupDialog &d, std::ostream *os) { *os << d.name; }

class AppStartupDialogTest : public AppTest, public ::testing::WithParamInterface<StartupDialog> {};

TEST_P(AppStartupDialogTest, SigtermEndsTheProgramAndKeepsTheExitLog)
{
    QProcess cli;
    cli.start(kBin + "vetra-cli", {"config", "defaults", QString::fromStdString(dataFile("Config").string())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    QFile config(QString::fromStdString(dataFile("Config").string()));
    ASSERT_TRUE(config.open(QIODevice::ReadWrite));
    ASSERT_TRUE(config.seek(332)); // reopenLastConnections
    ASSERT_EQ(config.write("\x01", 1), 1);
    config.close();
    std::string site;
    if (GetParam().protectedSite) {
        site = dataFile("site").string();
        ASSERT_TRUE(vetra::saveSiteSettings(site, {}, {{"login:", "*secret^M", 1, 0}}, {}, "pw"));
    }
    const QByteArray log =
        Stored(QString("s127.0.0.1\ttelnet://127.0.0.1:%1\t").arg(host.serverPort()).toUtf8() + site.c_str()) +
        Stored("wPage\thttp://127.0.0.1:1/");
    QFile exitLog(QString::fromStdString(dataFile("ExitLog").string()));
    ASSERT_TRUE(exitLog.open(QIODevice::WriteOnly));
    exitLog.write(log);
    exitLog.close();
    if (GetParam().removeMenuFile) std::filesystem::remove(dataFile("UI"));

    QProcess vetra;
    vetra.setProcessEnvironment(env);
    vetra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vetra.start(program(), {});
    ASSERT_TRUE(vetra.waitForStarted());
    ASSERT_FALSE(x.window(GetParam().title).isEmpty()) << "no dialog " << GetParam().title;
    terminate(vetra);
    ASSERT_TRUE(exitLog.open(QIODevice::ReadOnly));
    EXPECT_EQ(exitLog.readAll().toHex().toStdString(), log.toHex().toStdString());
    EXPECT_EQ(connections, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, AppStartupDialogTest,
                         ::testing::Values(StartupDialog{"MissingMenuBox", "错误", true, false},
                                           StartupDialog{"SitePassword", "输入密码", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });


// A FIFO in place of a data file is a file that is not there: the start never waits on it (no
// writer will ever come), the program ends when asked, and the FIFO is left as it was.
TEST_F(AppTest, AFifoInPlaceOfADataFileNeverBlocksTheStart)
{
    for (const char *name : {"UI", "Icons.bmp", "Toolbar.bmp", "webbar.bmp", "History", "Config"}) {
        SCOPED_TRACE(name);
        const fs::path file = dataFile(name), kept = dir.path() / "kept";
        const bool shipped = fs::exists(file);
        if (shipped) fs::rename(file, kept);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        QProcess vetra;
        vetra.setProcessEnvironment(env);
        vetra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        vetra.start(program(), {});
        ASSERT_TRUE(vetra.waitForStarted());
        EXPECT_TRUE(WaitFor([&] { return !x.xdotool({"search", "--onlyvisible", "--class", "VetraC"}).isEmpty(); }))
            << "no window: the start waits on the FIFO";
        terminate(vetra);
        EXPECT_TRUE(fs::is_fifo(file)) << "replaced at exit";
        fs::remove(file);
        if (shipped) fs::rename(kept, file);
    }
}


// A "Config" the user cannot read: one box says so, the run uses the defaults, and the file is
// never written over (not at the first start's save nor at exit). Run as nobody when the test
// runs as root, since root reads a file of mode 000.
TEST_F(AppTest, AnUnreadableConfigIsToldOnceAndKept)
{
    QProcess cli;
    cli.start(kBin + "vetra-cli", {"config", "defaults", QString::fromStdString(dataFile("Config").string())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    QFile config(QString::fromStdString(dataFile("Config").string()));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QByteArray before = config.readAll();
    config.close();
    vetra::test::GiveToNobody(dir.path());
    ::chmod(dataFile("Config").c_str(), 0);

    QProcess vetra;
    vetra.setProcessEnvironment(env);
    vetra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vetra.setChildProcessModifier([] {
        if (!vetra::test::DropToNobody()) _exit(77);
    });
    vetra.start(program(), {});
    ASSERT_TRUE(vetra.waitForStarted());
    QString box;
    bool up = WaitFor([&] {
        box = x.xdotool({"search", "--onlyvisible", "--name", "^错误$"});
        return !box.isEmpty() || vetra.state() == QProcess::NotRunning;
    });
    if (vetra.state() == QProcess::NotRunning && vetra.exitCode() == 77) GTEST_SKIP() << "cannot run as nobody here";
    ASSERT_TRUE(up && !box.isEmpty()) << "no box about the unreadable file";
    vetra::test::Pump(500);
    EXPECT_EQ(x.xdotool({"search", "--onlyvisible", "--name", "^错误$"}).count('\n'), 0) << "one box, not several";
    terminate(vetra);
    ::chmod(dataFile("Config").c_str(), 0600);
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), before) << "the unreadable Config was written over";
    for (const auto &e : std::filesystem::directory_iterator(dataFile("Config").parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".vetra-tmp-"), std::string::npos) << e.path();
}

} // namespace

namespace {

// A frequently used string with a hot key in "FUS" reaches the host when its key is pressed,
// after the keys of "UI" (which do not take Ctrl+F2).
TEST_F(AppTest, StoredStringHotKeySendsItsText)
{
    QFile fus(QString::fromStdString(dataFile("FUS").string()));
    ASSERT_TRUE(fus.open(QIODevice::WriteOnly));
    // One page "P" with two strings: one without a key, then Ctrl+F2 (VK 0x71, modifier 8) with
    // control-string text.
    QByteArray bytes = Count(1, 2) + Stored("P") + Count(2, 2) + Count(0, 4) + Stored("nokey") +
                       Count(0x71 | 8 << 16 | 1u << 30, 4) + Stored("hi^Mthere");
    fus.write(bytes);
    fus.close();

    QProcess vetra;
    QString window = start(vetra, {address()});
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return peer != nullptr; }));
    x.keys(window, {"ctrl+F2"});
    EXPECT_TRUE(WaitFor([&] { return received.contains("hi\rthere"); })) << received.toStdString();
    terminate(vetra);
}

// A page that calls alert() without end holds only its own tab: the page goes past its first
// boxes, the board tab beside it takes keys, and the page's tab closes at once.
TEST_F(AppTest, AnAlertLoopLeavesTheBoardTabAndClosingFree)
{
    vetra::test::LocalHttpServer pages;
    pages.page("/loop", "<title>Loop</title><script>for (var i = 0; ; ++i) { alert('n' + i); if (i == 5) fetch('/five'); }</script>");
    QProcess vetra;
    QString window = start(vetra, {address()});
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return peer != nullptr; }));
    const QString board = QString("127.0.0.1:%1 - Vetra 2004 Plexa").arg(host.serverPort());
    ASSERT_TRUE(WaitFor([&] { return x.xdotool({"getwindowname", window}) == board; }));
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program(), {pages.url("/loop")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_TRUE(WaitFor([&] { return pages.requested("/five"); })) << "the page was held at its first alert";
    ASSERT_TRUE(WaitFor([&] { return x.xdotool({"getwindowname", window}) == "Loop - Vetra 2004 Plexa"; }));

    x.keys(window, {"alt+1"}); // the board tab
    ASSERT_TRUE(WaitFor([&] { return x.xdotool({"getwindowname", window}) == board; }));
    x.xdotool({"type", "--delay", "20", "guest"});
    x.xdotool({"key", "Return"});
    EXPECT_TRUE(WaitFor([&] { return received.contains("guest\r"); })) << received.toStdString();

    x.keys(window, {"alt+2", "ctrl+F4"}); // the page's tab, closed
    EXPECT_TRUE(WaitFor([&] { return x.xdotool({"getwindowname", window}) == board; })) << "the page's tab did not close";
    received.clear();
    x.xdotool({"type", "--delay", "20", "more"});
    EXPECT_TRUE(WaitFor([&] { return received.contains("more"); })) << received.toStdString();
    terminate(vetra);
}

// OK in the options sheet after a change of how the web favorites menu is built redoes that menu:
// a shortcut put in the shared folder after the start is in it only then. Driven by keys: the
// sheet from 工具 (&T), its fifth page, the fourth box ("换行"), Enter.
TEST_F(AppTest, OptionsSheetOkRebuildsTheWebFavoritesMenu)
{
    vetra::test::LocalHttpServer pages;
    pages.page("/fav", "<title>Shared Fav</title>");
    QProcess vetra;
    QString window = start(vetra, {address()}); // sharing the favorites folder is the default
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return peer != nullptr; }));
    fs::create_directories(dir.path() / "Favorites");
    QFile shortcut(QString::fromStdString((dir.path() / "Favorites" / "Shared.url").string()));
    ASSERT_TRUE(shortcut.open(QIODevice::WriteOnly));
    shortcut.write("[InternetShortcut]\r\nURL=" + pages.url("/fav").toUtf8() + "\r\n");
    shortcut.close();
    // Not in the menu built at the start: "s" picks nothing there.
    x.keys(window, {"alt+w", "s", "Escape"});

    x.keys(window, {"alt+t", "o"});
    const QString sheet = x.window("Vetra 所有选项设置");
    ASSERT_FALSE(sheet.isEmpty()) << "no options sheet";
    x.keys(sheet, {"ctrl+Tab", "ctrl+Tab", "ctrl+Tab", "ctrl+Tab"});
    x.xdotool({"key", "Tab", "Tab", "Tab", "space", "Return"});
    ASSERT_TRUE(x.gone("Vetra 所有选项设置"));

    x.keys(window, {"alt+w", "s"});
    EXPECT_TRUE(WaitFor([&] { return pages.requested("/fav"); })) << "the rebuilt menu has no shortcut";
    EXPECT_EQ(pages.requests().count("/fav"), 1) << "the menu of the start already had it";
    // OK wrote "Config" at once: a crash now loses nothing.
    EXPECT_EQ(ShowConfig(dataFile("Config"))["wrapFavoritesMenu"].toBool(true), false) << "OK did not write Config";
    terminate(vetra);
    EXPECT_EQ(ShowConfig(dataFile("Config"))["wrapFavoritesMenu"].toBool(true), false);
}

} // namespace

