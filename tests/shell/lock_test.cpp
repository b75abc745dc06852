// The window lock: what the password questions do, and the real window while it is locked.
#include <QMainWindow>
#include <QMenuBar>
#include <deque>
#include <gtest/gtest.h>

#include "formats/AppConfig.h"
#include "shell/dialogs/WindowLock.h"
#include "shell/dialogs/WindowLockModel.h"

using namespace vetra;

namespace {

// Answers from a script; records each caption and what `during` says of the moment.
struct ScriptedAsker : PasswordAsker {
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> captions;
    std::function<void()> during;
    int mismatches = 0;

    std::optional<std::string> askOnce(const std::string &caption) override
    {
        captions.push_back(caption);
        if (during) during();
        if (answers.empty()) {
            ADD_FAILURE() << "asked more often than scripted";
            return std::string("\x01stop"); // never the password of any case, ends nothing
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void showMismatch() override { ++mismatches; }
};

const std::optional<std::string> kEsc = std::nullopt;

} // namespace

// The first lock says a password is being set; after a wrong entry the question says it was
// wrong; Esc asks plainly again.
TEST(WindowLockRules, QuestionsSayWhatIsAsked)
{
    AppConfig config;
    ScriptedAsker asker;
    asker.answers = {"pw", "pw", "wrong", "again", kEsc, "pw"};
    ASSERT_TRUE(RunWindowLock(config, asker, {}));
    const std::vector<std::string> expected = {kPasswordSetCaption, kPasswordConfirmCaption, kPasswordCaption,
                                               kPasswordWrongCaption, kPasswordWrongCaption, kPasswordCaption};
    EXPECT_EQ(asker.captions, expected);
    // Each caption has its own text above the field.
    EXPECT_NE(PasswordDialogText(kPasswordSetCaption), PasswordDialogText(kPasswordCaption));
    EXPECT_NE(PasswordDialogText(kPasswordWrongCaption), PasswordDialogText(kPasswordCaption));
    EXPECT_EQ(PasswordDialogText(kPasswordConfirmCaption), PasswordDialogText());
}

TEST(WindowLockRules, OnlyTheRightPasswordUnlocks)
{
    struct Case {
        const char *what;
        std::string known; // appPassword before the lock
        std::deque<std::optional<std::string>> answers;
        bool locked;
        std::size_t asks;
        int mismatches;
    };
    const Case cases[] = {
        {"Esc at the first question locks nothing", "", {kEsc}, false, 1, 0},
        {"Esc at the confirmation locks nothing", "", {"pw", kEsc}, false, 2, 0},
        {"a new password, then Esc, a wrong one and a longer one before the right one", "",
         {"pw", "pw", kEsc, "wrong", "pwx", "p", "pw"}, true, 7, 0},
        {"two different entries start the question over", "", {"a", "b", "c", "c", "c"}, true, 5, 1},
        {"a password of this run is not asked for again", "known", {"KNOWN", "known"}, true, 2, 0},
    };
    for (const Case &c : cases) {
        AppConfig config;
        config.appPassword = c.known;
        ScriptedAsker asker;
        asker.answers = c.answers;
        std::vector<std::string> events;
        asker.during = [&] { events.push_back(config.windowLocked ? "ask locked" : "ask"); };
        LockActions actions{[&] { events.push_back("hide"); }, [&] { events.push_back("show"); }};
        EXPECT_EQ(RunWindowLock(config, asker, actions), c.locked) << c.what;
        EXPECT_EQ(asker.captions.size(), c.asks) << c.what;
        EXPECT_EQ(asker.mismatches, c.mismatches) << c.what;
        EXPECT_TRUE(asker.answers.empty()) << c.what;
        EXPECT_FALSE(config.windowLocked) << c.what;
        if (!c.locked) {
            EXPECT_EQ(std::count(events.begin(), events.end(), "hide"), 0) << c.what;
            continue;
        }
        // Hidden once before the locked questions, shown once after the right answer.
        auto hide = std::find(events.begin(), events.end(), "hide");
        ASSERT_NE(hide, events.end()) << c.what;
        EXPECT_TRUE(std::all_of(hide + 1, events.end() - 1, [](const std::string &e) { return e == "ask locked"; }))
            << c.what;
        EXPECT_EQ(events.back(), "show") << c.what;
        // The unlocking question (which says so when the entry before it was wrong).
        EXPECT_TRUE(asker.captions.back() == kPasswordCaption || asker.captions.back() == kPasswordWrongCaption) << c.what;
    }
}

// A signal asks the program to end while the lock asks: the dialog it cancels is not shown again,
// and the window stays away (locked) until the process is gone.
TEST(WindowLockRules, EndingProgramStopsAskingWithTheWindowStillLocked)
{
    AppConfig config;
    config.appPassword = "pw";
    ScriptedAsker asker;
    asker.answers = {"wrong", kEsc};
    bool ending = false, shown = false;
    asker.during = [&] { ending = asker.captions.size() == 2; };
    LockActions actions{[] {}, [&] { shown = true; }, [&] { return ending; }};
    EXPECT_TRUE(RunWindowLock(config, asker, actions));
    EXPECT_EQ(asker.captions.size(), 2u);
    EXPECT_TRUE(config.windowLocked);
    EXPECT_FALSE(shown);
}

TEST(WindowLock, TheWindowIsMinimisedWithoutMenuUntilUnlocked)
{
    QMainWindow frame;
    frame.menuBar()->addMenu("File");
    frame.showMaximized();
    AppConfig config;
    ScriptedAsker asker;
    asker.answers = {"pw", "pw", "nope", "pw"};
    int lockedAsks = 0;
    asker.during = [&] {
        if (!config.windowLocked) return;
        ++lockedAsks;
        EXPECT_TRUE(frame.isMinimized());
        EXPECT_FALSE(frame.menuBar()->isVisible());
    };
    ASSERT_TRUE(LockWindow(frame, config, &asker));
    EXPECT_EQ(lockedAsks, 2);
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_TRUE(frame.isMaximized()) << "restored to the state before the lock";
    EXPECT_TRUE(frame.menuBar()->isVisible());
    EXPECT_EQ(config.appPassword, "pw") << "kept for this run only";
}
