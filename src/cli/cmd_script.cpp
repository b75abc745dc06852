// vetra-cli script: one script against one real connection, without a window. The script starts
// when the connection is up, as a site's login script does in the window; log() goes to standard
// output, notify() and errors to standard error.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "cli/CliAddress.h"
#include "cli/CliAsker.h"
#include "cli/CliCommand.h"
#include "cli/CliInput.h"
#include "cli/QtProgram.h"
#include "cli/StdinPassword.h"
#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "core/CodeConverter.h"
#include "formats/AppConfig.h"
#include "platform/Platform.h"
#include "platform/Transport.h"
#include "platform/qt/QtNetwork.h"
#include "platform/qt/QtSshLoader.h"
#include "script/ScriptSession.h"

namespace vetra::cli {
namespace {

inline constexpr int kTimedOut = 124;

struct ScriptOptions {
    std::string file;
    std::string host;
    std::string port = "23";
    std::string sitePath;
    int seconds = 0; // 0: no limit
    bool passwordStdin = false;
    std::string acceptHostKey; // the one SSH host-key fingerprint to accept
};

std::optional<ScriptOptions> ParseScriptArgs(const std::vector<std::string> &args, std::string &error)
{
    ScriptOptions o;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--site" || a == "--seconds" || a == "--accept-host-key") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            const std::string &v = args[++i];
            if (a == "--site") o.sitePath = v;
            else if (a == "--accept-host-key") o.acceptHostKey = v;
            else if (auto n = ParseInt(v, 1, 86400)) o.seconds = *n;
            else {
                error = "--seconds takes 1 to 86400";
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
    if (positional.size() < 2 || positional.size() > 3) {
        error = "needs a FILE and an ADDRESS";
        return std::nullopt;
    }
    o.file = positional[0];
    std::string address = positional[1];
    if (positional.size() == 3) address += " " + positional[2];
    if (!ParseBbsAddress(address, o.host, o.port)) {
        error = "bad address '" + address + "'";
        return std::nullopt;
    }
    return o;
}

int RunScript(const std::vector<std::string> &args)
{
    std::string error;
    auto options = ParseScriptArgs(args, error);
    if (!options) return Fail("script: " + error);
    const ScriptOptions &o = *options;

    std::string folder = ProgramFolder();
    SetAppPaths({folder, folder + "Config/"});
    TheCodeConverter().SetConvFolder(folder + "Conv/");
    AppConfig config;

    int argc = 1;
    char name[] = "vetra-cli";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString path = QString::fromStdString(o.file);
    QString readError;
    if (ReadScriptFile(path, &readError).isNull() && !readError.isEmpty()) return Fail("script: " + readError.toStdString());

    QtNetwork network;
    CliTransportAsker asker(o.acceptHostKey, o.passwordStdin);
    network.asker = &asker;
    ListTabHost tabs;
    StdinPasswordAsker passwordAsker;
    ConnContext context(config, {&network, &tabs, nullptr, nullptr, nullptr, nullptr},
                        o.passwordStdin ? &passwordAsker : nullptr);
    TelnetConn *conn = OpenConnection(context, BbsUrl(o.host), HostNameOfUrl(BbsUrl(o.host)), o.port, o.sitePath);
    if (!conn) return Fail("script: the site's settings cannot be opened");

    int code = 0;
    ScriptSessions sessions;
    ScriptHandlers handlers;
    handlers.log = [](const QString &text) {
        std::fputs((text.toStdString() + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    handlers.notify = [](const QString &text) { std::fprintf(stderr, "%s\n", text.toStdString().c_str()); };
    handlers.finished = [&](int c, const QString &why) {
        if (!why.isEmpty()) std::fprintf(stderr, "vetra-cli: %s\n", why.toStdString().c_str());
        code = c;
        app.quit();
    };

    // Started once the connection is up; a connect that fails ends the run.
    struct Starter : ConnWatcher {
        std::function<void()> connected, closed;
        void ConnConnected() override { connected(); }
        void ConnClosed() override { closed(); }
    } starter;
    bool started = false;
    starter.connected = [&] {
        if (started) return;
        started = true;
        QString why;
        const std::string &own = conn->settings.extras.scriptOutput;
        const QString output = own.empty() ? DefaultScriptOutputFolder() : QString::fromStdString(own);
        if (!sessions.start(*conn, path, output, handlers, &why)) {
            std::fprintf(stderr, "vetra-cli: script: %s\n", why.toStdString().c_str());
            code = 1;
            app.quit();
        }
    };
    starter.closed = [&] {
        if (started) return;
        std::fprintf(stderr, "vetra-cli: script: cannot connect to %s\n", AddressText(conn->url, conn->port).c_str());
        code = 1;
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    };
    conn->watchers.push_back(&starter);

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&context] { TickConnections(context); });
    tick.start(1000);
    if (o.seconds > 0) {
        QTimer::singleShot(o.seconds * 1000, &app, [&] {
            std::fprintf(stderr, "vetra-cli: script: %d seconds ran out\n", o.seconds);
            code = kTimedOut;
            app.quit();
        });
    }
    app.exec();

    for (TelnetConn *c : Connections()) c->RemoveWatcher(&starter);
    sessions.stopAll(nullptr);
    while (!Connections().empty()) Connections().front()->Destroy();
    return EndAfterSshWorkers(code);
}

const CliCommand kScript("script", kScriptUsage, RunScript);

} // namespace
} // namespace vetra::cli
