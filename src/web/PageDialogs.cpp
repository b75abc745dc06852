#include "web/PageDialogs.h"

#include <algorithm>

namespace vetra {
namespace {

// Cuts at a character boundary, so a long message never ends in half a character.
std::string CutText(std::string text, size_t limit)
{
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    text += "\xE2\x80\xA6"; // …
    return text;
}

} // namespace

void PageDialogs::Send(Held &held, const PageDialogReply &reply)
{
    if (!held.reply) return;
    PageDialogAnswerFn fn = std::move(held.reply);
    held.reply = nullptr;
    fn(reply);
}

PageDialogReply PageDialogs::StoppedReply(PageDialogKind kind)
{
    // An alert needs nothing; a question is cancelled; a stopped page is let leave (it asked
    // once too often to be believed).
    return {kind == PageDialogKind::Alert || kind == PageDialogKind::Leave, {}, true};
}

uint64_t PageDialogs::offer(PageDialogKind kind, std::string origin, std::string text, std::string defaultText,
                            int64_t nowMs, PageDialogAnswerFn reply, bool answeredAlready)
{
    const uint64_t id = nextId_++;
    if (stopped_) {
        if (reply) reply(StoppedReply(kind));
        return id;
    }
    if (held_.size() >= kMaxHeld) {
        ++refused_;
        if (reply) reply({});
        return id;
    }
    run_ = (!held_.empty() || nowMs - lastAnsweredMs_ < kRunGapMs) ? run_ + 1 : 1;
    Held held{id,
              {kind, CutText(std::move(origin), 256), CutText(std::move(text), kMaxTextBytes),
               CutText(std::move(defaultText), kMaxTextBytes), run_, answeredAlready},
              std::move(reply)};
    held_.push_back(std::move(held));
    letAlertsGo();
    notify();
    return id;
}

void PageDialogs::letAlertsGo()
{
    const size_t n = std::min(held_.size(), kAlertsLetGo);
    for (size_t i = 0; i < n; ++i)
        if (held_[i].dialog.kind == PageDialogKind::Alert) Send(held_[i], {true, {}, false});
}

void PageDialogs::answer(bool accepted, std::string text, bool stop, int64_t nowMs)
{
    if (held_.empty()) return;
    lastAnsweredMs_ = nowMs;
    Held first = std::move(held_.front());
    held_.pop_front();
    if (stop && first.dialog.inRow >= kOfferStopFrom) {
        stopped_ = true;
        // Stopping answers the page too, so a page waiting on this box hears at once to ask no more.
        PageDialogReply reply = first.dialog.kind == PageDialogKind::Leave ? PageDialogReply{accepted, {}, true}
                                                                            : PageDialogReply{accepted, std::move(text), true};
        Send(first, reply);
        std::deque<Held> rest = std::move(held_);
        held_.clear();
        for (Held &h : rest) Send(h, StoppedReply(h.dialog.kind));
    } else {
        Send(first, {accepted, std::move(text), false});
        letAlertsGo();
    }
    notify();
}

void PageDialogs::withdraw(uint64_t id)
{
    auto it = std::find_if(held_.begin(), held_.end(), [id](const Held &h) { return h.id == id; });
    if (it == held_.end() || !it->reply) return;
    held_.erase(it);
    letAlertsGo();
    notify();
}

void PageDialogs::pageChanged(const std::string &site)
{
    if (site == site_) return;
    site_ = site;
    stopped_ = false;
    run_ = 0;
}

void PageDialogs::clear()
{
    std::deque<Held> all = std::move(held_);
    held_.clear();
    for (Held &h : all) Send(h, {});
    if (!all.empty()) notify();
}

} // namespace vetra
