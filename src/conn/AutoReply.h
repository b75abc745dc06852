#pragma once
// Automatic replies to host text and the "#p" pause-aware sender.
//
// How a connection plugs this in (TelnetConn):
//   - keep an AutoReplyList (its own copy of the site's list; counters change as it runs) and a
//     PendingSends, and implement ReplySink::sendReply as SendRaw;
//   - after each run of host data is interpreted, call
//       CheckAutoReplies(list, receiveBuffer[0 .. end of the run], keyMap->LineEnd(), sink, pending);
//     (only for data from a host, never for a local editor's own bytes);
//   - in Tick, while connected, call pending.tick(sink) after the anti-idle text;
//   - delayed and timed sends elsewhere go through SendWithPauses(text, sink, pending).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SiteCodePage.h"
#include "formats/AutoReplyRecord.h"

namespace vetra {

class ReplySink {
public:
    virtual ~ReplySink() = default;
    // SendRaw: the bytes go to the host unchanged. Called for empty pieces too (SendRaw resets
    // the idle count even then).
    virtual void sendReply(std::string_view bytes) = 0;
};

struct PendingSend {
    std::string text;
    int seconds = 0;
};

// Delayed sends, in descending order of seconds; a new one goes after those with equal or more.
class PendingSends {
public:
    void queue(std::string text, int seconds);
    // One timer tick of a connected connection: an entry of 1 second or less is removed and sent
    // through SendWithPauses; every other entry loses a second. Entries queued by those sends
    // wait for the next tick.
    void tick(ReplySink &sink);
    const std::vector<PendingSend> &entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    std::vector<PendingSend> entries_;
};

// Sends `text`; "#p" followed by a number (C atoi rules) pauses that many seconds, the rest being
// queued; "##" sends one '#'. A double-byte character (BeginsPair) is never split, so a
// trail byte '#' is text.
void SendWithPauses(std::string_view text, ReplySink &sink, PendingSends &pending);

// The triggers and replies of a tab whose screen form is not GB: stored in GBK, they are matched
// and sent as their text in the tab's form, each converted the first time it is used. A trigger
// with a character the form lacks never matches.
class RepliesInForm {
public:
    explicit RepliesInForm(ScreenForm form = ScreenForm::Gb) : form_(form) {}
    ScreenForm form() const { return form_; }
    void setForm(ScreenForm form);
    // Control-string text in the form; an empty string for a trigger that cannot match.
    const std::string &trigger(const std::string &stored);
    std::string reply(std::string_view stored) const;

private:
    ScreenForm form_;
    std::unordered_map<std::string, std::string> triggers_;
};

// One check after a run of received data: every entry whose decoded trigger occurs in `received`
// answers at most once, honouring startAt and stopAfter (an entry whose count runs out is removed).
// CR LF in a reply becomes `enterText`. `form` gives the triggers and replies in the tab's
// screen form (none: as stored).
void CheckAutoReplies(AutoReplyList &list, std::string_view received, std::string_view enterText,
                      ReplySink &sink, PendingSends &pending, RepliesInForm *form = nullptr);

} // namespace vetra
