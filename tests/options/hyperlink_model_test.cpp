#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/HyperLinkModel.h"
#include "conn/Link.h"

using namespace vetra;

namespace {

std::vector<std::string> Schemes(const std::vector<LinkKind> &kinds)
{
    std::vector<std::string> out;
    for (const LinkKind &k : kinds) out.push_back(k.scheme);
    return out;
}

struct Page {
    AppConfig config;
    HyperLinkModel model;
    std::vector<std::string> questions;
    bool answer = true;

    explicit Page(std::vector<LinkKind> kinds = DefaultLinkHandlers())
    {
        config.linkHandlers = std::move(kinds);
        model.ask = [this](const std::string &q, const std::string &caption) {
            questions.push_back(caption + ":" + q);
            return answer;
        };
        model.attach(config);
    }
};

TEST(HyperLinkModel, OpeningSelectsTheFirstRow)
{
    Page page;
    page.config.underlineLinks = false;
    page.config.jumpToOpenedLink = true;
    page.model.attach(page.config);
    EXPECT_EQ(page.model.selected(), 0);
    EXPECT_EQ(page.model.kindField, "http");
    EXPECT_EQ(page.model.colourField, 0x0066FFu);
    EXPECT_FALSE(page.model.underlineLinks);
    EXPECT_TRUE(page.model.jumpToOpenedLink);
    page.model.select(6);
    EXPECT_EQ(page.model.kindField, "ftp");
    EXPECT_EQ(page.model.colourField, 0x00FF00u);

    Page empty(std::vector<LinkKind>{});
    EXPECT_EQ(empty.model.selected(), -1);
    EXPECT_FALSE(empty.model.hasColour());
    EXPECT_FALSE(empty.model.editEnabled());
    EXPECT_FALSE(empty.model.deleteEnabled());
    empty.model.editOrSave();
    empty.model.deleteOrCancel();
    EXPECT_FALSE(empty.model.editing());
    EXPECT_TRUE(empty.questions.empty());
}

TEST(HyperLinkModel, EditModeLocksEverythingElse)
{
    Page page;
    struct State {
        bool editing, list, newButton, fields, sheet;
    };
    auto now = [&] {
        const HyperLinkModel &m = page.model;
        return State{m.editing(), m.listEnabled(), m.newEnabled(), m.fieldsEnabled(), m.sheetButtonsEnabled()};
    };
    State before = now();
    EXPECT_FALSE(before.editing || before.fields);
    EXPECT_TRUE(before.list && before.newButton && before.sheet);
    EXPECT_EQ(page.model.editButtonText(), "修改 (&E)");
    EXPECT_EQ(page.model.deleteButtonText(), "删除 (&D)");

    page.model.editOrSave();
    State during = now();
    EXPECT_TRUE(during.editing && during.fields);
    EXPECT_FALSE(during.list || during.newButton || during.sheet);
    EXPECT_TRUE(page.model.focusKindField);
    EXPECT_EQ(page.model.editButtonText(), "保存 (&S)");
    EXPECT_EQ(page.model.deleteButtonText(), "取消 (&C)");
    // The list does not move while a row is edited.
    page.model.select(3);
    EXPECT_EQ(page.model.selected(), 0);
}

TEST(HyperLinkModel, NewRowIsSavedOnlyWithAKind)
{
    Page page({{"http", "", 1}});
    page.model.newRow();
    EXPECT_TRUE(page.model.editing());
    EXPECT_EQ(page.model.selected(), 1);
    EXPECT_EQ(page.model.colourField, kNewLinkColour);
    EXPECT_EQ(page.model.kindField, "");

    page.model.focusKindField = false;
    page.model.editOrSave();
    EXPECT_TRUE(page.model.editing());
    EXPECT_TRUE(page.model.focusKindField);

    page.model.kindField = "@";
    page.model.browsed("/usr/bin/mail client");
    page.model.colourChosen(0x123456);
    page.model.editOrSave();
    EXPECT_FALSE(page.model.editing());
    page.model.store(page.config);
    ASSERT_EQ(page.config.linkHandlers.size(), 2u);
    EXPECT_EQ(page.config.linkHandlers[1].program, "/usr/bin/mail client");
    EXPECT_EQ(page.config.linkHandlers[1].colour, 0x123456u);
    // The mail kind is found again from the stored list.
    EXPECT_EQ(MailKindIndex(page.config.linkHandlers), 1);
    ASSERT_NE(page.config.mailHandler(), nullptr);
}

TEST(HyperLinkModel, CancelDropsANewRowAndKeepsAnEditedOne)
{
    Page page;
    const size_t count = page.model.rows().size();
    page.model.newRow();
    page.model.deleteOrCancel();
    EXPECT_EQ(page.model.rows().size(), count);
    EXPECT_EQ(page.model.selected(), int(count) - 1);
    EXPECT_EQ(page.model.kindField, "@");

    page.model.select(0);
    page.model.editOrSave();
    page.model.kindField = "gopher";
    page.model.deleteOrCancel();
    EXPECT_FALSE(page.model.editing());
    EXPECT_EQ(page.model.rows()[0].scheme, "http");
    EXPECT_EQ(page.model.kindField, "http");
    EXPECT_TRUE(page.questions.empty());
    // Outside edit mode the program and colour cannot change.
    page.model.browsed("/bin/x");
    page.model.colourChosen(1);
    EXPECT_EQ(page.model.programField, "");
    EXPECT_EQ(page.model.colourField, 0x0066FFu);
}

TEST(HyperLinkModel, DeleteAsksAndSelectsANeighbour)
{
    Page page({{"a", "", 0}, {"b", "", 0}, {"c", "", 0}});
    page.model.select(1);
    page.answer = false;
    page.model.deleteOrCancel();
    EXPECT_EQ(page.questions, std::vector<std::string>{"确认:确定删除?"});
    EXPECT_EQ(page.model.rows().size(), 3u);

    page.answer = true;
    page.model.deleteOrCancel();
    EXPECT_EQ(Schemes(page.model.rows()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(page.model.kindField, "c");
    page.model.deleteOrCancel(); // the last row: its neighbour before it
    EXPECT_EQ(page.model.selected(), 0);
    EXPECT_EQ(page.model.kindField, "a");
    page.model.deleteOrCancel();
    EXPECT_EQ(page.model.selected(), -1);
    EXPECT_FALSE(page.model.hasColour());
    page.model.store(page.config);
    EXPECT_TRUE(page.config.linkHandlers.empty());
    EXPECT_EQ(page.config.mailHandler(), nullptr);
}

} // namespace
