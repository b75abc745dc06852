#include <gtest/gtest.h>

#include "conn/AutoReply.h"

using namespace vetra;

namespace {

struct Recorder : ReplySink {
    std::string sent;
    void sendReply(std::string_view bytes) override { sent += bytes; }
    std::string take() { return std::exchange(sent, {}); }
};

// What reaches the host at once (element 0) and on each following tick.
std::vector<std::string> Timeline(const std::string &text, int ticks)
{
    Recorder host;
    PendingSends pending;
    SendWithPauses(text, host, pending);
    std::vector<std::string> out{host.take()};
    for (int t = 0; t < ticks; ++t) {
        pending.tick(host);
        out.push_back(host.take());
    }
    return out;
}

} // namespace

TEST(SendWithPauses, PausesAndEscapes)
{
    using T = std::vector<std::string>;
    struct Case {
        std::string text;
        T timeline;
    } cases[] = {
        {"ABC#p3##p", {"ABC", "", "", "#p", ""}},
        {"A#p2B#p2C", {"A", "", "B", "", "C"}},
        {"x#p0y", {"x", "y", "", "", ""}},
        {"x#p1y", {"x", "y", "", "", ""}},
        {"x#py", {"x", "y", "", "", ""}},           // no digits: atoi gives 0
        {"x#p-5y", {"x", "-5y", "", "", ""}},       // atoi reads -5; only digits are skipped
        {"a#b#", {"a#b#", "", "", "", ""}},         // '#' before anything else is text
        {"a####p", {"a##p", "", "", "", ""}},
        {"\xB0#p1z", {"\xB0#p1z", "", "", "", ""}}, // a trail byte '#' is not a pause
        {"#p2#p1end", {"", "", "", "end", ""}},
    };
    for (const Case &c : cases) EXPECT_EQ(Timeline(c.text, 4), c.timeline) << c.text;
}

TEST(SendWithPauses, HugePauseDoesNotOverflow)
{
    Recorder host;
    PendingSends pending;
    SendWithPauses("a#p99999999999999999999b", host, pending);
    ASSERT_EQ(pending.entries().size(), 1u);
    EXPECT_GT(pending.entries()[0].seconds, 1000000);
    EXPECT_EQ(pending.entries()[0].text, "b");
}

TEST(PendingSends, KeptInDescendingOrderNewAfterEqual)
{
    PendingSends p;
    p.queue("a", 3);
    p.queue("b", 5);
    p.queue("c", 3);
    p.queue("d", 9);
    std::string order;
    for (auto &e : p.entries()) order += e.text;
    EXPECT_EQ(order, "dbac");
    Recorder host;
    for (int t = 0; t < 3; ++t) p.tick(host);
    EXPECT_EQ(host.sent, "ac") << "equal delays go out in the order they were queued";
}

TEST(CheckAutoReplies, OccurrenceCountsAndLimits)
{
    struct Case {
        uint16_t startAt, stopAfter;
        std::string answered; // per check: 'y' answered, '.' not
        bool keptAtEnd;
    } cases[] = {
        {1, 0, "yyyyyy", true},
        {3, 0, "..yyyy", true},
        {3, 2, "..yy..", false},
        {1, 1, "y.....", false},
        {0, 0, "yyyyyy", true}, // 0 behaves as 1
    };
    for (const Case &c : cases) {
        AutoReplyList list = {{"login:", " guest", c.startAt, c.stopAfter}};
        Recorder host;
        PendingSends pending;
        std::string answered;
        for (std::size_t k = 0; k < c.answered.size(); ++k) {
            CheckAutoReplies(list, "welcome\r\nlogin: login:", "\r", host, pending);
            answered += host.take() == "guest" ? 'y' : '.';
        }
        EXPECT_EQ(answered, c.answered) << c.startAt << "/" << c.stopAfter;
        EXPECT_EQ(!list.empty(), c.keptAtEnd) << c.startAt << "/" << c.stopAfter;
    }
}

TEST(CheckAutoReplies, MatchingAndReplyBytes)
{
    struct Case {
        const char *what;
        AutoReply entry;
        std::string received;
        std::string expected;
    } cases[] = {
        {"CR LF becomes the site's Enter", {"id:", " bob\r\n", 1, 0}, "id:", "bob\x1bOM"},
        {"^M^J decodes to CR LF first", {"id:", " bob^M^J", 1, 0}, "id:", "bob\x1bOM"},
        {"a lone ^M stays CR", {"id:", " bob^M", 1, 0}, "id:", "bob\r"},
        {"trigger in control-string form", {"^[[1mPass", " x", 1, 0}, "\x1b[1mPass", "x"},
        {"trigger with a hex escape", {"\\x41ge:", " 7", 1, 0}, "Age:", "7"},
        {"escaped trigger not found as typed", {"\\x41ge:", " 7", 1, 0}, "\\x41ge:", ""},
        {"no occurrence", {"id:", " bob", 1, 0}, "ID:", ""},
        {"empty trigger never answers", {"", " bob", 1, 0}, "anything", ""},
        {"protected reply sends its text", {"pw:", "*s3cret^M", 1, 0}, "pw:", "s3cret\r"},
        {"pause inside a reply", {"go", " a#p5b", 1, 0}, "go", "a"},
    };
    for (const Case &c : cases) {
        AutoReplyList list = {c.entry};
        Recorder host;
        PendingSends pending;
        CheckAutoReplies(list, c.received, "\x1bOM", host, pending);
        EXPECT_EQ(host.sent, c.expected) << c.what;
    }
}

TEST(CheckAutoReplies, EntriesAnswerInListOrderAndRemovalKeepsTheRest)
{
    AutoReplyList list = {
        {"A", " 1", 1, 1},
        {"B", " 2", 1, 1},
        {"A", " 3", 1, 0},
    };
    Recorder host;
    PendingSends pending;
    CheckAutoReplies(list, "A B A", "\r", host, pending);
    EXPECT_EQ(host.take(), "123");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].reply, " 3");
}

// On a Big5 tab the triggers and replies, stored in GBK, are matched and sent as Big5; escapes
// stay bytes; a trigger with a character Big5-UAO lacks never answers.
TEST(CheckAutoReplies, TriggersAndRepliesInTheTabsForm)
{
    struct Case {
        std::string trigger, reply, received, sent;
    } cases[] = {
        // 密: -> its Big5 bytes; the reply 站^M as Big5, ^M as CR.
        {"\xC3\xDC:", " \xD5\xBE^M", "\xA1\x40\xB1\x4B:", "\xAF\xB8\r"},
        {"\xC3\xDC:", " x", "\xC3\xDC:", ""}, // the GB bytes themselves do not match
        {"a\\x80b", " \\xA4\\x40", "a\x80" "b", "\xA4\x40"},          // escapes pass as bytes
        {"\x81\x40x", " y", "\xA1\xBCx", ""}, // 丂, which Big5-UAO lacks: not even its □ matches
    };
    for (const Case &c : cases) {
        AutoReplyList list = {{c.trigger, c.reply, 1, 0}};
        Recorder host;
        PendingSends pending;
        RepliesInForm form(ScreenForm::Big5);
        CheckAutoReplies(list, c.received, "\r", host, pending, &form);
        EXPECT_EQ(host.take(), c.sent) << c.received;
    }
}
