#pragma once
// Scripts in the window: 运行脚本… and 停止脚本 on the current tab, each site's login script run
// when the site has connected, the running scripts named in the status bar, a script's notices
// and errors shown there.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

#include "script/ScriptSession.h"

namespace vetra {

class MainFrame;
class TelnetConn;

class ScriptCommands {
public:
    // scriptsFolder: where the file dialog opens first (the shipped examples).
    ScriptCommands(MainFrame &frame, QString scriptsFolder);

    // Starts the file's script on conn; false (and the reason shown in the status bar) when it
    // cannot start.
    bool run(TelnetConn &conn, const QString &path);
    void stop(TelnetConn *conn);
    ScriptSessions &sessions() { return sessions_; }

    // The per-second look at the connections: a site's login script starts once the connection
    // is up, again after each reconnection.
    void tick();

    // The file dialog; tests answer instead. Empty: cancelled.
    std::function<QString()> pickFile;

private:
    void changed();
    QString runningText(TelnetConn *conn) const;

    MainFrame &frame_;
    QString folder_;
    ScriptSessions sessions_;
    std::map<TelnetConn *, bool> up_; // connections seen connected at the last look
};

} // namespace vetra
