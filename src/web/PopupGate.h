#pragma once
// Pop-up blocking: a new window is allowed only right after the user's own input in the page.
// One left click (or Enter) allows one pop-up within 600 ms; a right click allows one within
// 4000 ms, the time to choose from the page's context menu.
#include <chrono>
#include <cstdint>

#include "web/WebEngine.h"

namespace vetra {

// Milliseconds of a clock that never goes back (wall-clock changes do not open or shut the gate).
inline int64_t MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class PopupGate {
public:
    static constexpr int64_t kLeftClickMs = 600;
    static constexpr int64_t kRightClickMs = 4000;

    void noteInput(WebInput kind, int64_t nowMs)
    {
        lastKind_ = kind == WebInput::LeftClick ? Kind::Left : Kind::Right;
        lastTime_ = nowMs;
    }

    // Every decision spends the input, so one click allows one window.
    bool allow(int64_t nowMs)
    {
        int64_t since = nowMs - lastTime_;
        bool ok = (lastKind_ == Kind::Left && since >= 0 && since <= kLeftClickMs) ||
                  (lastKind_ == Kind::Right && since >= 0 && since <= kRightClickMs);
        lastKind_ = Kind::None;
        return ok;
    }

private:
    enum class Kind { None, Left, Right };
    Kind lastKind_ = Kind::None;
    int64_t lastTime_ = 0;
};

} // namespace vetra
