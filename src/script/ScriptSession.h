#pragma once
// One script running on one connection: the tab the script sees (screen, site, sending) over a
// TelnetConn, and what the connection does passed on to the script. The window and vetra-cli
// each keep theirs in a ScriptSessions list.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "conn/TelnetConn.h"
#include "script/ScriptApi.h"

namespace vetra {

// What the owner hears of its scripts.
struct ScriptHandlers {
    std::function<void(const QString &text)> log;
    std::function<void(const QString &text)> notify;
    // The script has ended (code as exit() gave it; 1 and a message after an error). The session
    // is deleted right after this returns.
    std::function<void(int code, const QString &error)> finished;
};

// The script output folder when no setting names one: ~/Documents/Vetra.
QString DefaultScriptOutputFolder();

// A script's file: its text, or empty and `error` set ("无法读取脚本文件" ...).
QString ReadScriptFile(const QString &path, QString *error);

class ScriptSession : public ScriptTab, public ConnWatcher, public ScriptEvents {
public:
    ScriptSession(TelnetConn &conn, QString path, ScriptHandlers handlers);
    ~ScriptSession() override;
    ScriptSession(const ScriptSession &) = delete;
    ScriptSession &operator=(const ScriptSession &) = delete;

    // Loads the engine when needed and evaluates the script; false (and `error`) when the engine
    // cannot be loaded. After true, the script runs until it ends and `finished` is called.
    bool start(const QString &source, const QString &outputFolder, QString *error);
    void stop(const QString &why);

    TelnetConn *conn() const { return conn_; }
    const QString &path() const { return path_; }
    QString name() const; // the file's name without its folder
    bool finished() const { return done_; }

    // ScriptTab.
    int rows() const override;
    int cols() const override;
    QString rowText(int row) const override;
    ScriptCell cell(int row, int col) const override;
    int cursorRow() const override;
    int cursorCol() const override;
    QVariant board() const override;
    QString siteName() const override;
    QString siteAddress() const override;
    bool connected() const override;
    void send(const QString &text) override;
    bool key(const QString &name) override;
    bool sendReply(int n) override;

    // ConnWatcher.
    void ConnHostData() override;
    void ConnClosed() override;
    void ConnGone() override;

    // ScriptEvents.
    void scriptLog(const QString &text) override;
    void scriptNotify(const QString &text) override;
    void scriptFinished(int code, const QString &error) override;

    // Called by the owning list when `finished` has been told.
    std::function<void()> onDone;

private:
    const TermLine *screenLine(int row) const;

    TelnetConn *conn_;
    QString path_;
    ScriptHandlers handlers_;
    std::unique_ptr<ScriptRun> run_;
    bool done_ = false;
};

// The scripts of a window or of vetra-cli. A session leaves the list (and is deleted) when its
// script ends.
class ScriptSessions {
public:
    ~ScriptSessions();
    // Reads and starts the script on conn; null and `error` when it cannot start.
    ScriptSession *start(TelnetConn &conn, const QString &path, const QString &outputFolder, ScriptHandlers handlers,
                         QString *error);
    // Every script running on conn (all of them for null) is stopped.
    void stopAll(TelnetConn *conn, const QString &why = {});
    std::vector<ScriptSession *> running(TelnetConn *conn = nullptr) const;
    bool empty() const { return sessions_.empty(); }
    // Told after a session started or ended (the status bar's list).
    std::function<void()> changed;

private:
    void remove(ScriptSession *s);
    std::vector<std::unique_ptr<ScriptSession>> sessions_;
    QObject guard_; // ends the removals still queued when the list goes
};

} // namespace vetra
