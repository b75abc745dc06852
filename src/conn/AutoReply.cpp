#include "conn/AutoReply.h"

#include <climits>

#include "core/ControlString.h"
#include "core/ScreenText.h"

namespace vetra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// C atoi over a view: leading white space, one sign, digits; saturates instead of overflowing.
int AtoiView(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) v = std::min<long long>(v * 10 + (s[i] - '0'), INT_MAX + 1LL);
    if (negative) v = -v;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

std::string ReplaceCrLf(std::string_view text, std::string_view enterText)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += enterText;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether the decoded trigger occurs in the received text. Most triggers hold no caret or
// backslash escape and decode to themselves; they are searched for as they stand, with no
// string built on every receive.
bool TriggerOccurs(std::string_view received, const std::string &raw)
{
    const std::string_view asTyped = std::string_view(raw).substr(0, raw.find('\0'));
    if (asTyped.find_first_of("^\\") == std::string_view::npos)
        return !asTyped.empty() && received.find(asTyped) != std::string_view::npos;
    const std::string trigger = DecodeControlString(raw);
    return !trigger.empty() && received.find(trigger) != std::string_view::npos;
}

} // namespace

void PendingSends::queue(std::string text, int seconds)
{
    auto at = entries_.begin();
    while (at != entries_.end() && at->seconds >= seconds) ++at;
    entries_.insert(at, PendingSend{std::move(text), seconds});
}

void PendingSends::tick(ReplySink &sink)
{
    std::vector<PendingSend> due;
    std::vector<PendingSend> waiting;
    for (PendingSend &e : entries_) {
        if (e.seconds <= 1) {
            due.push_back(std::move(e));
        } else {
            --e.seconds;
            waiting.push_back(std::move(e));
        }
    }
    entries_ = std::move(waiting);
    for (PendingSend &e : due) SendWithPauses(e.text, sink, *this);
}

void SendWithPauses(std::string_view text, ReplySink &sink, PendingSends &pending)
{
    std::size_t s = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '#' && i + 1 < text.size() && text[i + 1] == '#') {
            sink.sendReply(text.substr(s, i + 1 - s));
            i += 2;
            s = i;
        } else if (b == '#' && i + 1 < text.size() && text[i + 1] == 'p') {
            sink.sendReply(text.substr(s, i - s));
            std::string_view rest = text.substr(i + 2);
            int seconds = AtoiView(rest);
            std::size_t digits = 0;
            while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
            pending.queue(std::string(rest.substr(digits)), seconds);
            return;
        } else {
            i += BeginsPair(uint8_t(b)) ? 2 : 1;
        }
    }
    sink.sendReply(text.substr(s));
}

void RepliesInForm::setForm(ScreenForm form)
{
    if (form == form_) return;
    form_ = form;
    triggers_.clear();
}

const std::string &RepliesInForm::trigger(const std::string &stored)
{
    auto it = triggers_.find(stored);
    if (it != triggers_.end()) return it->second;
    bool whole = true;
    std::string text = ControlTextInForm(stored, form_, &whole);
    return triggers_.emplace(stored, whole ? std::move(text) : std::string()).first->second;
}

std::string RepliesInForm::reply(std::string_view stored) const { return ControlTextInForm(stored, form_); }

void CheckAutoReplies(AutoReplyList &list, std::string_view received, std::string_view enterText,
                      ReplySink &sink, PendingSends &pending, RepliesInForm *form)
{
    const bool convert = form && form->form() != ScreenForm::Gb;
    for (std::size_t i = 0; i < list.size();) {
        AutoReply &e = list[i];
        if (!TriggerOccurs(received, convert ? form->trigger(e.trigger) : e.trigger)) {
            ++i;
            continue;
        }
        if (e.startAt > 1) {
            --e.startAt;
            ++i;
            continue;
        }
        const std::string text = convert ? form->reply(e.text()) : std::string(e.text());
        SendWithPauses(ReplaceCrLf(DecodeControlString(text), enterText), sink, pending);
        if (e.stopAfter > 0 && --e.stopAfter == 0) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

} // namespace vetra
