// The boxes a page asks for, as its tab holds them: answers go back once and in order, a run of
// boxes offers to stop the page, stopping answers everything at once, and a page that asks without
// end holds a bounded queue.
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

#include "web/PageDialogs.h"

using namespace vetra;

namespace {

// Records each box's reply, and fails on a second reply to the same box.
struct Replies {
    std::map<int, PageDialogReply> got;
    PageDialogAnswerFn to(int n)
    {
        return [this, n](const PageDialogReply &r) {
            EXPECT_EQ(got.count(n), 0u) << "box " << n << " answered twice";
            got[n] = r;
        };
    }
    std::optional<PageDialogReply> of(int n) const
    {
        auto it = got.find(n);
        return it == got.end() ? std::nullopt : std::optional(it->second);
    }
};

constexpr auto kAlert = PageDialogKind::Alert;
constexpr auto kConfirm = PageDialogKind::Confirm;
constexpr auto kPrompt = PageDialogKind::Prompt;
constexpr auto kLeave = PageDialogKind::Leave;

} // namespace

TEST(PageDialogs, AnswersGoBackInOrderAndOnlyToTheBoxAnswered)
{
    PageDialogs d;
    Replies r;
    int shown = 0;
    d.changed = [&] { ++shown; };
    d.offer(kConfirm, "a.example", "sure?", {}, 0, r.to(1));
    d.offer(kPrompt, "a.example", "name?", "bob", 0, r.to(2));
    ASSERT_NE(d.current(), nullptr);
    EXPECT_EQ(d.current()->text, "sure?");
    EXPECT_EQ(d.waitingBehind(), 1u);
    EXPECT_TRUE(r.got.empty()); // the page waits for the user
    EXPECT_EQ(shown, 2);

    d.answer(true, {}, false, 10);
    ASSERT_TRUE(r.of(1));
    EXPECT_TRUE(r.of(1)->accepted);
    EXPECT_FALSE(r.of(2));
    ASSERT_NE(d.current(), nullptr);
    EXPECT_EQ(d.current()->kind, kPrompt);
    EXPECT_EQ(d.current()->defaultText, "bob");

    d.answer(true, "\xE5\xBC\xA0\xE4\xB8\x89", false, 20);
    ASSERT_TRUE(r.of(2));
    EXPECT_EQ(r.of(2)->text, "\xE5\xBC\xA0\xE4\xB8\x89");
    EXPECT_FALSE(r.of(2)->quiet);
    EXPECT_EQ(d.current(), nullptr);
    d.answer(true, {}, false, 30); // nothing left: nothing happens
    EXPECT_EQ(r.got.size(), 2u);
}

TEST(PageDialogs, ARunOffersToStopFromTheThirdBox)
{
    // Each case: when the boxes come and when each is answered; the run count each one shows.
    struct Case {
        const char *name;
        int64_t secondAt, thirdAt; // offered at these times, each after the one before is answered at once
        int secondInRow, thirdInRow;
    };
    const Case cases[] = {
        {"one after another", 0, 0, 2, 3},
        {"just inside the gap", PageDialogs::kRunGapMs - 1, 2 * (PageDialogs::kRunGapMs - 1), 2, 3},
        {"a pause before the third", 100, 100 + PageDialogs::kRunGapMs, 2, 1},
        {"a pause before the second", PageDialogs::kRunGapMs, PageDialogs::kRunGapMs + 5, 1, 2},
    };
    for (const Case &c : cases) {
        PageDialogs d;
        d.offer(kConfirm, "a", "1", {}, 0, nullptr);
        EXPECT_EQ(d.current()->inRow, 1) << c.name;
        EXPECT_FALSE(d.offersStop()) << c.name;
        d.answer(false, {}, true, 0); // a stop before the third box is ignored
        EXPECT_FALSE(d.stopped()) << c.name;
        d.offer(kConfirm, "a", "2", {}, c.secondAt, nullptr);
        EXPECT_EQ(d.current()->inRow, c.secondInRow) << c.name;
        d.answer(false, {}, false, c.secondAt);
        d.offer(kConfirm, "a", "3", {}, c.thirdAt, nullptr);
        EXPECT_EQ(d.current()->inRow, c.thirdInRow) << c.name;
        EXPECT_EQ(d.offersStop(), c.thirdInRow >= PageDialogs::kOfferStopFrom) << c.name;
    }
    // Boxes that come while one is open are in the same run whatever the time.
    PageDialogs d;
    for (int i = 0; i < 3; ++i) d.offer(kAlert, "a", "x", {}, i * 100000, nullptr);
    d.answer(true, {}, false, 300000);
    d.answer(true, {}, false, 300000);
    EXPECT_EQ(d.current()->inRow, 3);
    EXPECT_TRUE(d.offersStop());
}

TEST(PageDialogs, StoppingAnswersEveryBoxOfThePageAtOnceUntilItGoesElsewhere)
{
    PageDialogs d;
    Replies r;
    d.pageChanged("http://a.example");
    d.offer(kConfirm, "a", "1", {}, 0, r.to(1));
    d.answer(true, {}, false, 0);
    d.offer(kConfirm, "a", "2", {}, 0, r.to(2));
    d.answer(true, {}, false, 0);
    d.offer(kPrompt, "a", "3", {}, 0, r.to(3));
    d.offer(kConfirm, "a", "4", {}, 0, r.to(4));
    d.offer(kLeave, "a", "5", {}, 0, r.to(5));
    ASSERT_TRUE(d.offersStop());
    d.answer(true, "typed", true, 0);
    EXPECT_TRUE(d.stopped());
    EXPECT_EQ(d.current(), nullptr);
    ASSERT_TRUE(r.of(3) && r.of(4) && r.of(5));
    EXPECT_TRUE(r.of(3)->accepted); // the box the user answered keeps the answer given
    EXPECT_EQ(r.of(3)->text, "typed");
    EXPECT_TRUE(r.of(3)->quiet);
    EXPECT_FALSE(r.of(4)->accepted); // the rest: cancelled, and the page is told to ask no more
    EXPECT_TRUE(r.of(4)->quiet);
    EXPECT_TRUE(r.of(5)->accepted); // a stopped page is let leave
    EXPECT_TRUE(r.of(5)->quiet);

    // Later boxes are answered at once; reloading the same site keeps the stop.
    d.pageChanged("http://a.example");
    for (PageDialogKind kind : {kAlert, kConfirm, kPrompt, kLeave}) {
        int n = 10 + static_cast<int>(kind);
        d.offer(kind, "a", "again", {}, 50, r.to(n));
        ASSERT_TRUE(r.of(n));
        EXPECT_TRUE(r.of(n)->quiet);
        EXPECT_EQ(r.of(n)->accepted, kind == kAlert || kind == kLeave);
        EXPECT_EQ(d.current(), nullptr);
    }
    // Another site may ask again, and starts a run of its own.
    d.pageChanged("http://b.example");
    EXPECT_FALSE(d.stopped());
    d.offer(kConfirm, "b", "hello", {}, 60, r.to(20));
    EXPECT_FALSE(r.of(20));
    ASSERT_NE(d.current(), nullptr);
    EXPECT_EQ(d.current()->inRow, 1);
}

TEST(PageDialogs, AlertsLetThePageGoUntilTooManyAreUnread)
{
    PageDialogs d;
    Replies r;
    const int n = static_cast<int>(PageDialogs::kAlertsLetGo) + 3;
    for (int i = 0; i < n; ++i) d.offer(kAlert, "a", std::to_string(i), {}, 0, r.to(i));
    for (int i = 0; i < n; ++i) EXPECT_EQ(r.of(i).has_value(), i < int(PageDialogs::kAlertsLetGo)) << i;
    // Each one read lets one more go.
    d.answer(true, {}, false, 0);
    EXPECT_TRUE(r.of(int(PageDialogs::kAlertsLetGo)));
    EXPECT_FALSE(r.of(int(PageDialogs::kAlertsLetGo) + 1));
    EXPECT_EQ(d.current()->text, "1"); // the boxes still show in order
    // A confirm among them waits for its own answer, not for its turn to come near.
    d.offer(kConfirm, "a", "c", {}, 0, r.to(100));
    EXPECT_FALSE(r.of(100));
}

TEST(PageDialogs, AMillionAlertsHoldABoundedQueue)
{
    PageDialogs d;
    uint64_t answered = 0, offered = 0;
    size_t most = 0;
    // Pages that ask from many frames at once: every reply that is held counts against the bound.
    for (int i = 0; i < 1000000; ++i) {
        d.offer(i % 7 ? kAlert : kConfirm, "a", "loop", {}, i, [&](const PageDialogReply &) { ++answered; });
        ++offered;
        most = std::max(most, d.waitingBehind() + 1);
        if (i % 1000 == 0) d.answer(true, {}, false, i);
    }
    EXPECT_LE(most, PageDialogs::kMaxHeld);
    EXPECT_GT(d.refused(), 0u);
    d.clear();
    EXPECT_EQ(d.current(), nullptr);
    EXPECT_EQ(answered, offered); // every box answered exactly once, the held ones by clear()
}

TEST(PageDialogs, ClosingAnswersHeldBoxesAndWithdrawnOnesGoSilently)
{
    PageDialogs d;
    Replies r;
    d.offer(kAlert, "a", "read me", {}, 0, r.to(1)); // let go at once, stays to be read
    uint64_t confirm = d.offer(kConfirm, "a", "gone frame", {}, 0, r.to(2));
    uint64_t alert = d.offer(kAlert, "a", "also read me", {}, 0, r.to(3));
    d.offer(kPrompt, "a", "waits", {}, 0, r.to(4));
    d.withdraw(confirm);
    d.withdraw(alert); // its page was let go already: the box stays
    EXPECT_EQ(d.waitingBehind(), 2u);
    EXPECT_FALSE(r.of(2));
    d.clear();
    EXPECT_EQ(d.current(), nullptr);
    EXPECT_FALSE(r.of(2)); // withdrawn: nobody to answer
    ASSERT_TRUE(r.of(4));
    EXPECT_FALSE(r.of(4)->accepted);
}

TEST(PageDialogs, LongTextsAreCutAtACharacterBoundary)
{
    PageDialogs d;
    std::string text;
    while (text.size() < PageDialogs::kMaxTextBytes + 10) text += "\xE4\xBD\xA0"; // 你
    d.offer(kAlert, "a", text, {}, 0, nullptr);
    const std::string &shown = d.current()->text;
    EXPECT_LE(shown.size(), PageDialogs::kMaxTextBytes + 3);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ((shown.size() - 3) % 3, 0u); // whole characters only
}
