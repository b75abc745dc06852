#include "script/engine/Watchdog.h"

#include <algorithm>

namespace vetra {

Watchdog &Watchdog::instance()
{
    static Watchdog watchdog;
    return watchdog;
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

int64_t Watchdog::nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Watchdog::add(WatchedScript *script)
{
    {
        std::lock_guard lock(mutex_);
        scripts_.push_back(script);
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_all();
}

void Watchdog::remove(WatchedScript *script)
{
    std::lock_guard lock(mutex_);
    scripts_.erase(std::remove(scripts_.begin(), scripts_.end(), script), scripts_.end());
}

void Watchdog::loop()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        // Asleep while no script runs; otherwise a look every 50 ms is close enough to the limit.
        if (scripts_.empty()) {
            wake_.wait(lock);
            continue;
        }
        wake_.wait_for(lock, std::chrono::milliseconds(50));
        const int64_t now = nowMs();
        for (WatchedScript *s : scripts_) {
            const int64_t since = s->busySinceMs.load();
            if (since == 0 || s->fired.load() || now - since < kScriptRunLimit.count()) continue;
            s->fired = true;
            s->engine->setInterrupted(true);
            s->interrupted();
        }
    }
}

} // namespace vetra
