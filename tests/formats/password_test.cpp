#include <gtest/gtest.h>

#include <deque>

#include "formats/AppConfig.h"
#include "formats/Password.h"

using namespace vetra;

namespace {
struct ScriptedAsker : PasswordAsker {
    std::deque<std::optional<std::string>> answers;
    std::string log; // 'a' first caption, 'c' confirm caption, 'm' mismatch box
    std::optional<std::string> askOnce(const std::string &caption) override
    {
        log += caption == kPasswordConfirmCaption ? 'c' : 'a';
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void showMismatch() override { log += 'm'; }
};
} // namespace

TEST(AskPassword, AsksOnlyWhenNeededAndConfirms)
{
    struct Case {
        const char *what;
        std::string before;
        bool confirm;
        std::deque<std::optional<std::string>> answers;
        bool ok;
        std::string after;
        std::string log;
    } cases[] = {
        {"already known", "pw", true, {}, true, "pw", ""},
        {"asked once", "", false, {"x"}, true, "x", "a"},
        {"an empty entry is not taken", "", false, {"", "x"}, true, "x", "aa"},
        {"confirmed", "", true, {"x", "x"}, true, "x", "ac"},
        {"mismatch starts over", "", true, {"x", "y", "z", "z"}, true, "z", "acmac"},
        {"cancelled first", "", true, {std::nullopt}, false, "", "a"},
        {"cancelled on confirming", "", true, {"x", std::nullopt}, false, "", "ac"},
    };
    for (const Case &c : cases) {
        ScriptedAsker asker;
        asker.answers = c.answers;
        std::string password = c.before;
        EXPECT_EQ(AskPassword(password, asker, c.confirm), c.ok) << c.what;
        EXPECT_EQ(password, c.after) << c.what;
        EXPECT_EQ(asker.log, c.log) << c.what;
    }
}

TEST(AskPassword, TheRunsAskerAndPassword)
{
    AppConfig config;
    EXPECT_FALSE(AskPassword(ReplyKey{config.appPassword, nullptr}, false)) << "no asker: refused";
    ScriptedAsker asker;
    asker.answers = {"run-pw"};
    ReplyKey key{config.appPassword, &asker};
    EXPECT_TRUE(AskPassword(key, false));
    EXPECT_EQ(config.appPassword, "run-pw");
    EXPECT_TRUE(AskPassword(key, false)) << "asked at most once per run";
    EXPECT_EQ(asker.log, "a");
}
