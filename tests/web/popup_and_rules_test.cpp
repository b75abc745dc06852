// The rules under the web dialogs and the pop-up gate, without an engine.
#include <gtest/gtest.h>

#include "web/AdFilterModels.h"
#include "web/PopupGate.h"

using namespace vetra;

TEST(PopupGate, OneInputAllowsOneWindowInItsTime)
{
    struct Case {
        WebInput input;
        int64_t after;
        bool allowed;
    };
    const Case cases[] = {
        {WebInput::LeftClick, 0, true},    {WebInput::LeftClick, 500, true},    {WebInput::LeftClick, 600, true},
        {WebInput::LeftClick, 601, false}, {WebInput::RightClick, 3000, true},  {WebInput::RightClick, 4000, true},
        {WebInput::RightClick, 4001, false},
    };
    for (const Case &c : cases) {
        PopupGate gate;
        gate.noteInput(c.input, 10000);
        EXPECT_EQ(gate.allow(10000 + c.after), c.allowed) << int(c.input) << " +" << c.after;
        EXPECT_FALSE(gate.allow(10000 + c.after)) << "a second window after the same input";
    }
    PopupGate fresh;
    EXPECT_FALSE(fresh.allow(0)); // no input at all
    EXPECT_FALSE(fresh.allow(100));
    PopupGate later;
    later.noteInput(WebInput::RightClick, 5000);
    later.noteInput(WebInput::LeftClick, 5100); // the last input decides
    EXPECT_FALSE(later.allow(5100 + 700));
}

TEST(AdRuleModel, OkNeedsOneField)
{
    std::string error;
    EXPECT_FALSE((AdRuleModel{"", ""}.accept(&error)));
    EXPECT_EQ(error, "至少有一个区域不能空白!");
    EXPECT_TRUE((AdRuleModel{"u", ""}.accept()));
    EXPECT_TRUE((AdRuleModel{"", "t"}.accept()));
    EXPECT_EQ(JoinAdRule(AdRuleModel{"url", "title"}.rule()), "title\turl");
}

namespace {

// The rule dialog as the user answers it: the next answer replaces the fields, or cancels.
struct ScriptedEdits {
    std::vector<std::pair<bool, AdRuleModel>> answers;
    std::vector<AdRuleModel> shown;
    AdFilterListModel::EditRule fn()
    {
        return [this](AdRuleModel &rule) {
            shown.push_back(rule);
            auto [ok, with] = answers.front();
            answers.erase(answers.begin());
            if (ok) rule = with;
            return ok;
        };
    }
};

} // namespace

TEST(AdFilterList, ShowsSortedAddsEditsAndRemoves)
{
    ScriptedEdits edits;
    AdFilterListModel list({"b\t", "\tzz", "a\tx"}, edits.fn());
    EXPECT_EQ(list.rules(), (std::vector<std::string>{"\tzz", "a\tx", "b\t"}));

    edits.answers = {{true, {"mid", ""}}};
    list.addNew(); // a TAB-only rule sorts first, is edited in place and stays selected
    EXPECT_EQ(list.rules(), (std::vector<std::string>{"\tmid", "\tzz", "a\tx", "b\t"}));
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(edits.shown.back().urlPattern, "");

    edits.answers = {{false, {}}};
    list.addNew(); // cancelled: the list is as it was
    EXPECT_EQ(list.rules().size(), 4u);

    list.select(3);
    edits.answers = {{true, {"", "0first"}}};
    list.edit(); // replaced where it stands, not re-sorted
    EXPECT_EQ(list.rules()[3], "0first\t");
    EXPECT_EQ(edits.shown.back().titlePattern, "b");
    EXPECT_EQ(list.selected(), 3);

    list.remove(); // the last one: the selection moves to the new last
    EXPECT_EQ(list.selected(), 2);
    list.select(0);
    list.remove();
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(list.rules(), (std::vector<std::string>{"\tzz", "a\tx"}));
    list.select(-1);
    list.remove(); // nothing selected: nothing happens
    edits.answers = {};
    list.edit();
    EXPECT_EQ(list.rules().size(), 2u);

    std::vector<std::string> filters = {"old"};
    list.apply(filters);
    EXPECT_EQ(filters, (std::vector<std::string>{"\tzz", "a\tx"}));
}

TEST(AdFilterList, AddingThePageAppendsOnlyOnOk)
{
    std::vector<std::string> filters = {"z\t"};
    ScriptedEdits edits;
    edits.answers = {{false, {}}, {true, {"http://a/", "Ad"}}};
    EXPECT_FALSE(AddPageAsAdRule(filters, "Title", "http://a/x", edits.fn()));
    EXPECT_EQ(filters.size(), 1u);
    EXPECT_EQ(edits.shown[0].titlePattern, "Title");
    EXPECT_EQ(edits.shown[0].urlPattern, "http://a/x");
    EXPECT_TRUE(AddPageAsAdRule(filters, "Title", "http://a/x", edits.fn()));
    EXPECT_EQ(filters, (std::vector<std::string>{"z\t", "Ad\thttp://a/"})); // at the end, unsorted
}
