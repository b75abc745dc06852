// The address lists and their limits, the connection history, the completion order, the clear
// command and the exit log's reopen rules.
#include <QComboBox>
#include <QMenu>
#include <gtest/gtest.h>

#include "support/FakeTab.h"
#include "support/TempDir.h"
#include "formats/ExitLog.h"
#include "formats/HistoryFile.h"
#include "shell/history/History.h"
#include "shell/history/HistoryWidgets.h"

using namespace vetra;

namespace {

using Strings = std::vector<std::string>;

struct HistoryTest : ::testing::Test {
    AppConfig config;
    History history{config};
    TempDir dir;
};

} // namespace

TEST_F(HistoryTest, TypedAddressesIgnoreCaseDuplicatesAndDropTheOldestOverTheLimit)
{
    config.historyLimit = 3;
    int changes = 0;
    history.typedChanged = [&] { ++changes; };
    for (const char *t : {"a.org", "", "B.org", "A.ORG", "c.org", "d.org"}) history.addTypedAddress(t);
    EXPECT_EQ(history.typedAddresses(), (Strings{"B.org", "c.org", "d.org"}));
    EXPECT_EQ(changes, 5) << "the empty text is ignored";
}

TEST_F(HistoryTest, VisitedAddressesAreExactAndTelnetOnesJoinTheTypedList)
{
    config.historyLimit = 3;
    for (const char *t : {"telnet://a.org", "http://w/", "TELNET://a.org", "telnet://a.org", "", "telnet://b.org:3000"})
        history.addVisitedAddress(t);
    EXPECT_EQ(history.addressHistory(), (Strings{"http://w/", "TELNET://a.org", "telnet://b.org:3000"}));
    // The upper-case one matched the typed entry already there, letter case ignored.
    EXPECT_EQ(history.typedAddresses(), (Strings{"telnet://a.org", "telnet://b.org:3000"}));
}

// The options sheet lowering the limit drops the oldest entries of both lists at once.
TEST_F(HistoryTest, LoweringTheLimitCutsBothListsFromTheOldestEnd)
{
    for (const char *t : {"telnet://a", "telnet://b", "telnet://c", "telnet://d"}) history.addVisitedAddress(t);
    int changes = 0;
    history.typedChanged = [&] { ++changes; };
    config.historyLimit = 2;
    history.cutToLimit();
    EXPECT_EQ(history.addressHistory(), (Strings{"telnet://c", "telnet://d"}));
    EXPECT_EQ(history.typedAddresses(), (Strings{"telnet://c", "telnet://d"}));
    EXPECT_EQ(changes, 1); // the drop-down follows
    config.historyLimit = 0;
    history.cutToLimit();
    EXPECT_TRUE(history.addressHistory().empty());
}

TEST_F(HistoryTest, ConnectionHistoryMovesMatchesToTheTopAndKeepsTen)
{
    int changes = 0;
    history.recentChanged = [&] { ++changes; };
    for (int i = 0; i < 12; ++i) history.addConnectionHistory("sSite" + std::to_string(i) + "\th" + std::to_string(i) + "\t");
    ASSERT_EQ(history.recentItems().size(), kMaxRecentItems);
    EXPECT_EQ(history.recentItems().front(), "sSite11\th11\t");
    EXPECT_EQ(history.recentItems().back(), "sSite2\th2\t");

    history.addConnectionHistory("SSITE5\tH5\t");
    EXPECT_EQ(history.recentItems().size(), kMaxRecentItems) << "moved, not added";
    EXPECT_EQ(history.recentItems().front(), "SSITE5\tH5\t");
    EXPECT_EQ(std::count(history.recentItems().begin(), history.recentItems().end(), "sSite5\th5\t"), 0);
    EXPECT_EQ(changes, 13);

    EXPECT_EQ(*history.recentItemOf(kCmdHistoryFirst), "SSITE5\tH5\t");
    EXPECT_EQ(*history.recentItemOf(kCmdHistoryFirst + 9), "sSite2\th2\t");
    EXPECT_EQ(history.recentItemOf(kCmdHistoryFirst + 10), nullptr);
    EXPECT_EQ(history.recentItemOf(kCmdHistoryFirst - 1), nullptr);
}

TEST(HistoryText, CompletionOrder)
{
    const Strings visited{"telnet://bbs.net", "http://www.bbs.org/", "telnet://BBS.org:3000",
                          "telnet://aBBS.org", "http://x.org/bbs/bbs", "telnet://other"};
    struct Case {
        std::string typed;
        Strings expected;
    };
    const Case cases[] = {
        {"", {}},
        {"zzz", {}},
        // At the start first; equal offsets in byte order (upper case before lower case).
        {"tel", {"telnet://BBS.org:3000", "telnet://aBBS.org", "telnet://bbs.net", "telnet://other"}},
        // The last occurrence counts: "http://x.org/bbs/bbs" ranks by its second "bbs" at 17.
        {"bBs", {"telnet://BBS.org:3000", "telnet://bbs.net", "telnet://aBBS.org", "http://www.bbs.org/",
                 "http://x.org/bbs/bbs"}},
    };
    for (const Case &c : cases) EXPECT_EQ(CompletionOrder(visited, c.typed), c.expected) << c.typed;
}

TEST(HistoryText, CaseFoldingLeavesDoubleByteCharactersWhole)
{
    // 0xC4 0x41 is one character whose trail byte happens to be 'A'; it must not match 0xC4 'a'.
    EXPECT_FALSE(EqualIgnoringCase("\xc4\x41", "\xc4\x61"));
    EXPECT_TRUE(EqualIgnoringCase("AbC\xc4\x41", "aBc\xc4\x41"));
    EXPECT_TRUE(CompletionOrder({"\xc4\x41x"}, "a").empty());
    EXPECT_EQ(CompletionOrder({"\xc4\x41xA"}, "a"), Strings{"\xc4\x41xA"});
}

TEST(HistoryText, RecentItemParts)
{
    struct Case {
        std::string item, name, line, prefix;
        int icon;
    };
    const Case cases[] = {
        {"sWater\tbbs.a.org:3000\tBBSList;Schools", "Water", "sWater\tbbs.a.org:3000", "BBSList;Schools", kBbsSiteIcon},
        {"wPage\thttp://x/", "Page", "wPage\thttp://x/", "", kWebPageIcon},
        {"sNoTab", "NoTab", "sNoTab", "", kBbsSiteIcon},
        {"", "", "", "", kBbsSiteIcon},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RecentItemName(c.item), c.name) << c.item;
        RecentItemParts p = SplitRecentItem(c.item);
        EXPECT_EQ(p.entryLine, c.line) << c.item;
        EXPECT_EQ(p.folderPrefix, c.prefix) << c.item;
        EXPECT_EQ(RecentItemIcon(c.item), c.icon) << c.item;
    }
}

TEST_F(HistoryTest, SaveLoadAndTheTelnetEntriesOfTheVisitedList)
{
    history.addTypedAddress("bbs.a.org");
    history.addConnectionHistory("sA\tbbs.a.org\t");
    config.addressHistory = {"telnet://b.org", "Telnet://c.org", "http://w/"};
    const std::string path = dir.file("History");
    ASSERT_EQ(history.save(path), FileWrite::Ok);
    HistoryFile file = LoadHistoryFile(path);
    EXPECT_EQ(file.typedAddresses, Strings{"bbs.a.org"});
    EXPECT_EQ(file.recentItems, Strings{"sA\tbbs.a.org\t"});

    AppConfig other;
    History loaded(other);
    loaded.load(path);
    EXPECT_EQ(other.addressHistory, config.addressHistory);
    loaded.addVisitedToTyped();
    // Only "telnet" in exact letter case joins the list.
    EXPECT_EQ(loaded.typedAddresses(), (Strings{"bbs.a.org", "telnet://b.org"}));

    AppConfig fresh;
    History missing(fresh);
    missing.load(dir.file("none"));
    EXPECT_TRUE(missing.typedAddresses().empty() && missing.recentItems().empty() && fresh.addressHistory.empty());
}

TEST_F(HistoryTest, ClearAsksTwiceAndSavesWhateverTheAnswers)
{
    struct Case {
        bool clearAddresses, clearMenu;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        AppConfig cfg;
        History h(cfg);
        h.addVisitedAddress("telnet://a.org");
        h.addConnectionHistory("sA\ta.org\t");
        Strings asked;
        const std::string path = dir.file("History");
        std::remove(path.c_str());
        h.clear(
            [&](const char *q) {
                asked.push_back(q);
                return asked.size() == 1 ? c.clearAddresses : c.clearMenu;
            },
            path);
        EXPECT_EQ(asked, (Strings{"清除地址列所有纪录?", "清除连线纪录菜单?"}));
        HistoryFile file = LoadHistoryFile(path);
        EXPECT_EQ(file.addressHistory.empty(), c.clearAddresses);
        EXPECT_EQ(file.typedAddresses.empty(), c.clearAddresses);
        EXPECT_EQ(file.recentItems.empty(), c.clearMenu);
    }
}

TEST(ExitLogRules, LinesOfTheOpenTabsLeaveEditorsOut)
{
    FakeTab bbs(kStateConnected, "Water", "telnet://a.org", "3000");
    FakeTab closed(kStateClosed, "Gone", "telnet://b.org");
    FakeTab editor(kStateLocal, "art.ans", "/tmp/art.ans");
    FakeTab web(kStateWebPage, "Page", "http://x/");
    auto path = [](const TabObject &t) { return t.tabName() == "Water" ? std::string("BBSList;Water") : std::string(); };
    EXPECT_EQ(ExitLogLines({&bbs, &editor, &closed, &web}, path),
              (Strings{"sWater\ttelnet://a.org:3000\tBBSList;Water", "sGone\ttelnet://b.org\t", "wPage\thttp://x/"}));
}

TEST(ExitLogRules, ReopenSkipsWhatIsOpenAndStopsAtAnEmptyLine)
{
    const Strings lines{
        "sA\ttelnet://a.org\t",           // open already (from the command line)
        "sA\ttelnet://a.org:3000\t",      // other port
        "sA\ttelnet://a.org\tBBSList;A",  // other settings
        "wW\thttp://w/",                  // open already
        "wW2\thttp://w2/",
        "wW2\thttp://w2/",                // twice in the log
        "garbage",
        "",
        "sLate\ttelnet://late.org\t",     // after the empty line
    };
    std::vector<OpenTabFacts> open{{false, "A", "telnet://a.org", "23", ""}, {true, "W", "http://w/", "23", ""}};
    std::vector<ExitLogEntry> got = EntriesToReopen(lines, open);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].port, "3000");
    EXPECT_EQ(got[1].settingsPath, "BBSList;A");
    EXPECT_EQ(got[2].address, "http://w2/");
    EXPECT_EQ(got[2].kind, ExitLogEntry::Web);
}

TEST(HistoryWidgets, MenuItemsCarryNameIconAndCommand)
{
    QPixmap strip(16 * 9, 16);
    strip.fill(Qt::black);
    QMenu menu;
    std::vector<uint16_t> ran;
    const Strings items{"s\xcb\xae\xc4\xbe\tbbs.a.org:3000\tBBSList;A", "wPage\thttp://x/"};
    FillConnectionHistoryMenu(menu, items, strip, [&](uint16_t c) { ran.push_back(c); });
    FillConnectionHistoryMenu(menu, items, strip, [&](uint16_t c) { ran.push_back(c); }); // rebuilt, not added
    QList<QAction *> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("水木"));
    EXPECT_EQ(actions[1]->text(), "Page");
    EXPECT_FALSE(actions[0]->icon().isNull());
    actions[1]->trigger();
    EXPECT_EQ(ran, std::vector<uint16_t>{kCmdHistoryFirst + 1});
}

TEST(HistoryWidgets, AddressBarListFollowsWithoutLosingTheEditedText)
{
    QComboBox bar;
    bar.setEditable(true);
    bar.setEditText("tel");
    ShowTypedAddresses(bar, {"a.org", "telnet://b.org"});
    ShowTypedAddresses(bar, {"telnet://b.org", "c.org"});
    ASSERT_EQ(bar.count(), 2);
    EXPECT_EQ(bar.itemText(0), "telnet://b.org");
    EXPECT_EQ(bar.itemText(1), "c.org");
    EXPECT_EQ(bar.currentText(), "tel");
}
