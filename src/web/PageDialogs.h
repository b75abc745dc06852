#pragma once
// The boxes a page asks for (alert, confirm, prompt, "leave this page?") as its tab holds them: a
// queue shown one at a time inside the tab, never a window of their own, so the rest of the
// program goes on while a page waits for its answer. From the third box in a row the user may stop
// the page's boxes; a page asking again and again costs a bounded queue, never memory without end.
// Plain C++: the tab's widget shows `current()` and calls `answer`; tests drive it directly.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace vetra {

enum class PageDialogKind : uint8_t { Alert, Confirm, Prompt, Leave };

// What goes back to the page. `quiet`: the tab takes no more boxes from this page.
struct PageDialogReply {
    bool accepted = false;
    std::string text; // a prompt's answer
    bool quiet = false;
};

using PageDialogAnswerFn = std::function<void(const PageDialogReply &)>;

struct PageDialog {
    PageDialogKind kind = PageDialogKind::Alert;
    std::string origin;      // who asks, as shown (UTF-8)
    std::string text;        // the page's message, cut to kMaxTextBytes
    std::string defaultText; // a prompt's first answer
    int inRow = 1;           // 1 for the first box of a run
    // The page did not wait for this one (it came the engine's own way and was answered at once);
    // the box only shows what the page said.
    bool answeredAlready = false;
};

class PageDialogs {
public:
    // A run goes on while a box is open or the last one was answered less than this ago.
    static constexpr int64_t kRunGapMs = 3000;
    // From this box of a run on, the user is offered to stop the page's boxes.
    static constexpr int kOfferStopFrom = 3;
    // Boxes held at most; past it a box is answered at once as cancelled and counted.
    static constexpr size_t kMaxHeld = 64;
    // An alert needs no answer, so the page is let go at once while fewer boxes than this are
    // ahead of it; past that it waits like a page waits for a box, so a loop of alerts costs
    // nothing while the user reads.
    static constexpr size_t kAlertsLetGo = 8;
    static constexpr size_t kMaxTextBytes = 4096;

    // A new box from the page. `reply` (may be empty) is called exactly once, maybe at once,
    // unless the box is withdrawn first. The box's id.
    uint64_t offer(PageDialogKind kind, std::string origin, std::string text, std::string defaultText,
               int64_t nowMs, PageDialogAnswerFn reply, bool answeredAlready = false);

    const PageDialog *current() const { return held_.empty() ? nullptr : &held_.front().dialog; }
    uint64_t currentId() const { return held_.empty() ? 0 : held_.front().id; }
    size_t waitingBehind() const { return held_.empty() ? 0 : held_.size() - 1; }
    uint64_t refused() const { return refused_; } // boxes past kMaxHeld
    bool stopped() const { return stopped_; }
    bool offersStop() const { return current() && current()->inRow >= kOfferStopFrom; }

    // The user's answer to the current box; `stop` also answers every box behind it and every
    // later one of this page at once.
    void answer(bool accepted, std::string text, bool stop, int64_t nowMs);
    // The page no longer waits for box `id` (its frame went away): it goes, unanswered. A box the
    // page was let go from already stays for the user to read.
    void withdraw(uint64_t id);
    // The tab's page went to another site: its boxes may come again.
    void pageChanged(const std::string &site);
    // The tab closes or its page is gone: every held box is answered as cancelled.
    void clear();

    // Told after every change of what shows.
    std::function<void()> changed;

private:
    struct Held {
        uint64_t id;
        PageDialog dialog;
        PageDialogAnswerFn reply;
    };
    static void Send(Held &held, const PageDialogReply &reply);
    static PageDialogReply StoppedReply(PageDialogKind kind);
    void letAlertsGo();
    void notify()
    {
        if (changed) changed();
    }

    std::deque<Held> held_;
    int run_ = 0;
    int64_t lastAnsweredMs_ = INT64_MIN / 2;
    uint64_t refused_ = 0;
    uint64_t nextId_ = 1;
    bool stopped_ = false;
    std::string site_; // the site the stop holds for
};

} // namespace vetra
