#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "options/KeyCaptureModel.h"
#include "options/KeyMapEditorModel.h"
#include "core/AppPaths.h"
#include "support/TempDir.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

// One event of the capture field: a key going down (with or without the extended mark), a key
// coming up, or the field losing focus.
struct Ev {
    enum Kind { Down, DownExt, Up, Blur } kind;
    uint16_t vk = 0;
};

struct CaptureCase {
    const char *name;
    uint8_t style;
    std::vector<Ev> events;
    const char *text;
    bool completed;
};

const CaptureCase kCaptureCases[] = {
    {"plain letter", kCaptureStyleDefault, {{Ev::Down, 'A'}}, "A", true},
    {"ctrl shift letter", kCaptureStyleDefault, {{Ev::Down, vk::kControl}, {Ev::Down, vk::kShift}, {Ev::Down, 'A'}},
     "Ctrl+Shift+A", true},
    {"modifier alone shows its prefix", kCaptureStyleDefault, {{Ev::Down, vk::kControl}}, "Ctrl+", false},
    {"modifier released before the key", kCaptureStyleDefault,
     {{Ev::Down, vk::kControl}, {Ev::Down, vk::kShift}, {Ev::Up, vk::kControl}, {Ev::Down, 'B'}}, "Shift+B", true},
    {"modifier released after the key keeps it", kCaptureStyleDefault,
     {{Ev::Down, vk::kControl}, {Ev::Down, 'B'}, {Ev::Up, vk::kControl}}, "Ctrl+B", true},
    {"a new key after a completed one starts over", kCaptureStyleDefault,
     {{Ev::Down, vk::kControl}, {Ev::Down, 'B'}, {Ev::Down, 'C'}}, "C", true},
    {"alt allowed by default", kCaptureStyleDefault, {{Ev::Down, vk::kMenu}, {Ev::Down, vk::kF1}}, "Alt+F1", true},
    {"alt not allowed in the key map editor", kCaptureStyleKeyMap, {{Ev::Down, vk::kMenu}, {Ev::Down, vk::kF1}}, "F1",
     true},
    {"keypad arrow with the keypad style", kCaptureStyleKeyMap, {{Ev::Down, vk::kUp}}, "Num Up", true},
    {"block arrow with the keypad style", kCaptureStyleKeyMap, {{Ev::DownExt, vk::kUp}}, "Up", true},
    {"keypad arrow without the keypad style", kCaptureStyleDefault, {{Ev::Down, vk::kUp}}, "Up", true},
    {"bare backspace ignored by default", kCaptureStyleDefault, {{Ev::Down, vk::kBack}}, "无", false},
    {"backspace with a modifier", kCaptureStyleDefault, {{Ev::Down, vk::kControl}, {Ev::Down, vk::kBack}},
     "Ctrl+Backspace", true},
    {"bare backspace in the key map editor", kCaptureStyleKeyMap, {{Ev::Down, vk::kBack}}, "Backspace", true},
    {"focus lost before a key clears", kCaptureStyleDefault, {{Ev::Down, vk::kControl}, {Ev::Blur}}, "无", false},
    {"focus lost after a key keeps it", kCaptureStyleDefault, {{Ev::Down, vk::kF5}, {Ev::Blur}}, "F5", true},
};

class CaptureTest : public testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureTest, RecordsTheCombination)
{
    const CaptureCase &c = GetParam();
    KeyCaptureModel field(c.style);
    int notified = 0;
    for (const Ev &e : c.events) {
        switch (e.kind) {
        case Ev::Down: notified += field.KeyDown(e.vk, false); break;
        case Ev::DownExt: notified += field.KeyDown(e.vk, true); break;
        case Ev::Up: field.KeyUp(e.vk); break;
        case Ev::Blur: field.FocusLost(); break;
        }
    }
    EXPECT_EQ(field.text(), c.text);
    EXPECT_EQ(field.completed(), c.completed);
    EXPECT_EQ(notified > 0, c.completed);
}

INSTANTIATE_TEST_SUITE_P(KeyCapture, CaptureTest, testing::ValuesIn(kCaptureCases), [](const auto &info) {
    std::string n;
    for (char ch : std::string(info.param.name)) n += std::isalnum(uint8_t(ch)) ? ch : '_';
    return n;
});

TEST(KeyCapture, AShownKeyIsReplacedByTheNextPress)
{
    KeyCaptureModel field(kCaptureStyleKeyMap);
    field.SetKey(vk::kUp, kKeyKeypad | kKeyShift);
    EXPECT_EQ(field.text(), "Shift+Num Up");
    field.KeyDown(vk::kControl, false);
    EXPECT_EQ(field.text(), "Ctrl+");
    field.KeyDown(vk::kHome, true);
    EXPECT_EQ(field.vk(), vk::kHome);
    EXPECT_EQ(field.flags(), kKeyCtrl);
}

KeyMapEntry Entry(uint16_t vk, uint8_t flags, std::string_view bytes)
{
    KeyMapEntry e;
    e.vk = vk;
    e.flags = flags;
    e.setBytes(bytes);
    return e;
}

class KeyMapEditor : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Paths();
        SetAppPaths({dir.path().string() + "/", dir.path().string() + "/Config/"});
        map.name = "BBS";
        map.entries = {Entry(vk::kUp, 0, "\x1b[A"), Entry(vk::kDown, 0, "\x1b[B"), Entry(vk::kDelete, 0, "\x7f")};
    }
    void TearDown() override { SetAppPaths(saved_); }

    // Presses a key in the capture field and types a value, as the user does in edit mode.
    void Enter(KeyMapEditorModel &m, std::vector<uint16_t> keys, bool extended, const std::string &value)
    {
        for (uint16_t k : keys) m.capture().KeyDown(k, extended);
        m.SetValue(value);
    }

    std::vector<std::string> Keys(const KeyMapEditorModel &m)
    {
        std::vector<std::string> out;
        for (const KeyMapRow &r : m.rows()) out.push_back(r.keyText());
        return out;
    }

    TempDir dir;
    KeyMap map;

private:
    AppPaths saved_;
};

TEST_F(KeyMapEditor, OpensOnTheMapWithTheFirstRowSelected)
{
    KeyMapEditorModel m(map);
    EXPECT_EQ(m.title(), "编辑键盘按键映射：BBS");
    ASSERT_EQ(m.rows().size(), 3u);
    EXPECT_EQ(m.rows()[0].keyText(), "Up");
    EXPECT_EQ(m.rows()[0].value, "^[[A");
    EXPECT_EQ(m.rows()[2].value, "\\x7f");
    EXPECT_EQ(m.rows()[2].itemData(), 46u);
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(m.capture().text(), "Up");
    EXPECT_EQ(m.value(), "^[[A");
    m.Select(1);
    EXPECT_EQ(m.capture().text(), "Down");
    EXPECT_EQ(m.value(), "^[[B");
}

TEST_F(KeyMapEditor, EditModeSwitchesControlsAndCancelRestoresTheRow)
{
    KeyMapEditorModel m(map);
    EXPECT_EQ(m.newButtonText(), "新建");
    EXPECT_EQ(m.deleteButtonText(), "删除");
    EXPECT_TRUE(m.listEnabled());
    EXPECT_FALSE(m.fieldsEnabled());

    ASSERT_TRUE(m.BeginModify());
    EXPECT_EQ(m.modifyButtonText(), "保存");
    EXPECT_EQ(m.newButtonText(), "新建");
    EXPECT_EQ(m.deleteButtonText(), "取消");
    EXPECT_FALSE(m.listEnabled());
    EXPECT_FALSE(m.okCancelEnabled());
    EXPECT_TRUE(m.fieldsEnabled());

    Enter(m, {vk::kF2}, true, "changed");
    m.CancelEdit();
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.capture().text(), "Up");
    EXPECT_EQ(m.value(), "^[[A");
    EXPECT_EQ(m.rows()[0].value, "^[[A");
}

TEST_F(KeyMapEditor, SaveChecksCompletenessAndDuplicatesOnlyForNewRows)
{
    KeyMapEditorModel m(map);
    m.BeginNew();
    EXPECT_EQ(m.newButtonText(), "保存");
    m.capture().Clear();
    m.SetValue("");
    EXPECT_EQ(m.Save(), KeyMapSaveResult::Incomplete);
    EXPECT_STREQ(KeyMapEditorModel::SaveErrorText(KeyMapSaveResult::Incomplete), "设置不完整!");
    Enter(m, {vk::kF3}, true, "");
    EXPECT_EQ(m.Save(), KeyMapSaveResult::Incomplete);
    m.capture().Clear();
    m.SetValue("x");
    EXPECT_EQ(m.Save(), KeyMapSaveResult::Incomplete);

    Enter(m, {vk::kDown}, true, "^[OB"); // the block Down key is already there
    EXPECT_EQ(m.Save(), KeyMapSaveResult::Duplicate);
    EXPECT_STREQ(KeyMapEditorModel::SaveErrorText(KeyMapSaveResult::Duplicate), "指定的按键已经存在，无法重复指定!");
    EXPECT_TRUE(m.editing());
    EXPECT_EQ(m.rows().size(), 3u);

    Enter(m, {vk::kDown}, false, "^[OB"); // the keypad one is another key
    EXPECT_EQ(m.Save(), KeyMapSaveResult::Saved);
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"Up", "Down", "Del", "Num Down"}));
    EXPECT_EQ(m.selected(), 3);

    // Modifying may give a row the key of another: no duplicate test there.
    m.Select(0);
    ASSERT_TRUE(m.BeginModify());
    Enter(m, {vk::kDown}, true, "^[[B");
    EXPECT_EQ(m.Save(), KeyMapSaveResult::Saved);
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"Down", "Down", "Del", "Num Down"}));
    EXPECT_EQ(m.Save(), KeyMapSaveResult::NotEditing);
}

TEST_F(KeyMapEditor, DeleteSelectsANeighbour)
{
    KeyMapEditorModel m(map);
    m.Select(1);
    ASSERT_TRUE(m.DeleteSelected());
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"Up", "Del"}));
    EXPECT_EQ(m.selected(), 1);
    EXPECT_EQ(m.capture().text(), "Del");
    ASSERT_TRUE(m.DeleteSelected());
    EXPECT_EQ(m.selected(), 0);
    ASSERT_TRUE(m.DeleteSelected());
    EXPECT_EQ(m.selected(), -1);
    EXPECT_EQ(m.capture().text(), "无");
    EXPECT_FALSE(m.DeleteSelected());
    EXPECT_FALSE(m.BeginModify()); // nothing to modify
}

TEST_F(KeyMapEditor, OkDecodesValuesAndWritesTheFile)
{
    KeyMapEditorModel m(map);
    m.BeginNew();
    Enter(m, {vk::kControl, 'A'}, false, "^[[A");
    ASSERT_EQ(m.Save(), KeyMapSaveResult::Saved);
    m.BeginNew();
    Enter(m, {vk::kF12}, true, "\\x41BCDEFGHIJKLMNOP"); // longer than the field
    EXPECT_EQ(m.value(), "\\x41BCDEFGHIJK");
    ASSERT_EQ(m.Save(), KeyMapSaveResult::Saved);
    m.BeginNew();
    Enter(m, {vk::kF11}, true, "0123456789abcd"); // 14 characters, 14 bytes: cut to 12
    ASSERT_EQ(m.Save(), KeyMapSaveResult::Saved);

    ASSERT_TRUE(m.Accept());
    ASSERT_EQ(map.entries.size(), 6u);
    EXPECT_EQ(map.entries[3].vk, 'A');
    EXPECT_EQ(map.entries[3].flags, kKeyCtrl);
    EXPECT_EQ(map.entries[3].bytes(), "\x1b\x5b\x41");
    EXPECT_EQ(map.entries[4].bytes(), "ABCDEFGHIJK");
    EXPECT_EQ(map.entries[5].bytes(), "0123456789ab");

    std::ifstream in(dir.path() / "keyboard" / "BBS", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(file, SerializeKeyMap(map.entries));
}

TEST_F(KeyMapEditor, ValueLimitNeverSplitsAChineseCharacter)
{
    KeyMapEditorModel m(map);
    m.SetValue("abcdefghijklm\xd6\xd0"); // 13 bytes, then a pair that would end at byte 15
    EXPECT_EQ(m.value(), "abcdefghijklm");
    m.SetValue("abcdefghijkl\xd6\xd0");
    EXPECT_EQ(m.value(), "abcdefghijkl\xd6\xd0");
}

} // namespace
