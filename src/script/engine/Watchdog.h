#pragma once
// The one thread that watches every running script: a script that has been inside JavaScript for
// more than a second without returning to the event loop is interrupted.
#include <QJSEngine>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vetra {

inline constexpr std::chrono::milliseconds kScriptRunLimit{1000};

// What the watchdog knows of one script. The script's thread marks when it enters and leaves
// JavaScript; the watchdog reads the mark from its own thread.
struct WatchedScript {
    QJSEngine *engine = nullptr;
    std::function<void()> interrupted;              // queued back to the script's thread
    std::atomic<int64_t> busySinceMs{0};            // steady clock; 0 while the script is idle
    std::atomic<bool> fired{false};
};

class Watchdog {
public:
    static Watchdog &instance();
    ~Watchdog();

    void add(WatchedScript *script);
    void remove(WatchedScript *script); // after it returns, the watchdog no longer touches it

    static int64_t nowMs();

private:
    Watchdog() = default;
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<WatchedScript *> scripts_;
    std::thread thread_;
    bool quit_ = false;
};

} // namespace vetra
