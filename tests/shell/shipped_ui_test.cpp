// The "UI" the program ships: the menu bar the program relies on and the commands it must reach.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <set>
#include <string>
#include <vector>

#include "formats/MenuFile.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "platform/CommandTable.h"
#include "platform/qt/QtText.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

class ShippedUi : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ReadMenuFile(std::string(VETRA_SOURCE_DIR) + "/data/dist/Config/UI", file));
    }

    // What the menu bar shows of a node: hidden entries are skipped.
    static std::vector<const MenuNode *> Shown(const MenuNode &node)
    {
        std::vector<const MenuNode *> out;
        for (const MenuNode &c : node.children)
            if (c.isSeparator() || c.shown()) out.push_back(&c);
        return out;
    }

    static void Commands(const MenuNode &node, std::set<int> &out)
    {
        for (const MenuNode &c : node.children) {
            if (c.isSubmenu()) Commands(c, out);
            else if (!c.isSeparator()) out.insert(c.command);
        }
    }

    static std::vector<int> ItemCommands(const MenuNode &menu)
    {
        std::vector<int> out;
        for (const MenuNode *c : Shown(menu))
            if (!c->isSeparator() && !c->isSubmenu()) out.push_back(c->command);
        return out;
    }

    MenuFile file;
};

TEST_F(ShippedUi, EveryCommandIsReachable)
{
    std::set<int> inTree;
    Commands(file.root, inTree);
    for (const CommandInfo &c : CommandList()) EXPECT_TRUE(inTree.count(c.number)) << c.number << " " << c.name;
    // And nothing in the tree is a number the program does not know (0: favorites captions only).
    for (int n : inTree) EXPECT_TRUE(n == 0 || FindCommand(uint16_t(n))) << n;
}

TEST_F(ShippedUi, TopLevelPositions)
{
    const std::vector<const MenuNode *> bar = Shown(file.root);
    ASSERT_GE(bar.size(), 6u);
    for (const MenuNode *m : bar) ASSERT_TRUE(m->isSubmenu());

    const std::vector<const MenuNode *> first = Shown(*bar[0]);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(first[0]->isSubmenu());
    EXPECT_EQ(ItemCommands(*first[0]).front(), kCmdNewBlankWebPage);

    const std::vector<const MenuNode *> third = Shown(*bar[2]);
    ASSERT_GT(third.size(), 8u);
    ASSERT_TRUE(third[8]->isSubmenu());
    EXPECT_EQ(ItemCommands(*third[8]),
              (std::vector<int>{kCmdDbcsArrows, kCmdDbcsMouse, kCmdDbcsBackspace, kCmdDbcsDelete}));

    for (int position : {3, 4}) {
        const std::vector<int> items = ItemCommands(*bar[size_t(position)]);
        ASSERT_GE(items.size(), 4u);
        EXPECT_EQ(std::vector<int>(items.end() - 4, items.end()),
                  (std::vector<int>{kCmdAddToFavorites, 0, 0, kCmdAddToHomePage}))
            << position;
    }

    std::set<int> editor;
    Commands(*bar[5], editor);
    for (int c : {kCmdNewAnsiFile, kCmdSaveAnsiFile, kCmdOpenAnsiFile, kCmdClearAnsiFile, kCmdInsertMode,
                  kCmdSaveAnsiFileAs})
        EXPECT_TRUE(editor.count(c)) << c;
}

TEST_F(ShippedUi, DefaultHotKeys)
{
    std::set<int> withKey;
    std::set<std::pair<int, int>> pairs;
    for (const MenuAccel &a : file.accels) {
        withKey.insert(a.command);
        EXPECT_TRUE(pairs.insert({a.modifiers, a.vk}).second) << "twice: " << int(a.modifiers) << " " << a.vk;
        EXPECT_EQ(a.modifiers & (kAccelVirtKey | kAccelNoInvert), kAccelVirtKey | kAccelNoInvert);
        // Plain Ctrl+letter belongs to the host (^C, ^R, ^W ... are BBS commands).
        const bool ctrlLetter = (a.modifiers & kAccelKeyMods) == kAccelCtrl && a.vk >= 'A' && a.vk <= 'Z';
        EXPECT_FALSE(ctrlLetter) << a.command;
    }
    // Tab switching, copy and paste, full screen, close tab, new connection.
    for (int c : {kCmdPreviousTab, kCmdNextTab, kCmdGoToTabFirst, kCmdGoToTabLast, kCmdCopy, kCmdPaste,
                  kCmdFullScreen, kCmdCloseTab, kCmdNewConnection})
        EXPECT_TRUE(withKey.count(c)) << c;
}

TEST(ShippedUiSource, CommittedFileIsWhatTheGeneratorMakes)
{
    TempDir dir;
    const QString source = QString(VETRA_SOURCE_DIR) + "/data/ui/menu.txt";
    QProcess gen;
    gen.start("python3", {QString(VETRA_SOURCE_DIR) + "/tools/gen_ui.py", source, QString::fromStdString(dir.file("UI"))});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    std::string made, committed;
    ASSERT_TRUE(ReadWholeFile(dir.file("UI"), vetra::kMiB, made));
    ASSERT_TRUE(ReadWholeFile(std::string(VETRA_SOURCE_DIR) + "/data/dist/Config/UI", vetra::kMiB, committed));
    EXPECT_EQ(made, committed) << "run tools/gen_ui.py after editing data/ui/menu.txt";
}

} // namespace

namespace {

// Walks both trees side by side: same shape, flags, commands and key texts; each text keeps its
// access letter; in English no text is left in Chinese.
void CompareMenus(const MenuNode &s, const MenuNode &t, bool english)
{
    ASSERT_EQ(t.flags, s.flags);
    ASSERT_EQ(t.command, s.command);
    ASSERT_EQ(t.children.size(), s.children.size()) << FromProgramText(s.text).toStdString();
    const QString from = FromProgramText(s.text), to = FromProgramText(t.text);
    EXPECT_EQ(to.section('\t', 1), from.section('\t', 1)) << "key text of " << from.toStdString();
    const QRegularExpression letter("&(\\w)");
    const auto a = letter.match(from), b = letter.match(to);
    EXPECT_EQ(b.hasMatch() ? b.captured(1).toUpper() : QString(), a.hasMatch() ? a.captured(1).toUpper() : QString())
        << from.toStdString() << " -> " << to.toStdString();
    if (english) {
        EXPECT_FALSE(to.contains(QRegularExpression("[\\x{3400}-\\x{9fff}]"))) << "untranslated: " << to.toStdString();
    }
    for (size_t i = 0; i < s.children.size(); ++i) CompareMenus(s.children[i], t.children[i], english);
}

// The translated menu files are built from the same source, so they hold the same menus.
TEST(ShippedUiSource, TranslatedFilesAreTheSameMenusInTheirLanguage)
{
    const std::string dist = std::string(VETRA_SOURCE_DIR) + "/data/dist/Config/";
    std::string ui, copy;
    ASSERT_TRUE(ReadWholeFile(dist + "UI", vetra::kMiB, ui));
    ASSERT_TRUE(ReadWholeFile(dist + "UI.zh_CN", vetra::kMiB, copy));
    EXPECT_EQ(copy, ui) << "UI.zh_CN is the shipped UI: run tools/gen_ui.py";
    MenuFile simplified;
    ASSERT_TRUE(ParseMenuFile(ui, simplified));
    for (const char *language : {"zh_TW", "en"}) {
        SCOPED_TRACE(language);
        MenuFile translated;
        ASSERT_TRUE(ReadMenuFile(dist + "UI." + language, translated)) << "run tools/gen_ui.py";
        ASSERT_EQ(translated.accels.size(), simplified.accels.size());
        for (size_t i = 0; i < simplified.accels.size(); ++i) {
            EXPECT_EQ(translated.accels[i].vk, simplified.accels[i].vk);
            EXPECT_EQ(translated.accels[i].command, simplified.accels[i].command);
        }
        CompareMenus(simplified.root, translated.root, std::string(language) == "en");
    }
}

} // namespace
