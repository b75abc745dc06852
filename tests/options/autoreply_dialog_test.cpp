#include <gtest/gtest.h>

#include <deque>

#include "options/AutoReplyDialogModel.h"
#include "core/CodePage.h"
#include "formats/Password.h"

using namespace vetra;

namespace {

struct ScriptedAsker : PasswordAsker {
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> captions;
    std::optional<std::string> askOnce(const std::string &caption) override
    {
        captions.push_back(GbkToUtf8(caption));
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void showMismatch() override { captions.push_back("mismatch"); }
};

struct RecordingUi : AutoReplyDialogUi {
    std::vector<std::string> messages; // "caption: text", UTF-8
    bool answer = true;
    void message(const std::string &text, const std::string &caption) override
    {
        messages.push_back(GbkToUtf8(caption) + ": " + GbkToUtf8(text));
    }
    bool confirm(const std::string &text, const std::string &caption) override
    {
        messages.push_back(GbkToUtf8(caption) + "? " + GbkToUtf8(text));
        return answer;
    }
};

struct Page : testing::Test {
    std::string password;
    ScriptedAsker asker;
    RecordingUi ui;
    AutoReplyDialogModel model{{{"Login:", " guest^M", 1, 0}, {"pw:", "*secret^M", 2, 3}}, password, asker, ui};
};

} // namespace

TEST_F(Page, SelectingShowsTheEntry)
{
    model.select(1);
    EXPECT_EQ(model.trigger, "pw:");
    EXPECT_EQ(model.replyText, "secret^M");
    EXPECT_TRUE(model.protect);
    EXPECT_TRUE(model.replyMasked());
    EXPECT_EQ(model.startText, "2");
    EXPECT_EQ(model.stopText, "3");
    model.select(0);
    EXPECT_FALSE(model.replyMasked());
    EXPECT_EQ(model.stopText, "") << "no limit shows blank";
    EXPECT_FALSE(model.fieldsEnabled());
}

TEST_F(Page, NewEntryEditModeAndSave)
{
    model.pressFirst();
    EXPECT_TRUE(model.editing());
    EXPECT_EQ(model.trigger, "");
    EXPECT_EQ(model.startText, "1");
    EXPECT_EQ(model.stopText, "1");
    EXPECT_EQ(GbkToUtf8(model.firstButtonLabel()), "保存 (&S)");
    EXPECT_EQ(GbkToUtf8(model.deleteButtonLabel()), "取消 (&N)");
    EXPECT_FALSE(model.listEnabled());
    EXPECT_FALSE(model.sheetButtonsEnabled());

    model.pressFirst(); // empty trigger
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("设置不完整，必须输入要自动回应的信息!"), std::string::npos);
    EXPECT_TRUE(model.editing());

    model.trigger = "log"; // "Login:" begins with it, ignoring case
    model.pressFirst();
    EXPECT_TRUE(model.editing());
    EXPECT_EQ(model.items().size(), 2u);

    model.trigger = "Press any key";
    model.replyText = "^M";
    model.startText = "0";
    model.stopText = "";
    model.pressFirst();
    EXPECT_FALSE(model.editing());
    ASSERT_EQ(model.items().size(), 3u);
    const AutoReply &e = model.items()[2];
    EXPECT_EQ(e.reply, " ^M");
    EXPECT_EQ(e.startAt, 1) << "0 becomes 1";
    EXPECT_EQ(e.stopAfter, 0) << "blank is no limit";
    EXPECT_EQ(model.selected(), 2);
    EXPECT_EQ(GbkToUtf8(model.firstButtonLabel()), "新建 (&A)");
}

TEST_F(Page, ModifyCancelAndDelete)
{
    model.select(0);
    model.pressModify();
    model.replyText = "other";
    model.pressDelete(); // cancel
    EXPECT_FALSE(model.editing());
    EXPECT_EQ(model.replyText, "guest^M") << "cancel shows the stored entry again";
    EXPECT_EQ(model.items()[0].reply, " guest^M");

    model.pressModify();
    model.trigger = "Login:"; // a modified entry may keep its own trigger
    model.stopText = "5";
    model.pressFirst();
    EXPECT_EQ(model.items()[0].stopAfter, 5);
    EXPECT_EQ(model.items().size(), 2u);

    ui.answer = false;
    model.pressDelete();
    EXPECT_EQ(model.items().size(), 2u);
    ui.answer = true;
    model.select(1);
    model.pressDelete();
    EXPECT_EQ(ui.messages.back(), "确认? 确定删除?");
    ASSERT_EQ(model.items().size(), 1u);
    EXPECT_EQ(model.selected(), 0) << "a neighbour is selected";
    EXPECT_EQ(model.trigger, "Login:");
}

TEST_F(Page, ProtectingAndUnprotecting)
{
    model.select(0);
    model.pressModify();
    asker.answers = {std::nullopt};
    model.setProtect(true);
    EXPECT_FALSE(model.protect) << "cancelled: unchecked again";

    asker.answers = {"abc", "abd", "abc", "abc"}; // a mismatch starts over
    model.setProtect(true);
    EXPECT_TRUE(model.replyMasked());
    EXPECT_EQ(password, "abc");
    EXPECT_EQ(asker.captions, (std::vector<std::string>{"输入密码", "输入密码", "再次确认密码", "mismatch",
                                                        "输入密码", "再次确认密码"}));

    asker.answers = {"nope"};
    model.setProtect(false);
    EXPECT_TRUE(model.protect);
    EXPECT_EQ(ui.messages.back(), "错误: 密码错误!");
    asker.answers = {"abc"};
    model.setProtect(false);
    EXPECT_FALSE(model.protect);
    model.pressFirst();
    EXPECT_EQ(model.items()[0].reply, " guest^M");
}

TEST_F(Page, SettingThePassword)
{
    struct Case {
        const char *what;
        std::string before;
        std::deque<std::optional<std::string>> answers;
        std::string after;
        bool wrongShown;
    } cases[] = {
        {"none yet: a new one, confirmed", "", {"n1", "n1"}, "n1", false},
        {"wrong old one", "old", {"bad"}, "old", true},
        {"right old one, new confirmed", "old", {"old", "n2", "n2"}, "n2", false},
        {"right old one, new cancelled", "old", {"old", std::nullopt}, "old", false},
        {"old one cancelled", "old", {std::nullopt}, "old", false},
    };
    for (const Case &c : cases) {
        password = c.before;
        asker.answers = c.answers;
        ui.messages.clear();
        model.pressSetPassword();
        EXPECT_EQ(password, c.after) << c.what;
        EXPECT_EQ(!ui.messages.empty(), c.wrongShown) << c.what;
    }
}
