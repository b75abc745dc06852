#pragma once
// One script in its own QJSEngine: the host object behind `vetra`, its timers and the queue of
// calls it makes back into JavaScript, each of them watched by the watchdog.
#include <QEvent>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <deque>
#include <map>
#include <memory>

#include "script/ScriptApi.h"
#include "script/engine/Watchdog.h"

class QTimer;

namespace vetra {

class ScriptEngineRun;

// The QObject the prelude holds in its closure; scripts never see it.
class ScriptHostObject : public QObject {
    Q_OBJECT
public:
    explicit ScriptHostObject(ScriptEngineRun &run) : run_(run) {}

    Q_INVOKABLE int rows() const;
    Q_INVOKABLE int cols() const;
    Q_INVOKABLE QString text(int row) const;
    Q_INVOKABLE QJSValue cell(int row, int col) const;
    Q_INVOKABLE QJSValue cursor() const;
    Q_INVOKABLE QJSValue board() const;
    Q_INVOKABLE QString siteName() const;
    Q_INVOKABLE QString siteAddress() const;
    Q_INVOKABLE void send(const QString &text);
    Q_INVOKABLE int key(const QString &name);
    Q_INVOKABLE bool sendReply(int n);
    Q_INVOKABLE void log(const QString &text);
    Q_INVOKABLE void notify(const QString &text);
    Q_INVOKABLE void exit(int code);
    Q_INVOKABLE QString save(const QString &name, const QString &text);
    Q_INVOKABLE int timer(double ms, const QJSValue &fn);
    Q_INVOKABLE void cancelTimer(int id);
    Q_INVOKABLE void later(const QJSValue &fn);
    Q_INVOKABLE void setWaits(int n);
    Q_INVOKABLE void setTriggers(int n);
    Q_INVOKABLE void enter();
    Q_INVOKABLE void leave();

private:
    ScriptEngineRun &run_;
};

class ScriptEngineRun : public QObject, public ScriptRun {
    Q_OBJECT
public:
    explicit ScriptEngineRun(const ScriptSetup &setup);
    ~ScriptEngineRun() override;

    void start() override;
    void screenChanged() override;
    void disconnected() override;
    void stop(const QString &why) override;
    bool finished() const override { return finished_; }

private:
    friend class ScriptHostObject;

    // Calls fn(args) as one watched stretch of JavaScript and ends the script after an error,
    // an interrupt or exit().
    void call(const QJSValue &fn, const QJSValueList &args = {});
    bool endIfStopped(const QJSValue &error, bool failed);
    void finish(int code, const QString &error);
    QString describe(const QJSValue &error) const;

    void enter();
    void leave();
    int addTimer(double ms, const QJSValue &fn);
    void cancelTimer(int id);
    void later(const QJSValue &fn);
    void runLaters();
    void deliverScreen();
    void deliverGone();
    void requestExit(int code);
    QString save(const QString &name, const QString &text);
    void watchdogFired();

    // The script ends when nothing it started can call it again. Promise callbacks are posted
    // events the engine keeps to itself, so the end is decided only after a few turns of the
    // event loop in which no JavaScript ran.
    void scheduleIdleCheck();
    void customEvent(QEvent *event) override;
    bool nothingPending() const;

    ScriptSetup setup_;
    std::unique_ptr<QJSEngine> engine_;
    ScriptHostObject *host_ = nullptr;
    QJSValue internal_;
    QJSValue invoke_;
    WatchedScript watched_;

    int depth_ = 0;
    std::map<int, std::pair<QTimer *, QJSValue>> timers_;
    int nextTimer_ = 1;
    std::deque<QJSValue> laters_;
    bool latersQueued_ = false;
    int waits_ = 0;
    int triggers_ = 0;
    bool screenQueued_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    uint64_t activity_ = 0;
    uint64_t checkedActivity_ = 0;
    int quietTurns_ = 0;
    bool idleCheckPosted_ = false;
};

} // namespace vetra
