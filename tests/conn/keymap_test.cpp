#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "conn/KeyMap.h"
#include "core/AppPaths.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

KeyMapEntry Entry(uint16_t vk, uint8_t flags, std::string_view bytes)
{
    KeyMapEntry e;
    e.vk = vk;
    e.flags = flags;
    e.setBytes(bytes);
    return e;
}

std::string ReadAll(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path &p, const std::string &bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A program folder of its own with an empty "keyboard/".
class KeyMapFolder : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Paths();
        SetAppPaths({dir.path().string() + "/", dir.path().string() + "/Config/"});
        fs::create_directories(keyboard());
    }
    void TearDown() override { SetAppPaths(saved_); }
    fs::path keyboard() const { return dir.path() / "keyboard"; }

    TempDir dir;

private:
    AppPaths saved_;
};

TEST(KeyStrokeText, NamesOfCombinations)
{
    const struct {
        uint16_t vk;
        uint8_t flags;
        const char *text;
    } cases[] = {
        {38, 0, "Up"},
        {38, kKeyKeypad, "Num Up"},
        {65, kKeyCtrl | kKeyShift, "Ctrl+Shift+A"},
        {65, kKeyShift | kKeyAlt | kKeyCtrl, "Ctrl+Alt+Shift+A"},
        {187, 0, "+"},
        {107, 0, "+"},
        {188, 0, ","},
        {220, 0, "\\"},
        {0, 0, "无"},
        {0, kKeyCtrl, "Ctrl+"},
        {255, 0, "无"},
        {45, 0, "Insert"},
        {45, kKeyKeypad, "Num Ins"},
        {46, 0, "Del"},
        {46, kKeyKeypad | kKeyShift, "Shift+Num Del"},
        {33, kKeyKeypad, "Num PageUp"},
        {'7', 0, "7"},
        {103, 0, "Num 7"},
        {112, kKeyAlt, "Alt+F1"},
        {123, 0, "F12"},
        {8, kKeyCtrl, "Ctrl+Backspace"},
        {12, 0, "Num Clear"},
        {110, 0, "Num ."},
        {222, 0, "'"},
    };
    for (const auto &c : cases) EXPECT_EQ(KeyStrokeText(c.vk, c.flags), c.text) << c.vk << '/' << int(c.flags);
}

// Every name the program shows reads back as its key, except the keypad's "+", "-" and "/",
// which share their names with the main keyboard's keys.
TEST(KeyStrokeText, NamesReadBackAsTheirKeys)
{
    for (int v = 1; v < 256; ++v) {
        for (uint8_t flags : {uint8_t(0), uint8_t(kKeyKeypad), uint8_t(kKeyCtrl | kKeyShift), uint8_t(kKeyAlt | kKeyKeypad)}) {
            if ((flags & kKeyKeypad) && !vk::IsNavigationKey(uint16_t(v))) continue;
            if (KeyStrokeText(uint16_t(v), 0) == "无") continue; // a key without a name
            const std::string text = KeyStrokeText(uint16_t(v), flags);
            if (v == vk::kAdd || v == vk::kSubtract || v == vk::kDivide) continue;
            auto back = ParseKeyStrokeText(text);
            ASSERT_TRUE(back.has_value()) << text;
            EXPECT_EQ(*back, (KeyStroke{uint16_t(v), flags})) << text;
        }
    }
}

TEST(KeyStrokeText, TypedNames)
{
    const struct {
        const char *text;
        std::optional<KeyStroke> key;
    } cases[] = {
        {"enter", KeyStroke{vk::kReturn, 0}},
        {"shift+ctrl+a", KeyStroke{'A', kKeyCtrl | kKeyShift}},
        {"q", KeyStroke{'Q', 0}},
        {"+", KeyStroke{vk::kOemPlus, 0}},
        {"num up", KeyStroke{vk::kUp, kKeyKeypad}},
        {"PAGEDOWN", KeyStroke{vk::kNext, 0}},
        {"Ctrl+Ctrl+A", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"", std::nullopt},
        {"Up ", std::nullopt},
        {"Return", std::nullopt},
        {"ab", std::nullopt},
    };
    for (const auto &c : cases) EXPECT_EQ(ParseKeyStrokeText(c.text), c.key) << c.text;
}

TEST(KeyMapLookup, FlagsFromTheKeyEventAndFirstMatchWins)
{
    KeyMap map;
    map.entries = {
        Entry(vk::kUp, kKeyKeypad | kKeyShift, "keypad+shift"),
        Entry(vk::kUp, kKeyShift, "shift"),
        Entry(vk::kUp, 0, "up"),
        Entry(vk::kUp, 0, "second up"),
        Entry(vk::kF1, kKeyAlt, "f1"),
        Entry('A', kKeyCtrl | kKeyShift, "ctrl+shift+a"),
        Entry(vk::kReturn, kKeyKeypad, "never"),
    };
    const struct {
        uint16_t vk;
        bool extended, shift, ctrl;
        const char *expected; // null: not mapped
    } cases[] = {
        {vk::kUp, false, true, false, "keypad+shift"}, // the keypad key lacks the extended mark
        {vk::kUp, true, true, false, "shift"},
        {vk::kUp, true, false, false, "up"},
        {vk::kUp, false, false, false, nullptr},
        {vk::kUp, true, false, true, nullptr},
        {vk::kF1, true, false, false, "f1"}, // Alt is not part of the match
        {vk::kF1, false, false, false, "f1"}, // nor does a non-navigation key get the keypad flag
        {'A', false, true, true, "ctrl+shift+a"},
        {'A', false, false, true, nullptr},
        {vk::kReturn, false, false, false, nullptr},
    };
    for (const auto &c : cases) {
        const auto got = map.Lookup(c.vk, c.extended, c.shift, c.ctrl);
        if (c.expected) {
            ASSERT_TRUE(got.has_value()) << c.expected;
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got.has_value()) << c.vk;
        }
    }
    EXPECT_EQ(map.LineEnd(), "\r");
    map.entries.push_back(Entry(vk::kReturn, 0, "\r\n"));
    EXPECT_EQ(map.LineEnd(), "\r\n");
}

TEST(KeyMapFile, EntriesAreSixteenBytesLittleEndian)
{
    const std::string bytes = SerializeKeyMap({Entry(0x126, 0x44, "\x1b[A"), Entry(13, 0, "\r")});
    const std::string expected("\x02\x00"
                               "\x26\x01\x44\x1b[A\0\0\0\0\0\0\0\0\0\0"
                               "\x0d\x00\x00\r\0\0\0\0\0\0\0\0\0\0\0\0",
                               34);
    EXPECT_EQ(bytes, expected);
    const auto back = ParseKeyMapFile(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].vk, 0x126);
    EXPECT_EQ(back[0].flags, 0x44);
    EXPECT_EQ(back[0].bytes(), "\x1b[A");
    EXPECT_EQ(back[1].bytes(), "\r");
}

TEST(KeyMapFile, DamagedFilesGiveWhatTheyHold)
{
    // Count 3, one whole entry, then 5 bytes of the second.
    std::string shortFile("\x03\x00" "\x26\x00\x00" "abc\0\0\0\0\0\0\0\0\0\0" "\x28\x00\x04" "xy", 23);
    auto entries = ParseKeyMapFile(shortFile);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].bytes(), "abc");
    EXPECT_EQ(entries[1].vk, 40);
    EXPECT_EQ(entries[1].flags, 4);
    EXPECT_EQ(entries[1].bytes(), "xy");
    EXPECT_EQ(entries[2].vk, 0);
    EXPECT_EQ(entries[2].bytes(), "");

    // A text without its terminator stops at 12 bytes.
    entries = ParseKeyMapFile(std::string("\x01\x00\x41\x00\x00", 5) + std::string(13, 'z'));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].bytes(), std::string(12, 'z'));

    EXPECT_TRUE(ParseKeyMapFile("").empty());
    EXPECT_TRUE(ParseKeyMapFile("\x05").empty());
    EXPECT_EQ(ParseKeyMapFile(std::string("\xff\xff", 2)).size(), 0xFFFFu);
}

TEST(KeyMapEntry, TextIsCutToTwelveBytes)
{
    const KeyMapEntry e = Entry(1, 0, "0123456789abcdef");
    EXPECT_EQ(e.bytes(), "0123456789ab");
}

// The map that ships with the program, read by the program's own loader.
TEST(ShippedDefaultMap, SendsWhatBbsHostsExpect)
{
    std::string data;
    {
        std::ifstream in(VETRA_SOURCE_DIR "/data/dist/keyboard/Default", std::ios::binary);
        ASSERT_TRUE(in) << "data/dist/keyboard/Default";
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    KeyMap map;
    map.entries = ParseKeyMapFile(data);
    const struct {
        uint16_t vk;
        const char *bytes;
    } keys[] = {
        {vk::kReturn, "\r"},       {vk::kBack, "\b"},        {vk::kTab, "\t"},          {vk::kEscape, "\x1b"},
        {vk::kUp, "\x1b[A"},       {vk::kDown, "\x1b[B"},    {vk::kRight, "\x1b[C"},    {vk::kLeft, "\x1b[D"},
        {vk::kHome, "\x1b[1~"},    {vk::kInsert, "\x1b[2~"}, {vk::kDelete, "\x1b[3~"},  {vk::kEnd, "\x1b[4~"},
        {vk::kPrior, "\x1b[5~"},   {vk::kNext, "\x1b[6~"},
    };
    for (const auto &k : keys) {
        for (bool extended : {true, false}) {
            const auto got = map.Lookup(k.vk, extended, false, false);
            ASSERT_TRUE(got.has_value()) << KeyStrokeText(k.vk, 0) << " extended " << extended;
            EXPECT_EQ(*got, k.bytes) << KeyStrokeText(k.vk, 0);
        }
    }
    EXPECT_EQ(map.LineEnd(), "\r");
    EXPECT_FALSE(map.Lookup(vk::kUp, true, false, true).has_value()); // Ctrl+Up is the view's
    EXPECT_FALSE(map.Lookup('A', false, false, false).has_value());  // letters go as typed
}

TEST(ShippedDefaultMap, IsWhatItsSourceBuilds)
{
    TempDir out;
    ASSERT_EQ(RunProgram({"python3", VETRA_SOURCE_DIR "/tools/gen_keymap.py",
                          VETRA_SOURCE_DIR "/data/keymaps/Default.txt", out.file("Default")}),
              0);
    EXPECT_TRUE(ReadAll(out.file("Default")) == ReadAll(VETRA_SOURCE_DIR "/data/dist/keyboard/Default"));
}

TEST_F(KeyMapFolder, MapsAreSharedByNameAndFreedWithTheLastUser)
{
    KeyMap *a = LoadKeyMap("Default");
    KeyMap *b = LoadKeyMap("Default");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    // Names compare on their first 11 bytes.
    KeyMap *c = LoadKeyMap("ABCDEFGHIJKxx");
    KeyMap *d = LoadKeyMap("ABCDEFGHIJKyy");
    EXPECT_EQ(c, d);
    EXPECT_EQ(c->name, "ABCDEFGHIJK");
    EXPECT_NE(a, c);

    ReleaseKeyMap(a);
    EXPECT_EQ(FindLoadedKeyMap("Default"), b);
    ReleaseKeyMap(b);
    EXPECT_EQ(FindLoadedKeyMap("Default"), nullptr);
    ReleaseKeyMap(c);
    ReleaseKeyMap(d);
    EXPECT_EQ(FindLoadedKeyMap("ABCDEFGHIJK"), nullptr);
}

TEST_F(KeyMapFolder, MissingFileGivesAnEmptyMapAndSaveWritesIt)
{
    KeyMap *map = LoadKeyMap("BBS");
    EXPECT_TRUE(map->entries.empty());
    EXPECT_EQ(map->LineEnd(), "\r");

    map->entries = {Entry(vk::kUp, 0, "\x1bOA"), Entry(vk::kReturn, 0, "\r\n")};
    ASSERT_TRUE(SaveKeyMap(*map));
    ReleaseKeyMap(map);
    // Only the map's file is left behind: no temporary file in the folder.
    std::vector<std::string> files;
    for (const auto &f : fs::directory_iterator(keyboard())) files.push_back(f.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"BBS"});

    map = LoadKeyMap("BBS");
    ASSERT_EQ(map->entries.size(), 2u);
    EXPECT_EQ(map->Lookup(vk::kUp, true, false, false).value_or(""), "\x1bOA");
    EXPECT_EQ(map->LineEnd(), "\r\n");
    ReleaseKeyMap(map);
}

TEST_F(KeyMapFolder, DeleteIsRefusedWhileTheMapIsHeld)
{
    WriteAll(keyboard() / "Default", SerializeKeyMap({Entry(13, 0, "\r")}));
    KeyMap *map = LoadKeyMap("Default");
    EXPECT_FALSE(DeleteKeyMapFile("Default"));
    EXPECT_TRUE(fs::exists(keyboard() / "Default"));
    ReleaseKeyMap(map);
    EXPECT_TRUE(DeleteKeyMapFile("Default"));
    EXPECT_FALSE(fs::exists(keyboard() / "Default"));
    EXPECT_FALSE(DeleteKeyMapFile("Default")); // nothing left to delete
}

TEST_F(KeyMapFolder, RenameMovesTheFileAndTheLoadedMapFollows)
{
    const std::string bytes = SerializeKeyMap({Entry(38, 0, "up")});
    WriteAll(keyboard() / "Old", bytes);
    WriteAll(keyboard() / "Taken", SerializeKeyMap({}));
    KeyMap *map = LoadKeyMap("Old");

    EXPECT_FALSE(RenameKeyMapFile("Old", "Taken")); // never replaces another map
    EXPECT_EQ(ReadAll(keyboard() / "Taken"), SerializeKeyMap({}));

    ASSERT_TRUE(RenameKeyMapFile("Old", "New"));
    EXPECT_FALSE(fs::exists(keyboard() / "Old"));
    EXPECT_EQ(ReadAll(keyboard() / "New"), bytes);
    EXPECT_EQ(map->name, "New");
    EXPECT_EQ(LoadKeyMap("New"), map);
    ReleaseKeyMap(map);
    ReleaseKeyMap(map);

    EXPECT_FALSE(RenameKeyMapFile("Missing", "Other"));
}

TEST_F(KeyMapFolder, NamesThatWouldLeaveTheFolderAreRefused)
{
    KeyMap map;
    map.entries = {Entry(13, 0, "\r")};
    for (const char *bad : {"../escape", "a/b", ".hidden", ""}) {
        map.name = bad;
        EXPECT_FALSE(SaveKeyMap(map)) << bad;
        EXPECT_FALSE(RenameKeyMapFile("Default", bad)) << bad;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "escape"));
    KeyMap *loaded = LoadKeyMap("../Config");
    EXPECT_TRUE(loaded->entries.empty());
    ReleaseKeyMap(loaded);
}

TEST_F(KeyMapFolder, NewMapsStartAsACopyOfDefault)
{
    WriteAll(keyboard() / "Default", SerializeKeyMap({Entry(13, 0, "\r"), Entry(38, 0, "\x1b[A")}));
    KeyMap fresh = MakeKeyMapFromDefault("Mine");
    EXPECT_EQ(fresh.name, "Mine");
    EXPECT_EQ(SerializeKeyMap(fresh.entries), ReadAll(keyboard() / "Default"));
    EXPECT_EQ(FindLoadedKeyMap("Mine"), nullptr); // not shared until a connection loads it

    // A held Default with unsaved changes is the one copied.
    KeyMap *def = LoadKeyMap("Default");
    def->entries.push_back(Entry(40, 0, "\x1b[B"));
    EXPECT_EQ(MakeKeyMapFromDefault("Mine").entries.size(), 3u);
    ReleaseKeyMap(def);

    fs::remove(keyboard() / "Default");
    EXPECT_TRUE(MakeKeyMapFromDefault("Mine").entries.empty());
}

TEST_F(KeyMapFolder, ListingSkipsFoldersAndDotNamesAndGivesCodePageNames)
{
    for (const char *name : {"Default", "PTT", "水木", ".hidden"}) WriteAll(keyboard() / name, "");
    fs::create_directories(keyboard() / "folder");
    const std::vector<std::string> expected{"Default", "PTT", "\xcb\xae\xc4\xbe"}; // 水木 in GBK
    EXPECT_EQ(ListKeyMapNames(), expected);

    // The GBK name finds its UTF-8 file.
    KeyMap *map = LoadKeyMap("\xcb\xae\xc4\xbe");
    map->entries = {Entry(9, 0, "\t")};
    ASSERT_TRUE(SaveKeyMap(*map));
    EXPECT_EQ(ReadAll(keyboard() / "水木"), SerializeKeyMap(map->entries));
    ReleaseKeyMap(map);
}

} // namespace
