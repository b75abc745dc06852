#include <gtest/gtest.h>

#include <filesystem>

#include "core/CodePage.h"
#include "formats/ByteIO.h"
#include "formats/OlderConfig.h"
#include "formats/SiteTree.h"
#include "formats/UrlFile.h"
#include "formats/WholeFile.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

// The tree as one line per entry, indented by depth ("d" folder, then its children).
void Dump(const SiteEntry &f, std::string &out, int depth = 0)
{
    for (auto &c : f.children) {
        out += std::string(depth, ' ') + c->line() + "\n";
        if (c->isFolder()) Dump(*c, out, depth + 1);
    }
}
std::string Dump(const SiteEntry &f)
{
    std::string out;
    Dump(f, out);
    return out;
}

SiteEntry Parsed(std::string_view bytes)
{
    SiteEntry root(EntryKind::Folder, kSiteListRoot);
    ParseTreeFile(bytes, root);
    return root;
}

} // namespace

TEST(TreeFile, RoundTripsToTheByte)
{
    const std::string cases[] = {
        "\r\n",                                                          // empty root
        "dSchools\r\nsA\ta.example\r\nsB\tb.example:2323\r\n\r\nwW\thttp://w/\r\n\r\n", // the six-line example
        "dEmpty\r\n\r\n\r\n",                                            // an empty folder
        "dA\r\ndB\r\ndC\r\n\r\n\r\nsx\th\r\n\r\n\r\n",                   // nesting
    };
    for (const std::string &bytes : cases) {
        SiteEntry root = Parsed(bytes);
        EXPECT_EQ(SerializeTreeFile(root), bytes) << Dump(root);
    }
    EXPECT_TRUE(Parsed("\r\n").children.empty());
    SiteEntry empty = Parsed("dEmpty\r\n\r\n\r\n");
    ASSERT_EQ(empty.children.size(), 1u);
    EXPECT_TRUE(empty.children[0]->isFolder());
    EXPECT_TRUE(empty.children[0]->children.empty());
}

TEST(TreeFile, ReaderForgivesWhatWritersNeverWrite)
{
    struct Case {
        std::string bytes, tree;
    } cases[] = {
        // no closing lines at all: end of input closes every folder
        {"dF\nsa\th", "dF\n sa\th\n"},
        // unknown kind letters skipped; LF-only line ends
        {"xjunk\nsa\th\n#c\nwb\tu\n", "sa\th\nwb\tu\n"},
        // CR takes the byte after it, whatever it is: "\rX" ends the line and X is gone
        {"sa\th\rXsb\tk\r\n", "sa\th\nsb\tk\n"},
        // lines after the root's closing empty line do not belong
        {"sa\th\r\n\r\nsb\tk\r\n", "sa\th\n"},
    };
    for (const Case &c : cases) EXPECT_EQ(Dump(Parsed(c.bytes)), c.tree) << c.bytes;
}

TEST(TreeFile, OverLongLineBecomesTwo)
{
    const std::string first = "s" + std::string(kTreeLineLimit - 1, 'a');
    std::string rest = "s" + std::string(951, 'b');
    SiteEntry root = Parsed(first + rest + "\r\n\r\n");
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0]->line(), first);
    EXPECT_EQ(root.children[1]->line(), rest);
    // a remainder that starts with no kind letter is skipped
    EXPECT_EQ(Parsed(first + std::string(952, 'z') + "\r\n\r\n").children.size(), 1u);
    // exactly the limit followed by its line end stays one line; the end does not become an empty line
    SiteEntry exact = Parsed("dF\r\n" + first + "\r\nsx\ty\r\n\r\n\r\n");
    ASSERT_EQ(exact.children.size(), 1u);
    EXPECT_EQ(exact.children[0]->children.size(), 2u);
}

TEST(TreeFile, WholeLinesKeepLongLinesAndDropCrBeforeLf)
{
    const std::string longLine = "s" + std::string(5000, 'q');
    EXPECT_EQ(WholeLines(longLine + "\r\n\r\nwa\tb"), (std::vector<std::string>{longLine, "", "wa\tb"}));
    EXPECT_EQ(WholeLines("a\rb\n"), (std::vector<std::string>{"a\rb"}));
    EXPECT_TRUE(WholeLines("").empty());
}

TEST(TreeFile, SaveReplacesAndMissingFileLeavesRootEmpty)
{
    TempDir dir;
    SiteEntry root(EntryKind::Folder, kBbsFavoritesRoot);
    loadTreeFile(root, dir.file("missing"));
    EXPECT_TRUE(root.children.empty());
    root.insert(std::make_unique<SiteEntry>(EntryKind::Site, "x\th"));
    ASSERT_TRUE(saveTreeFile(root, dir.file("BBSFavorites")));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(dir.file("BBSFavorites"), vetra::kMiB, bytes));
    EXPECT_EQ(bytes, "sx\th\r\n\r\n");
    EXPECT_FALSE(saveTreeFile(root, dir.file("no-such-folder/BBSFavorites")));
}

TEST(SiteAddress, SplitAndCompose)
{
    struct Case {
        const char *address, *host, *port;
    } cases[] = {{"bbs.example", "bbs.example", "23"}, {"bbs.example:23", "bbs.example", "23"},
                 {"a:b:99", "a:b", "99"}, {"h:", "h", ""}};
    for (const Case &c : cases) {
        HostPort hp = splitAddress(c.address);
        EXPECT_EQ(hp.host, c.host) << c.address;
        EXPECT_EQ(hp.port, c.port) << c.address;
    }
    EXPECT_EQ(composeSiteText("N", "h", "23"), "N\th");
    EXPECT_EQ(composeSiteText("N", "h", "2323"), "N\th:2323");
}

class SitePaths : public ::testing::Test {
protected:
    SitePaths()
    {
        list = tree.addRoot(kSiteListRoot);
        favs = tree.addRoot(kBbsFavoritesRoot);
        schools = list->insert(std::make_unique<SiteEntry>(EntryKind::Folder, "Schools"));
        sample = schools->insert(std::make_unique<SiteEntry>(EntryKind::Site, "Sample\tbbs.example:2323"));
    }
    SiteTree tree;
    SiteEntry *list, *favs, *schools, *sample;
};

TEST_F(SitePaths, SelectionPathFindsTheSameEntryWithoutCase)
{
    EXPECT_EQ(selectionPathOf(*sample), std::string(kSiteListRoot) + ";Schools;Sample\tbbs.example:2323");
    EXPECT_EQ(findBySelectionPath(tree, selectionPathOf(*sample)), sample);
    EXPECT_EQ(findBySelectionPath(tree, std::string(kSiteListRoot) + ";SCHOOLS"), schools);
    EXPECT_EQ(findBySelectionPath(tree, kBbsFavoritesRoot), favs);
    EXPECT_EQ(findBySelectionPath(tree, std::string(kSiteListRoot) + ";Nope;Sample"), nullptr);
    EXPECT_EQ(findBySelectionPath(tree, ""), nullptr);
}

TEST_F(SitePaths, SettingsPathIsTheEntryPathInTheDataFolder)
{
    const std::string data = "/d/";
    EXPECT_EQ(settingsPathOf(*sample, data), data + GbkToUtf8(kSiteListRoot) + ";Schools;Sample");
    SiteEntry *copy = favs->insert(std::make_unique<SiteEntry>(EntryKind::Site, "Sample\th"));
    EXPECT_EQ(settingsPathOf(*copy, data), data + GbkToUtf8(kBbsFavoritesRoot) + ";Sample");
    // folders and web pages have none
    EXPECT_EQ(settingsPathOf(*schools, data), "");
    EXPECT_EQ(settingsPathOf(*favs->insert(std::make_unique<SiteEntry>(EntryKind::Web, "W\thttp://x/")), data), "");
    // a name or folder that could leave the data folder stores nothing
    for (const char *text : {"../../etc/passwd\th", "a/b\th"})
        EXPECT_EQ(settingsPathOf(*favs->insert(std::make_unique<SiteEntry>(EntryKind::Site, text)), data), "") << text;
    SiteEntry *bad = list->insert(std::make_unique<SiteEntry>(EntryKind::Folder, "x/.."));
    EXPECT_EQ(settingsPathOf(*bad->insert(std::make_unique<SiteEntry>(EntryKind::Site, "ok\th")), data), "");
    EXPECT_EQ(settingsPathOf(*favs->insert(std::make_unique<SiteEntry>(EntryKind::Site, std::string("a\0b\th", 5))), data), "");
    // an over-long path stores nothing either
    SiteEntry *deep = favs->insert(std::make_unique<SiteEntry>(EntryKind::Site, std::string(kEntryPathLimit, 'n') + "\th"));
    EXPECT_EQ(settingsPathOf(*deep, data), "");
}

TEST(EntryLine, OpensWhatTheLineSays)
{
    EntryTarget s = ParseEntryLine("sSample\ta:b:99", "/d/P;");
    EXPECT_EQ(s.kind, EntryTarget::Bbs);
    EXPECT_EQ(s.host, "a:b");
    EXPECT_EQ(s.port, "99");
    EXPECT_EQ(s.settingsPath, "/d/P;Sample");
    EXPECT_EQ(ParseEntryLine("sSample\thost", "").settingsPath, ""); // no prefix: the defaults
    EXPECT_EQ(ParseEntryLine("sSample\thost", "/d/").port, "23");
    EntryTarget w = ParseEntryLine("wPage\thttp://x/?a\tb", "/d/");
    EXPECT_EQ(w.kind, EntryTarget::Web);
    EXPECT_EQ(w.url, "http://x/?a\tb");
    for (const char *line : {"s\thost", "sNoTab", "dFolder\tx", "", "s"})
        EXPECT_EQ(ParseEntryLine(line, "/d/").kind, EntryTarget::None) << line;
}

TEST(Shortcut, ReadsTheUrlOfItsSectionOnly)
{
    EXPECT_EQ(ShortcutUrl("[DEFAULT]\r\nURL=http://wrong/\r\n[InternetShortcut]\r\nurl = http://a/b \r\n", 1021), "http://a/b");
    EXPECT_EQ(ShortcutUrl("[internetshortcut]\nURL=http://x", 4), "http");
    EXPECT_EQ(ShortcutUrl("URL=http://nosection/", 1021), "");
    EXPECT_EQ(ShortcutUrl("[InternetShortcut]\r\nURL=\r\n", 1021), "");
    EXPECT_EQ(ShortcutUrl(ShortcutFileContent("http://p/q"), 1021), "http://p/q");
    EXPECT_EQ(ShortcutFileContent("http://p/"), "[InternetShortcut]\r\nURL=http://p/");
}

TEST(Shortcut, OnlyPagesAndBoardAddressesAreImportable)
{
    const struct {
        const char *url;
        bool importable;
    } cases[] = {
        {"http://news.example/", true},   {"HTTPS://a.example/x?y", true},  {"ftp://files.example/", true},
        {"telnet://bbs.example:23", true}, {"bbs:bbs.example", true},        {"ssh://bbs@bbs.example", true},
        {"ws://gw.example/bbs", true},     {"wss://gw.example/bbs", true},   {"javascript:alert(1)", false},
        {"JavaScript:void(0)", false},     {"file:///etc/passwd", false},    {"data:text/html,<b>x</b>", false},
        {"vbscript:msgbox", false},        {"news.example", false},          {"", false},
        {"http://", false},                {"http:///", false},              {"http://a\tb/", false},
        {"http://a/\r\nwEvil\tjavascript:x", false}, {" javascript:x", false}, {"httpx://a/", false},
    };
    for (const auto &c : cases) EXPECT_EQ(IsImportableAddress(c.url), c.importable) << c.url;
}

TEST(Shortcut, FileNamesLoseWindowsForbiddenCharactersButNotDoubleByteOnes)
{
    EXPECT_EQ(ShortcutFileName("a/b:c"), "a-b-c");
    EXPECT_EQ(ShortcutFileName("\"*<>?\\|x"), "-------x");
    EXPECT_EQ(ShortcutFileName("\xB1\x7C/"), "\xB1\x7C-"); // a GBK character whose second byte is '|'
    EXPECT_EQ(WithoutExtension("News.url"), "News");
    EXPECT_EQ(WithoutExtension("a.b.c"), "a.b");
    EXPECT_EQ(WithoutExtension("Tech"), "Tech");
}

namespace {

// An older "Config" up to and including item `last` (1-based; 68 for the whole file).
std::string OlderConfigBytes(int last, int32_t columns = 336)
{
    ByteWriter w;
    auto item = [&](int n, auto &&write) {
        if (n <= last) write();
    };
    item(1, [&] { w.i32(-20); w.zeros(56); });
    item(2, [&] { for (int i = 0; i < 16; ++i) w.u32(0x010101 * i); });
    item(3, [&] { w.u32(0x111111); });
    item(4, [&] { w.u32(0x222222); });
    item(5, [&] { w.u32(0x333333); });
    item(6, [&] { w.i32(1); w.i32(2); w.i32(3); w.i32(4); });
    item(7, [&] { w.i32(3); });
    item(8, [&] { w.u8(1); w.zeros(3); });
    item(9, [&] { w.i32(500); });
    item(10, [&] { w.i32(columns); });
    item(11, [&] { w.i32(30); });
    for (int n = 12; n <= 27; ++n) item(n, [&] { w.i32(n == 15 ? 77 : 0x100); }); // low byte 0 for options
    item(28, [&] { w.storedString("idle"); });
    item(29, [&] { w.storedString("ANSI"); });
    item(30, [&] { w.i32(0); });
    item(31, [&] { w.u8(2); });
    item(32, [&] { w.i32(1); });
    item(33, [&] { w.u8(0); });
    item(34, [&] { w.storedString("browser"); });
    item(35, [&] { w.storedString("ftpc"); });
    item(36, [&] { w.storedString("ding.wav"); });
    for (int n = 37; n <= 45; ++n) item(n, [&] { w.i32(0); });
    item(46, [&] { w.zeros(16); });
    item(47, [&] { w.zeros(2); });
    item(48, [&] { w.i32(2); });
    item(49, [&] { w.i32(6); });
    item(50, [&] { w.storedString("pic.bmp"); });
    for (int n = 51; n <= 62; ++n) item(n, [&] { w.storedString("x"); });
    for (int n = 63; n <= 65; ++n) item(n, [&] { w.u32(1); w.storedString("y"); });
    for (int n = 66; n <= 68; ++n) item(n, [&] { w.i32(0); });
    return w.take();
}

} // namespace

TEST(OlderConfig, CopiesEachItemToItsPlace)
{
    AppConfig c;
    ReadOlderConfig(OlderConfigBytes(68), c);
    EXPECT_EQ(c.termFont.height, -20);
    EXPECT_EQ(c.palette[15], 0x0F0F0Fu);
    EXPECT_EQ(c.linkHandlers[0].colour, 0x111111u); // http
    EXPECT_EQ(c.linkHandlers[6].colour, 0x222222u); // ftp
    EXPECT_EQ(c.linkHandlers[5].colour, 0x333333u); // telnet
    EXPECT_EQ(c.mainWindowPlacement.left, 1);
    EXPECT_EQ(c.mainWindowPlacement.bottom, 4);
    EXPECT_EQ(c.mainWindowPlacement.showCmd, 3);
    EXPECT_TRUE(c.fullScreen);
    EXPECT_EQ(c.defaultSite.scrollbackLines, 500);
    EXPECT_EQ(c.defaultSite.columns, 80); // only the lowest byte of 336
    EXPECT_EQ(c.defaultSite.rows, 30);
    EXPECT_EQ(c.defaultSite.idleSeconds, 77);
    EXPECT_FALSE(c.confirmExit); // 0x100: its lowest byte is 0
    EXPECT_EQ(c.defaultSite.idleString, "idle");
    EXPECT_EQ(c.defaultSite.terminalType, "ANSI");
    EXPECT_EQ(c.messageSound, 0); // item 33 replaces item 31
    EXPECT_TRUE(c.autoCopy);
    EXPECT_EQ(c.linkHandlers[0].program, "browser");
    EXPECT_EQ(c.linkHandlers[6].program, "ftpc");
    EXPECT_EQ(c.wavFile, "ding.wav");
    EXPECT_FALSE(c.showToolbar);
    EXPECT_EQ(c.backgroundMode, 2);
    EXPECT_EQ(c.backgroundPicture, "pic.bmp");
    EXPECT_FALSE(c.numberTabs); // the last item, after the skipped strings and lists
}

TEST(OlderConfig, TruncatedFileReadsAsFarAsItGoes)
{
    const AppConfig defaults;
    std::string whole = OlderConfigBytes(68, 376); // columns 120 by its lowest byte
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        AppConfig c;
        ReadOlderConfig(std::string_view(whole).substr(0, cut), c);
        EXPECT_EQ(c.defaultSite.columns, cut < OlderConfigBytes(10).size() ? defaults.defaultSite.columns : 120) << cut;
        EXPECT_EQ(c.numberTabs, defaults.numberTabs) << cut; // the last item needs the whole file
    }
    // a string announcing more than remains is not read, nor is anything after it
    std::string bytes = OlderConfigBytes(27, 376);
    ByteWriter w;
    w.u32(1000);
    w.bytes("short");
    AppConfig c;
    ReadOlderConfig(bytes + w.data(), c);
    EXPECT_EQ(c.defaultSite.idleString, defaults.defaultSite.idleString);
    EXPECT_EQ(c.defaultSite.columns, 120);
}

TEST(OlderConfig, OnlyAFileThatStartsAsOneIsTaken)
{
    const std::string whole = OlderConfigBytes(68);
    std::string otherFace = whole, heavy = whole, alpha = whole, noNul = whole;
    std::fill(noNul.begin() + 28, noNul.begin() + 60, 'A'); // a face name without its end
    heavy[16] = char(0xE9), heavy[17] = 0x03;              // weight 1001
    alpha[60 + 4 * 7 + 3] = 0x01;                          // palette colour 7 with a top byte
    otherFace.replace(28, 5, "Arial");
    const struct {
        std::string bytes;
        bool taken;
    } cases[] = {
        {whole, true},
        {OlderConfigBytes(2), true},  // cut after the palette: read as far as it goes
        {otherFace, true},
        {OlderConfigBytes(1), false}, // cut before the palette
        {whole.substr(0, 123), false},
        {noNul, false},
        {heavy, false},
        {alpha, false},
        {std::string(4096, '\xA5'), false},
        {"", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(LooksLikeOlderConfig(cases[i].bytes), cases[i].taken) << i;
}

TEST(OlderConfig, FavoritesBecomeSitesKeepingThePort)
{
    EXPECT_EQ(OlderFavoriteLines("Name\thost\t23\r\n\r\nno tab\r\nA\tB\tc\t99\n"),
              (std::vector<std::string>{"sName\thost:23", "sA\tB\tc:99"}));
}

// 更新站点列表: what the user lacks comes from the shipped list, in its folder; what the user has
// (the same folder path and name) stays as the user left it; nothing is added twice.
TEST(ShippedSiteList, MergeAddsOnlyWhatIsMissing)
{
    vetra::SiteEntry mine, shipped;
    vetra::ParseTreeFile("dA\r\nsKept\tmine.example:2323\r\nsMine only\tx\r\n\r\nsTop\ttop\r\n", mine);
    vetra::ParseTreeFile("dA\r\nsKept\tshipped.example\r\nsNew in A\tnew.a\r\ndDeep\r\nsDeeper\td\r\n\r\n\r\n"
                         "dB\r\nsNew in B\tnew.b\r\nwPage\thttp://p/\r\n\r\nsTop\tother\r\n",
                         shipped);
    EXPECT_EQ(vetra::MergeShippedSiteList(mine, shipped), 4);
    EXPECT_EQ(vetra::SerializeTreeFile(mine),
              "dA\r\nsKept\tmine.example:2323\r\nsMine only\tx\r\nsNew in A\tnew.a\r\ndDeep\r\nsDeeper\td\r\n\r\n\r\n"
              "sTop\ttop\r\ndB\r\nsNew in B\tnew.b\r\nwPage\thttp://p/\r\n\r\n\r\n");
    const std::string once = vetra::SerializeTreeFile(mine);
    EXPECT_EQ(vetra::MergeShippedSiteList(mine, shipped), 0) << "a second update adds nothing";
    EXPECT_EQ(vetra::SerializeTreeFile(mine), once);
}
