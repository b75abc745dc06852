#include "script/engine/ScriptEngineRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "script/engine/Prelude.h"

namespace vetra {
namespace {

const QEvent::Type kIdleCheckEvent = QEvent::Type(QEvent::registerEventType());
constexpr int kQuietTurnsToEnd = 3;


// Why the script stopped, shown where it was started.
QString InterruptedText() { return QCoreApplication::translate("vetra::ScriptEngineRun", "脚本运行超过 1 秒没有返回，已中断"); }

// Tells the invoker whether fn threw; a thrown value may be anything, so it comes back wrapped.
const char kInvoker[] = R"JS((function (fn, args) {
    try { fn.apply(undefined, args); return undefined; } catch (e) { return { thrown: e }; }
}))JS";

} // namespace

// ---- host object: what the prelude calls ----

int ScriptHostObject::rows() const { return run_.setup_.tab->rows(); }
int ScriptHostObject::cols() const { return run_.setup_.tab->cols(); }
QString ScriptHostObject::text(int row) const { return run_.setup_.tab->rowText(row); }

QJSValue ScriptHostObject::cell(int row, int col) const
{
    const ScriptCell c = run_.setup_.tab->cell(row, col);
    QJSValue o = run_.engine_->newObject();
    o.setProperty("ch", c.ch);
    o.setProperty("fg", c.fg);
    o.setProperty("bg", c.bg);
    o.setProperty("bright", c.bright);
    o.setProperty("blink", c.blink);
    return o;
}

QJSValue ScriptHostObject::cursor() const
{
    QJSValue o = run_.engine_->newObject();
    o.setProperty("row", run_.setup_.tab->cursorRow());
    o.setProperty("col", run_.setup_.tab->cursorCol());
    return o;
}

QJSValue ScriptHostObject::board() const
{
    const QVariant b = run_.setup_.tab->board();
    return b.isValid() && !b.isNull() ? run_.engine_->toScriptValue(b) : QJSValue(QJSValue::NullValue);
}

QString ScriptHostObject::siteName() const { return run_.setup_.tab->siteName(); }
QString ScriptHostObject::siteAddress() const { return run_.setup_.tab->siteAddress(); }
void ScriptHostObject::send(const QString &text) { run_.setup_.tab->send(text); }
int ScriptHostObject::key(const QString &name) { return run_.setup_.tab->key(name) ? 1 : -1; }
bool ScriptHostObject::sendReply(int n) { return run_.setup_.tab->sendReply(n); }
void ScriptHostObject::log(const QString &text) { run_.setup_.events->scriptLog(text); }
void ScriptHostObject::notify(const QString &text) { run_.setup_.events->scriptNotify(text); }
void ScriptHostObject::exit(int code) { run_.requestExit(code); }
QString ScriptHostObject::save(const QString &name, const QString &text) { return run_.save(name, text); }
int ScriptHostObject::timer(double ms, const QJSValue &fn) { return run_.addTimer(ms, fn); }
void ScriptHostObject::cancelTimer(int id) { run_.cancelTimer(id); }
void ScriptHostObject::later(const QJSValue &fn) { run_.later(fn); }
void ScriptHostObject::setWaits(int n) { run_.waits_ = n; }
void ScriptHostObject::setTriggers(int n) { run_.triggers_ = n; }
void ScriptHostObject::enter() { run_.enter(); }
void ScriptHostObject::leave() { run_.leave(); }

// ---- the run ----

ScriptEngineRun::ScriptEngineRun(const ScriptSetup &setup) : setup_(setup)
{
    watched_.interrupted = [this] { QMetaObject::invokeMethod(this, [this] { watchdogFired(); }, Qt::QueuedConnection); };
}

ScriptEngineRun::~ScriptEngineRun()
{
    Watchdog::instance().remove(&watched_);
    for (auto &[id, t] : timers_) delete t.first;
    // Values of the engine go before the engine.
    laters_.clear();
    timers_.clear();
    internal_ = QJSValue();
    invoke_ = QJSValue();
    engine_.reset();
    delete host_;
}

void ScriptEngineRun::start()
{
    if (started_) return;
    started_ = true;
    engine_ = std::make_unique<QJSEngine>();
    watched_.engine = engine_.get();
    Watchdog::instance().add(&watched_);
    host_ = new ScriptHostObject(*this);
    QJSEngine::setObjectOwnership(host_, QJSEngine::CppOwnership);

    enter();
    QJSValue prelude = engine_->evaluate(QString::fromUtf8(ScriptPrelude()), QStringLiteral("vetra:prelude"));
    invoke_ = engine_->evaluate(QString::fromLatin1(kInvoker), QStringLiteral("vetra:invoke"));
    internal_ = prelude.call({engine_->newQObject(host_)});
    leave();
    if (internal_.isError() || !internal_.isObject()) {
        finish(1, QStringLiteral("vetra: ") + internal_.toString());
        return;
    }
    QJSValue global = engine_->globalObject();
    global.setProperty("vetra", internal_.property("vetra"));
    QJSValue console = engine_->newObject();
    QJSValue log = internal_.property("vetra").property("log");
    for (const char *name : {"log", "info", "warn", "error"}) console.setProperty(name, log);
    global.setProperty("console", console);

    QStringList trace;
    enter();
    QJSValue result = engine_->evaluate(setup_.source, setup_.fileName, 1, &trace);
    leave();
    if (endIfStopped(result, !trace.isEmpty() || result.isError())) return;
    scheduleIdleCheck();
}

void ScriptEngineRun::call(const QJSValue &fn, const QJSValueList &args)
{
    if (finished_ || !fn.isCallable()) return;
    QJSValue list = engine_->newArray(uint(args.size()));
    for (int i = 0; i < args.size(); ++i) list.setProperty(quint32(i), args[i]);
    enter();
    QJSValue result = invoke_.call({fn, list});
    leave();
    const bool failed = result.isObject() && result.hasOwnProperty("thrown");
    if (endIfStopped(failed ? result.property("thrown") : result, failed || result.isError())) return;
    scheduleIdleCheck();
}

// After JavaScript returned: the watchdog, exit() and an error each end the script here.
bool ScriptEngineRun::endIfStopped(const QJSValue &error, bool failed)
{
    if (finished_) return true;
    if (watched_.fired) {
        finish(1, InterruptedText());
        return true;
    }
    if (exitRequested_) {
        finish(exitCode_, {});
        return true;
    }
    if (failed) {
        finish(1, describe(error));
        return true;
    }
    return false;
}

// "file 第 3 行: TypeError: ..." with the line in the script (not in the prelude) where one is known.
QString ScriptEngineRun::describe(const QJSValue &error) const
{
    QString message = error.toString();
    int line = 0;
    if (error.isObject()) {
        // The innermost frame of the script itself: an error thrown by `vetra` names the script's
        // line that called it, not the prelude's.
        const QString stack = error.property("stack").toString();
        static const QRegularExpression frame(QStringLiteral("@(.*):(\\d+)$"));
        const auto ours = [this](const QString &file) {
            return file == setup_.fileName || file == QUrl::fromLocalFile(setup_.fileName).toString();
        };
        for (const QString &f : stack.split('\n')) {
            const auto m = frame.match(f);
            if (m.hasMatch() && ours(m.captured(1))) {
                line = m.captured(2).toInt();
                break;
            }
        }
        if (line == 0 && ours(error.property("fileName").toString())) line = error.property("lineNumber").toInt();
    }
    const QString file = QFileInfo(setup_.fileName).fileName();
    if (line > 0) return QCoreApplication::translate("vetra::ScriptEngineRun", "%1 第 %2 行: %3").arg(file).arg(line).arg(message);
    return QStringLiteral("%1: %2").arg(file, message);
}

void ScriptEngineRun::finish(int code, const QString &error)
{
    if (finished_) return;
    finished_ = true;
    Watchdog::instance().remove(&watched_);
    for (auto &[id, t] : timers_) delete t.first;
    timers_.clear();
    laters_.clear();
    // Told from the event loop, so the program may delete this run from its handler.
    QMetaObject::invokeMethod(
        this, [this, code, error] { setup_.events->scriptFinished(code, error); }, Qt::QueuedConnection);
}

void ScriptEngineRun::stop(const QString &why)
{
    if (finished_) return;
    if (engine_) engine_->setInterrupted(true);
    finish(1, why);
}

void ScriptEngineRun::enter()
{
    if (depth_++ == 0) {
        ++activity_;
        watched_.busySinceMs = Watchdog::nowMs();
    }
}

void ScriptEngineRun::leave()
{
    if (depth_ > 0 && --depth_ == 0) watched_.busySinceMs = 0;
}

void ScriptEngineRun::watchdogFired()
{
    // Usually the interrupted call has already ended the script; this covers JavaScript that ran
    // from the engine's own promise callbacks.
    finish(1, InterruptedText());
}

int ScriptEngineRun::addTimer(double ms, const QJSValue &fn)
{
    if (finished_) return 0;
    const int id = nextTimer_++;
    auto *t = new QTimer(this);
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    connect(t, &QTimer::timeout, this, [this, id] {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        QJSValue fn = it->second.second;
        it->second.first->deleteLater();
        timers_.erase(it);
        call(fn);
    });
    timers_[id] = {t, fn};
    t->start(int(std::min(ms, 2147483647.0)));
    return id;
}

void ScriptEngineRun::cancelTimer(int id)
{
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.first->deleteLater();
    timers_.erase(it);
}

void ScriptEngineRun::later(const QJSValue &fn)
{
    if (finished_) return;
    laters_.push_back(fn);
    if (latersQueued_) return;
    latersQueued_ = true;
    QTimer::singleShot(0, this, [this] { runLaters(); });
}

void ScriptEngineRun::runLaters()
{
    latersQueued_ = false;
    // Only those queued before this turn: a generator that yields plain values still lets the
    // event loop run between its steps.
    std::deque<QJSValue> now;
    now.swap(laters_);
    for (const QJSValue &fn : now) {
        if (finished_) return;
        call(fn);
    }
}

void ScriptEngineRun::screenChanged()
{
    if (finished_ || !started_ || screenQueued_) return;
    // One look per turn of the event loop, however many pieces the host's data came in.
    screenQueued_ = true;
    QTimer::singleShot(0, this, [this] { deliverScreen(); });
}

void ScriptEngineRun::deliverScreen()
{
    screenQueued_ = false;
    if (finished_) return;
    call(internal_.property("screenChanged"));
}

void ScriptEngineRun::disconnected()
{
    if (finished_ || !started_) return;
    QTimer::singleShot(0, this, [this] { deliverGone(); });
}

void ScriptEngineRun::deliverGone()
{
    if (finished_) return;
    call(internal_.property("disconnected"));
    scheduleIdleCheck();
}

void ScriptEngineRun::requestExit(int code)
{
    exitRequested_ = true;
    exitCode_ = code;
    // Nothing more of the script runs, whatever it catches. The call that asked usually ends the
    // script itself; exit() from a promise callback has no such call around it.
    engine_->setInterrupted(true);
    QMetaObject::invokeMethod(this, [this] { finish(exitCode_, {}); }, Qt::QueuedConnection);
}

QString ScriptEngineRun::save(const QString &name, const QString &text)
{
    if (setup_.outputFolder.isEmpty()) return QCoreApplication::translate("vetra::ScriptEngineRun", "没有设置脚本输出文件夹");
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QChar(0)))
        return QCoreApplication::translate("vetra::ScriptEngineRun", "文件名须是脚本输出文件夹里的相对路径: ") + name;
    const QString folder = QDir::cleanPath(QDir(setup_.outputFolder).absolutePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (!path.startsWith(folder + QLatin1Char('/')))
        return QCoreApplication::translate("vetra::ScriptEngineRun", "文件名不能离开脚本输出文件夹: ") + name;
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) return QCoreApplication::translate("vetra::ScriptEngineRun", "无法创建文件夹: ") + target.absolutePath();
    // A link inside the folder must not lead out of it either.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realParent = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (realParent != realFolder && !realParent.startsWith(realFolder + QLatin1Char('/')))
        return QCoreApplication::translate("vetra::ScriptEngineRun", "文件名不能离开脚本输出文件夹: ") + name;
    if (target.isSymLink() || target.isDir()) return QCoreApplication::translate("vetra::ScriptEngineRun", "不能写入这个文件: ") + name;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QCoreApplication::translate("vetra::ScriptEngineRun", "无法写入文件: ") + name;
    file.write(text.toUtf8());
    if (!file.commit()) return QCoreApplication::translate("vetra::ScriptEngineRun", "无法写入文件: ") + name;
    return {};
}

bool ScriptEngineRun::nothingPending() const
{
    // Triggers keep a script only while its tab is connected (a reconnection counts again).
    return timers_.empty() && laters_.empty() && waits_ == 0 && (triggers_ == 0 || !setup_.tab->connected()) &&
           !screenQueued_;
}

void ScriptEngineRun::scheduleIdleCheck()
{
    if (finished_ || idleCheckPosted_ || !nothingPending()) return;
    idleCheckPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kIdleCheckEvent), Qt::LowEventPriority);
}

void ScriptEngineRun::customEvent(QEvent *event)
{
    if (event->type() != kIdleCheckEvent) return;
    idleCheckPosted_ = false;
    if (finished_ || !nothingPending()) return;
    if (activity_ != checkedActivity_) {
        checkedActivity_ = activity_;
        quietTurns_ = 0;
    } else if (++quietTurns_ >= kQuietTurnsToEnd) {
        finish(0, {});
        return;
    }
    idleCheckPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kIdleCheckEvent), Qt::LowEventPriority);
}

} // namespace vetra

extern "C" __attribute__((visibility("default"))) vetra::ScriptRun *vetra_make_script_run(const vetra::ScriptSetup &setup)
{
    return new vetra::ScriptEngineRun(setup);
}
