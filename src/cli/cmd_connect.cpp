// vetra-cli connect: one real connection without a window. Real sockets and the real one-second
// tick (anti-idle, reconnection, auto-replies, pending sends); after N seconds the screen is
// printed as replay prints it. Files a host sends by ZMODEM land in --download-dir (refused
// without it); files it asks for are the --upload ones. A transfer still running at the end is
// waited for, and one that failed makes the status 4.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/CliCommand.h"
#include "cli/CliAddress.h"
#include "cli/CliAsker.h"
#include "cli/CliInput.h"
#include "cli/StdinPassword.h"
#include "cli/QtProgram.h"
#include "cli/ScreenJson.h"
#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "core/CodeConverter.h"
#include "core/ControlString.h"
#include "formats/AppConfig.h"
#include "formats/ConfigFile.h"
#include "formats/Password.h"
#include "formats/WholeFile.h"
#include "platform/Platform.h"
#include "platform/Transport.h"
#include "platform/qt/QtNetwork.h"
#include "platform/qt/QtSshLoader.h"
#include "transfer/ZmodemSession.h"

namespace vetra::cli {
namespace {

struct ConnectOptions {
    std::string host;
    std::string port = "23";
    std::string sitePath;
    std::string configPath;
    std::vector<std::string> sends; // control-string form
    int seconds = 5;
    bool passwordStdin = false;
    std::string acceptHostKey; // the one SSH host-key fingerprint a script accepts
    std::string downloadDir;   // empty: a host's download is refused
    std::vector<std::string> uploads;
    std::string format = "json";
    std::optional<SiteCodePage> codePage; // else the site file's, else GB
};

bool ParseAddress(const std::string &text, ConnectOptions &o) { return ParseBbsAddress(text, o.host, o.port); }

std::optional<ConnectOptions> ParseConnectArgs(const std::vector<std::string> &args, std::string &error)
{
    ConnectOptions o;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        auto value = [&](std::string &into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--site" || a == "--config" || a == "--send" || a == "--seconds" || a == "--format" ||
            a == "--accept-host-key" || a == "--code-page" || a == "--download-dir" || a == "--upload") {
            if (!value(v)) {
                error = a + " needs a value";
                return std::nullopt;
            }
            if (a == "--site") o.sitePath = v;
            else if (a == "--config") o.configPath = v;
            else if (a == "--send") o.sends.push_back(v);
            else if (a == "--format") o.format = v;
            else if (a == "--accept-host-key") o.acceptHostKey = v;
            else if (a == "--code-page") {
                o.codePage = ParseCodePageName(v);
                if (!o.codePage) {
                    error = "--code-page must be gb, big5, utf8-gb or utf8-big5, not '" + v + "'";
                    return std::nullopt;
                }
            }
            else if (a == "--download-dir") o.downloadDir = v;
            else if (a == "--upload") o.uploads.push_back(v);
            else if (auto n = ParseInt(v, 0, 86400)) o.seconds = *n;
            else {
                error = "--seconds takes 0 to 86400";
                return std::nullopt;
            }
        } else if (a == "--password-stdin") {
            o.passwordStdin = true;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.empty() || positional.size() > 2) {
        error = "needs one ADDRESS";
        return std::nullopt;
    }
    std::string address = positional[0];
    if (positional.size() == 2) address += " " + positional[1];
    if (!ParseAddress(address, o)) {
        error = "bad address '" + address + "'";
        return std::nullopt;
    }
    if (o.format != "json" && o.format != "text") {
        error = "unknown format '" + o.format + "'";
        return std::nullopt;
    }
    return o;
}

// Whether the connection ever came up: the run's only window onto OnConnect's success.
class ConnectedWatch : public HistoryHooks {
public:
    bool connected = false;
    void AddConnectionHistory(const std::string &) override { connected = true; }
    void AddVisitedAddress(const std::string &) override {}
    void ShowAddress(const std::string &) override {}
};

// Transfers without a person: downloads allowed into --download-dir, uploads of the --upload
// files, each end said on stderr.
struct CliTransfers {
    const ConnectOptions &o;
    int failed = 0;
    QtTransfers transfers;

    explicit CliTransfers(const ConnectOptions &options) : o(options)
    {
        transfers.plan = [this](const TransferRequest &request, ZmodemSession::Decided decided) {
            TransferPlan plan;
            if (request.direction == TransferDirection::Download) {
                if (o.downloadDir.empty()) {
                    std::cerr << "vetra-cli: the host sends a file; refused without --download-dir\n";
                    decided(std::nullopt, kTransferRefusedText);
                    return;
                }
                plan.downloadFolder = o.downloadDir;
            } else {
                if (o.uploads.empty()) {
                    std::cerr << "vetra-cli: the host asks for files; none given with --upload\n";
                    decided(std::nullopt, kTransferNoFilesText);
                    return;
                }
                plan.files = o.uploads;
            }
            decided(plan, {});
        };
        transfers.watcher = [this](const TransferRequest &) {
            ZmodemSession::Watcher w;
            w.finished = [this](const TransferRequest &request, const TransferOutcome &outcome) {
                if (outcome.result == TransferOutcome::Done) {
                    const char *verb = request.direction == TransferDirection::Download ? "received " : "sent ";
                    for (const std::string &f : outcome.files) std::cerr << "vetra-cli: " << verb << f << "\n";
                    return;
                }
                ++failed;
                std::cerr << "vetra-cli: " << outcome.message << "\n";
            };
            return w;
        };
    }
};

// json: the replay object with the connection's state and connected seconds in front.
std::string PrintScreen(const ConnectOptions &o, const TelnetConn &conn, const std::string &sent)
{
    if (o.format == "text") return ScreenText(conn.screen, ScreenFormOf(conn.settings.extras.codePage));
    std::string json = ScreenJson(conn, sent);
    std::string head = "{\n  \"state\": " + std::to_string(conn.state) +
                       ",\n  \"secondsConnected\": " + std::to_string(conn.secondsConnected) + ",";
    return json.size() > 1 && json[0] == '{' ? head + json.substr(1) : json;
}

int RunConnect(const std::vector<std::string> &args)
{
    std::string error;
    auto options = ParseConnectArgs(args, error);
    if (!options) return Fail("connect: " + error);
    const ConnectOptions &o = *options;

    std::string folder = ProgramFolder();
    SetAppPaths({folder, folder + "Config/"});
    TheCodeConverter().SetConvFolder(folder + "Conv/");
    AppConfig config;
    if (!o.configPath.empty()) {
        std::string bytes;
        if (!ReadWholeFile(o.configPath, kConfigLimit, bytes)) return Fail("connect: cannot read " + o.configPath);
        // Like the program, a damaged file gives the settings read before the damage.
        (void)ConfigFile::parse(bytes, config);
    }
    StdinPasswordAsker asker;

    int argc = 1;
    char name[] = "vetra-cli";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QtNetwork network;
    CliTransportAsker transportAsker(o.acceptHostKey, o.passwordStdin);
    network.asker = &transportAsker;
    ListTabHost tabs;
    ConnectedWatch watchConnected;
    ConnContext context(config, {&network, &tabs, nullptr, nullptr, &watchConnected, nullptr},
                        o.passwordStdin ? &asker : nullptr);
    CliTransfers transfers(o);
    context.transfers = &transfers.transfers;

    TelnetConn *conn = OpenConnection(context, BbsUrl(o.host), HostNameOfUrl(BbsUrl(o.host)), o.port, o.sitePath);
    if (!conn) return Fail("connect: the site's settings cannot be opened");
    if (o.codePage) conn->settings.extras.codePage = *o.codePage;
    std::string sent;
    // The record is for reading the negotiation, not a log: a host that makes the client answer
    // for ever must not grow it without bound.
    conn->rawSink = [&sent](const uint8_t *data, size_t len) {
        RecordSent(sent, data, len);
    };

    bool sendsDone = o.sends.empty();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sendsDone || Connections().empty() || Connections().front()->state != kStateConnected) return;
        sendsDone = true;
        for (const std::string &text : o.sends) Connections().front()->SendText(DecodeControlString(text));
    });
    watch.start(10);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&context] { TickConnections(context); });
    tick.start(1000);
    // The time is up once it has passed and no transfer runs.
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer deadline;
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (elapsed.elapsed() < int64_t(o.seconds) * 1000) return;
        for (TelnetConn *c : Connections())
            if (c->transferRunning()) return;
        app.quit();
    });
    deadline.start(20);
    app.exec();

    // The connection may have closed its own tab (closeTabOnDisconnect).
    if (Connections().empty()) return Fail("connect: the connection closed its tab");
    conn = Connections().front();
    std::string out = PrintScreen(o, *conn, sent);
    const bool stillTrying = conn->state == kStateResolving || conn->state == kStateConnecting;
    while (!Connections().empty()) Connections().front()->Destroy();
    int rc = Emit(out);
    // The screen shows what happened; the status tells a script that nothing connected.
    if (rc == 0 && !watchConnected.connected) {
        const std::string where = HasTransportScheme(o.host) ? o.host : AddressText(BbsUrl(o.host), o.port);
        rc = Fail(stillTrying ? "connect: no connection to " + where + " within " + std::to_string(o.seconds) + " seconds"
                              : "connect: could not connect to " + where +
                                    " (refused, unreachable, or the host key was not accepted)");
    }
    if (rc == 0 && transfers.failed > 0) rc = 4;
    return EndAfterSshWorkers(rc);
}

const CliCommand kConnect("connect", kConnectUsage, RunConnect);

} // namespace
} // namespace vetra::cli
