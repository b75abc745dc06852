#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formats/MenuFile.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

const std::string kShippedUi = std::string(VETRA_SOURCE_DIR) + "/data/dist/Config/UI";

// Builds file bytes independently of the writer.
struct Image {
    std::string b;
    void u8(uint8_t v) { b.push_back(char(v)); }
    void u16(uint16_t v) { u8(uint8_t(v)); u8(uint8_t(v >> 8)); }
    void accel(uint8_t mods, uint16_t vk, uint16_t cmd) { u8(mods); u8(0); u16(vk); u16(cmd); }
    void node(uint8_t flags, uint16_t id, const std::string &text, uint16_t style = 0)
    {
        u8(flags); u16(id); u16(style); u16(uint16_t(text.size() + 1)); b += text; u8(0);
    }
    void separator() { u8(0); }
};

std::string SmallFile()
{
    Image m;
    m.u16(2);
    m.accel(0x0B, 'T', kCmdNewConnection); // Ctrl+T
    m.accel(0x13, 'X', kCmdExit);          // Alt+X
    m.node(3, 3, "");           // root with three menus
    m.node(3, 3, "File (&F)", 0x10);
    m.node(1, kCmdNewConnection, "New\tCtrl+T");
    m.separator();
    m.node(1, kCmdExit, "Exit (&X)\tAlt+X");
    m.node(2, 1, "Hidden menu");
    m.node(4, kCmdCursorLeft, "Left");
    m.node(3, 0, "Empty");
    return m.b;
}

int CountNodes(const MenuNode &n)
{
    int count = 1;
    for (const MenuNode &c : n.children) count += CountNodes(c);
    return count;
}

TEST(MenuFile, ReadsEveryField)
{
    MenuFile f;
    ASSERT_TRUE(ParseMenuFile(SmallFile(), f));
    ASSERT_EQ(f.accels.size(), 2u);
    EXPECT_EQ(f.accels[0], (MenuAccel{0x0B, 'T', kCmdNewConnection}));
    EXPECT_EQ(f.accels[1], (MenuAccel{0x13, 'X', kCmdExit}));
    ASSERT_EQ(f.root.children.size(), 3u);
    const MenuNode &file = f.root.children[0];
    EXPECT_TRUE(file.isSubmenu() && file.shown());
    EXPECT_EQ(file.style, 0x10);
    EXPECT_EQ(file.text, "File (&F)");
    ASSERT_EQ(file.children.size(), 3u);
    EXPECT_EQ(file.children[0].command, kCmdNewConnection);
    EXPECT_EQ(file.children[0].text, "New\tCtrl+T");
    EXPECT_EQ(MenuCaption(file.children[0].text), "New");
    EXPECT_TRUE(file.children[1].isSeparator());
    const MenuNode &hidden = f.root.children[1];
    EXPECT_TRUE(hidden.isSubmenu() && !hidden.shown());
    ASSERT_EQ(hidden.children.size(), 1u);
    EXPECT_FALSE(hidden.children[0].shown() || hidden.children[0].isSeparator());
    EXPECT_TRUE(f.root.children[2].children.empty());
    EXPECT_EQ(SerializeMenuFile(f), SmallFile());
}

TEST(MenuFile, ShippedFileRoundTripsByteForByte)
{
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(kShippedUi, vetra::kMiB, bytes));
    MenuFile f;
    ASSERT_TRUE(ParseMenuFile(bytes, f));
    EXPECT_GT(f.root.children.size(), 5u);
    EXPECT_EQ(SerializeMenuFile(f), bytes);

    TempDir dir;
    ASSERT_TRUE(WriteMenuFile(dir.file("UI"), f));
    MenuFile again;
    ASSERT_TRUE(ReadMenuFile(dir.file("UI"), again));
    EXPECT_EQ(SerializeMenuFile(again), bytes);
}

TEST(MenuFile, EveryTruncationKeepsWholeEntriesOnly)
{
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(kShippedUi, vetra::kMiB, bytes));
    int lastNodes = 0;
    size_t lastAccels = 0;
    for (size_t n = 0; n < bytes.size(); ++n) {
        MenuFile f;
        EXPECT_FALSE(ParseMenuFile(std::string_view(bytes).substr(0, n), f)) << n;
        // A longer prefix never yields less, and the result is always a usable menu bar.
        EXPECT_TRUE(f.root.isSubmenu()) << n;
        const int nodes = CountNodes(f.root);
        EXPECT_GE(nodes, lastNodes) << n;
        EXPECT_GE(f.accels.size(), lastAccels) << n;
        lastNodes = nodes;
        lastAccels = f.accels.size();
        MenuFile reread;
        EXPECT_TRUE(ParseMenuFile(SerializeMenuFile(f), reread)) << n;
        EXPECT_EQ(SerializeMenuFile(reread), SerializeMenuFile(f)) << n;
    }
}

TEST(MenuFile, DamagedFiles)
{
    struct Case {
        const char *name;
        std::function<std::string()> bytes;
        size_t topLevel; // menus read before the damage
    };
    const Case cases[] = {
        {"AcceleratorCountBeyondEnd", [] { Image m; m.u16(500); m.accel(3, 'A', 1); return m.b; }, 0},
        {"ChildCountBeyondEnd", [] { Image m; m.u16(0); m.node(3, 9, ""); m.node(3, 0, "A"); return m.b; }, 1},
        {"TextLengthBeyondEnd", [] { Image m; m.u16(0); m.node(3, 1, ""); m.u8(1); m.u16(5); m.u16(0); m.u16(900); m.b += "abc"; return m.b; }, 0},
        {"RootIsAnItem", [] { Image m; m.u16(0); m.node(1, 3, "x"); m.node(3, 0, "A"); return m.b; }, 0},
        {"RootIsASeparator", [] { Image m; m.u16(0); m.separator(); return m.b; }, 0},
        {"NestedTooDeep", [] {
             Image m;
             m.u16(0);
             m.node(3, 1, "");
             for (int i = 0; i < 100000; ++i) m.node(3, 1, "d");
             return m.b;
         }, 1},
    };
    for (const Case &c : cases) {
        MenuFile f;
        EXPECT_FALSE(ParseMenuFile(c.bytes(), f)) << c.name;
        EXPECT_TRUE(f.root.isSubmenu()) << c.name;
        EXPECT_EQ(f.root.children.size(), c.topLevel) << c.name;
    }
}

TEST(MenuFile, MissingFileIsAnEmptyMenuBar)
{
    TempDir dir;
    MenuFile f;
    f.accels.push_back({3, 'A', 1});
    EXPECT_FALSE(ReadMenuFile(dir.file("UI"), f));
    EXPECT_TRUE(f.accels.empty());
    EXPECT_TRUE(f.root.children.empty());
    // An empty menu bar is the root alone: 8 bytes after the accelerator count.
    EXPECT_EQ(SerializeMenuFile(f), std::string("\0\0\3\0\0\0\0\1\0\0", 10));
}

} // namespace

// Which menu file a language reads: the translated one only while the user's "UI" is still the
// shipped simplified one; an edited "UI" (or one that cannot be told from the shipped copy) wins.
TEST(MenuFile, LanguageReadsItsFileOnlyWhileUiIsUnedited)
{
    struct Case {
        const char *what;
        const char *ui, *shipped, *translated; // nullptr: the file is absent
        const char *language;
        const char *chosen;
    } cases[] = {
        {"simplified reads UI", "ui", "ui", "en", "", "UI"},
        {"unedited UI follows the language", "ui", "ui", "en", "en", "UI.en"},
        {"an edited UI wins", "edited", "ui", "en", "en", "UI"},
        {"no shipped copy to compare", "ui", nullptr, "en", "en", "UI"},
        {"no file for the language", "ui", "ui", nullptr, "en", "UI"},
        {"no UI at all stays the missing UI", nullptr, "ui", "en", "en", "UI"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string data = dir.path().string() + "/";
        auto put = [&](const std::string &name, const char *bytes) {
            if (bytes) ASSERT_TRUE(WriteWholeFile(data + name, bytes));
        };
        put("UI", c.ui);
        put("UI.zh_CN", c.shipped);
        if (*c.language) put(std::string("UI.") + c.language, c.translated);
        EXPECT_EQ(MenuFileFor(data, c.language), data + c.chosen) << c.what;
    }
}
