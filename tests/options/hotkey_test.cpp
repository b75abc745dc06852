#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conn/VirtualKey.h"
#include "core/CodePage.h"
#include "formats/WholeFile.h"
#include "options/HotKeyModel.h"

using namespace vetra;

namespace {

constexpr HotKey kCtrlT{kAccelCtrl, 'T'};
constexpr HotKey kCtrlTab{kAccelCtrl, vk::kTab};
constexpr HotKey kCtrlPgDn{kAccelCtrl, vk::kNext};

MenuNode Item(uint16_t command, const std::string &text, uint8_t flags = kMenuShown)
{
    return {flags, command, 0, text, {}};
}

MenuNode Menu(const std::string &text, std::vector<MenuNode> children, uint8_t flags = kMenuShown | kMenuSubmenu)
{
    return {flags, 0, 0, text, std::move(children)};
}

// Command 100 appears in two menus; 200 has two keys; 300 is hidden.
MenuFile Sample()
{
    MenuFile f;
    f.accels = {{0x0B, 'T', 100}, {0x0B, vk::kTab, 200}, {0x0B, vk::kNext, 200}, {0x03, vk::kF5, 300}};
    f.root.children = {
        Menu("File (&F)", {Item(100, "New (&N)\tstale"), MenuNode{}, Item(200, "Next"), Item(400, "Exit (&X)")}),
        Menu("Tabs", {Item(100, "New tab")}),
        Menu("Hidden", {Item(300, "Left", kMenuHiddenItem)}, kMenuSubmenu),
        Menu("Favorites", {Item(0, "Open all"), Item(0, "Organize")}),
    };
    return f;
}

int Find(const HotKeyModel &m, const std::string &caption)
{
    for (int i = 0; i < int(m.entries().size()); ++i)
        if (MenuCaption(m.entries()[i].text) == caption) return i;
    ADD_FAILURE() << caption;
    return 0;
}

std::string TextOf(const HotKeyModel &m, const std::string &caption) { return m.entries()[Find(m, caption)].text; }

struct Asked {
    std::vector<std::string> questions;
    bool answer = true;
};

HotKeyModel Loaded(Asked &asked, const MenuFile &file = Sample())
{
    HotKeyModel m;
    m.ask = [&asked](const std::string &q) {
        asked.questions.push_back(GbkToUtf8(q));
        return asked.answer;
    };
    m.Load(file);
    return m;
}

TEST(HotKeyModel, LoadGivesEveryEntryItsKeys)
{
    Asked asked;
    HotKeyModel m = Loaded(asked);
    // The text shows the first key, in the program's key names, wherever the command appears.
    EXPECT_EQ(TextOf(m, "New (&N)"), "New (&N)\tCtrl+T");
    EXPECT_EQ(TextOf(m, "New tab"), "New tab\tCtrl+T");
    EXPECT_EQ(TextOf(m, "Next"), "Next\tCtrl+Tab");
    EXPECT_EQ(TextOf(m, "Left"), "Left\tF5");
    EXPECT_EQ(TextOf(m, "Exit (&X)"), "Exit (&X)");
    m.Select(Find(m, "Next"));
    EXPECT_EQ(m.keyList(), (std::vector<HotKey>{kCtrlTab, kCtrlPgDn}));
    EXPECT_EQ(m.keyListSelection(), 0);
}

TEST(HotKeyModel, MovingAKeyAsksAndTakesItFromEveryEntryOfTheOldCommand)
{
    Asked asked;
    HotKeyModel m = Loaded(asked);
    m.Select(Find(m, "Exit (&X)"));
    m.CaptureKey(kCtrlT);
    EXPECT_EQ(m.holderText(), TextOf(m, "New (&N)"));

    asked.answer = false;
    EXPECT_FALSE(m.Apply());
    EXPECT_EQ(TextOf(m, "New tab"), "New tab\tCtrl+T");

    asked.answer = true;
    ASSERT_TRUE(m.Apply());
    ASSERT_EQ(asked.questions.size(), 2u);
    EXPECT_EQ(asked.questions[1], "此热键原本指定给其他功能，若继续则\n\n原功能的热键会被取消，是否继续?");
    EXPECT_EQ(TextOf(m, "New (&N)"), "New (&N)");
    EXPECT_EQ(TextOf(m, "New tab"), "New tab");
    EXPECT_EQ(TextOf(m, "Exit (&X)"), "Exit (&X)\tCtrl+T");
    EXPECT_EQ(m.holderText(), "Exit (&X)\tCtrl+T");
    EXPECT_EQ(m.keyList(), std::vector<HotKey>{kCtrlT});

    const MenuFile out = m.Result();
    int forT = 0;
    for (const MenuAccel &a : out.accels)
        if (a.vk == 'T') {
            ++forT;
            EXPECT_EQ(a.command, 400);
            EXPECT_EQ(a.modifiers, 0x0B);
        }
    EXPECT_EQ(forT, 1);
}

TEST(HotKeyModel, SecondKeyKeepsTheFirstAndEachPairIsWrittenOnce)
{
    Asked asked;
    HotKeyModel m = Loaded(asked);
    const HotKey ctrlShiftN{kAccelCtrl | kAccelShift, 'N'};
    m.Select(Find(m, "New tab"));
    m.CaptureKey(ctrlShiftN);
    EXPECT_EQ(GbkToUtf8(m.holderText()), "未指定");
    ASSERT_TRUE(m.Apply());
    EXPECT_TRUE(asked.questions.empty());
    EXPECT_EQ(m.keyList(), (std::vector<HotKey>{ctrlShiftN, kCtrlT}));
    EXPECT_EQ(TextOf(m, "New (&N)"), "New (&N)\tCtrl+T");
    EXPECT_EQ(TextOf(m, "New tab"), "New tab\tCtrl+T");

    // Applying a key the command already has changes nothing but its place in the list.
    m.CaptureKey(kCtrlT);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(m.keyList(), (std::vector<HotKey>{kCtrlT, ctrlShiftN}));

    const MenuFile out = m.Result();
    std::vector<MenuAccel> expected = {{0x0B, 'T', 100}, {0x0B, vk::kTab, 200}, {0x0B, vk::kNext, 200},
                                       {0x03, vk::kF5, 300}, {0x0F, 'N', 100}};
    EXPECT_EQ(out.accels, expected);
}

TEST(HotKeyModel, RemovingKeys)
{
    Asked asked;
    HotKeyModel m = Loaded(asked);
    m.Select(Find(m, "Next"));
    m.SelectKeyLine(0);
    asked.answer = false;
    EXPECT_FALSE(m.RemoveSelectedKey());
    asked.answer = true;
    ASSERT_TRUE(m.RemoveSelectedKey());
    EXPECT_EQ(asked.questions.back(), "确实要删除?");
    // The second key becomes the one the menu shows.
    EXPECT_EQ(TextOf(m, "Next"), "Next\tCtrl+PageDown");
    ASSERT_TRUE(m.RemoveSelectedKey());
    EXPECT_EQ(TextOf(m, "Next"), "Next");
    EXPECT_TRUE(m.keyList().empty());
    EXPECT_FALSE(m.RemoveSelectedKey());
    for (const MenuAccel &a : m.Result().accels) EXPECT_NE(a.command, 200);
    // The entry still takes a key afterwards.
    m.CaptureKey(kCtrlTab);
    ASSERT_TRUE(m.Apply());
    EXPECT_EQ(TextOf(m, "Next"), "Next\tCtrl+Tab");
}

TEST(HotKeyModel, AccessLetter)
{
    struct Case {
        const char *caption;
        const char *typed;
        const char *expected;
    } cases[] = {
        {"退出", "R", "退出 (&R)"},
        {"退出 (&X)", "r", "退出 (&r)"},
        {"退出 (&X)", "", "退出"},
        {"文件(&F)", "", "文件"},
        {"E&xit", "", "Exit"},
        {"E&xit", "q", "E&qit"},
        {"退出 (&X)", "中", "退出 (&X)"}, // only a letter or digit replaces the field
        {"设置", "7", "设置 (&7)"},
    };
    for (const Case &c : cases) {
        MenuFile f;
        f.root.children = {Menu("M", {Item(1, Utf8ToGbk(c.caption))})};
        HotKeyModel m;
        m.Load(f);
        m.Select(1);
        m.SetAccessLetter(Utf8ToGbk(c.typed));
        ASSERT_TRUE(m.Apply());
        EXPECT_EQ(GbkToUtf8(m.entries()[1].text), c.expected) << c.caption << " + " << c.typed;
    }

    // Typing R and clearing it again gives the text back; the key text stays after the tab.
    Asked asked;
    HotKeyModel m = Loaded(asked);
    const int next = Find(m, "Next");
    m.Select(next);
    EXPECT_EQ(m.accessLetter(), "");
    m.SetAccessLetter("R");
    m.Apply();
    EXPECT_EQ(m.entries()[next].text, "Next (&R)\tCtrl+Tab");
    m.Select(next);
    EXPECT_EQ(m.accessLetter(), "R");
    m.SetAccessLetter("");
    m.Apply();
    EXPECT_EQ(m.entries()[next].text, "Next\tCtrl+Tab");
}

TEST(HotKeyModel, WhatEachKindOfEntryAllows)
{
    Asked asked;
    HotKeyModel m = Loaded(asked);
    struct Case {
        int entry;
        bool key, letter;
    } cases[] = {
        {Find(m, "File (&F)"), false, true}, // shown sub-menu
        {Find(m, "Next"), true, true},       // shown item
        {Find(m, "Left"), true, false},      // hidden item
        {Find(m, "Hidden"), false, false},   // hidden sub-menu
        {2, false, false},                   // the separator
        {Find(m, "Open all"), false, true},  // a caption without a command
    };
    ASSERT_TRUE(m.entries()[2].isSeparator());
    for (const Case &c : cases) {
        m.Select(c.entry);
        EXPECT_EQ(m.keyEnabled(), c.key) << c.entry;
        EXPECT_EQ(m.letterEnabled(), c.letter) << c.entry;
    }
    // A key cannot go to a sub-menu.
    m.Select(Find(m, "File (&F)"));
    m.CaptureKey(kCtrlT);
    EXPECT_FALSE(m.Apply());
    EXPECT_TRUE(asked.questions.empty());
}

TEST(HotKeyModel, UnchangedShippedFileIsWrittenBackByteForByte)
{
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(std::string(VETRA_SOURCE_DIR) + "/data/dist/Config/UI", vetra::kMiB, bytes));
    MenuFile file;
    ASSERT_TRUE(ParseMenuFile(bytes, file));
    HotKeyModel m;
    m.Load(file);
    EXPECT_EQ(SerializeMenuFile(m.Result()), bytes);
}

TEST(HotKeyModel, MissingFileWritesAnEmptyRoot)
{
    HotKeyModel m;
    m.Load(MenuFile{});
    EXPECT_TRUE(m.entries().empty());
    EXPECT_EQ(SerializeMenuFile(m.Result()), std::string("\0\0\3\0\0\0\0\1\0\0", 10));
}

} // namespace

TEST(HotKeyModel, ShownCaptionDropsTheAccessMarks)
{
    const struct {
        const char *stored, *shown;
    } cases[] = {
        {"\xCE\xC4\xBC\xFE (&F)", "\xCE\xC4\xBC\xFE (F)"}, // "文件 (&F)"
        {"New (&n)\tCtrl+Shift+N", "New (n)\tCtrl+Shift+N"},
        {"Save && quit (&Q)", "Save & quit (Q)"},
        {"Plain", "Plain"},
        {"Trailing &", "Trailing "},
    };
    for (const auto &c : cases) EXPECT_EQ(ShownCaption(c.stored), c.shown) << c.stored;
}
