#include "ScriptCommands.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "conn/TelnetConn.h"
#include "platform/CommandIds.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"

namespace vetra {
namespace {


TelnetConn *ConnOf(TabObject *tab)
{
    return tab && IsConnState(tab->tabState()) && !IsEditorState(tab->tabState()) ? dynamic_cast<TelnetConn *>(tab)
                                                                                 : nullptr;
}

} // namespace

ScriptCommands::ScriptCommands(MainFrame &frame, QString scriptsFolder) : frame_(frame), folder_(std::move(scriptsFolder))
{
    pickFile = [this] {
        return QFileDialog::getOpenFileName(&frame_, QCoreApplication::translate("vetra::ScriptCommands", "运行脚本"), folder_, QCoreApplication::translate("vetra::ScriptCommands", "脚本 (*.js);;所有文件 (*)"));
    };
    Commands &commands = frame_.commands();
    commands.addHandler(kCmdRunScript, [this] {
        TelnetConn *conn = ConnOf(frame_.currentTab());
        if (!conn) return;
        const QString path = pickFile();
        // The dialog ran an event loop: the tab may be gone.
        if (!path.isEmpty() && std::find(Connections().begin(), Connections().end(), conn) != Connections().end())
            run(*conn, path);
    });
    commands.addHandler(kCmdStopScript, [this] { stop(ConnOf(frame_.currentTab())); });
    commands.addContextSource([this](CommandContext &c) {
        TelnetConn *conn = ConnOf(frame_.currentTab());
        c.scriptsRunning = conn && !sessions_.running(conn).empty();
    });
    frame_.statusSuffix = [this](TabObject *tab) { return runningText(ConnOf(tab)); };
    sessions_.changed = [this] { changed(); };
}

bool ScriptCommands::run(TelnetConn &conn, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    ScriptHandlers h;
    h.log = [name](const QString &text) { std::fprintf(stderr, "vetra: %s: %s\n", qPrintable(name), qPrintable(text)); };
    h.notify = [this](const QString &text) { frame_.showStatusNotice(text); };
    // An error stays in the log too: the status bar shows it only for a few seconds.
    h.finished = [this](int, const QString &error) {
        if (error.isEmpty()) return;
        frame_.showStatusNotice(error);
        std::fprintf(stderr, "vetra: %s\n", qPrintable(error));
    };
    QString error;
    const std::string &own = conn.settings.extras.scriptOutput;
    // The site's own setting, else the default one.
    const QString folder = own.empty() ? DefaultScriptOutputFolder() : QString::fromStdString(own);
    if (!sessions_.start(conn, path, folder, h, &error)) {
        frame_.showStatusNotice(error);
        return false;
    }
    return true;
}

void ScriptCommands::stop(TelnetConn *conn)
{
    if (conn) sessions_.stopAll(conn, QCoreApplication::translate("vetra::ScriptCommands", "脚本已停止"));
}

void ScriptCommands::tick()
{
    for (auto it = up_.begin(); it != up_.end();) {
        if (std::find(Connections().begin(), Connections().end(), it->first) == Connections().end()) it = up_.erase(it);
        else ++it;
    }
    for (TelnetConn *conn : std::vector<TelnetConn *>(Connections())) {
        const bool up = conn->state == kStateConnected;
        bool &was = up_[conn];
        if (up && !was && !conn->settings.extras.loginScript.empty())
            run(*conn, QString::fromStdString(conn->settings.extras.loginScript));
        was = up;
    }
}

void ScriptCommands::changed()
{
    frame_.updateStatusText();
    frame_.commands().refresh();
}

QString ScriptCommands::runningText(TelnetConn *conn) const
{
    if (!conn) return {};
    QStringList names;
    for (ScriptSession *s : sessions_.running(conn)) names << s->name();
    return names.isEmpty() ? QString() : QCoreApplication::translate("vetra::ScriptCommands", "　　脚本：") + names.join(QStringLiteral(", "));
}

} // namespace vetra
