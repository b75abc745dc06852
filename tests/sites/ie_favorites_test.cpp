#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "core/DataFile.h"
#include "formats/UrlFile.h"
#include "sites/FavoritesList.h"
#include "sites/FavoritesMenus.h"
#include "sites/IeFavorites.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path &p, const std::string &bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}
std::string Read(const fs::path &p)
{
    std::string out;
    (void)ReadWholeFile(p.string(), 1 << 20, out); // missing reads as empty, which the checks see
    return out;
}

} // namespace

TEST(IeFavorites, ImportWritesTheFolderAsATreeFile)
{
    TempDir dir;
    Write(dir.path() / "News.url", "[InternetShortcut]\r\nURL=http://news/\r\n");
    Write(dir.path() / "Empty.url", "[InternetShortcut]\r\nURL=\r\n"); // no value: left out
    Write(dir.path() / "notes.txt", "just text");                        // not a shortcut: left out
    fs::create_directories(dir.path() / "Tech");
    // listing order is the file system's; one of each kind keeps the expected bytes fixed
    std::string bytes = ImportFavoritesFolder(dir.path().string());
    EXPECT_NE(bytes.find("wNews\thttp://news/\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("dTech\r\n\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Empty"), std::string::npos);
    EXPECT_EQ(bytes.find("notes"), std::string::npos);
    EXPECT_EQ(bytes.size(), std::string("wNews\thttp://news/\r\ndTech\r\n\r\n\r\n").size());
    EXPECT_EQ(ImportFavoritesFolder((dir.path() / "missing").string()), "\r\n");
}

TEST(IeFavorites, ImportSkipsScriptAndFileAddressesAndCountsThem)
{
    TempDir dir;
    Write(dir.path() / "Board.url", "[InternetShortcut]\r\nURL=telnet://bbs.example\r\n");
    Write(dir.path() / "Script.url", "[InternetShortcut]\r\nURL=javascript:alert(document.cookie)\r\n");
    fs::create_directories(dir.path() / "Deep");
    Write(dir.path() / "Deep" / "Local.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
    Write(dir.path() / "Deep" / "Page.url", "[InternetShortcut]\r\nURL=https://page.example/\r\n");
    int skipped = -1;
    const std::string bytes = ImportFavoritesFolder(dir.path().string(), &skipped);
    EXPECT_EQ(skipped, 2);
    EXPECT_NE(bytes.find("wBoard\ttelnet://bbs.example\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("wPage\thttps://page.example/\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("javascript"), std::string::npos);
    EXPECT_EQ(bytes.find("file:"), std::string::npos);

    // the shared folder, read straight into the menu, leaves the same addresses out
    SharedFolder f = ReadSharedFolder(dir.path().string());
    ASSERT_EQ(f.folders.size(), 1u);
    std::string all;
    for (const SharedFolder *folder : {&f, &f.folders[0]})
        for (const auto &e : folder->entries) all += e.text + "\n";
    EXPECT_NE(all.find("https://page.example/"), std::string::npos);
    EXPECT_EQ(all.find("javascript"), std::string::npos);
    EXPECT_EQ(all.find("file:"), std::string::npos);
}

TEST(IeFavorites, ExportNeverOverwritesAndSkipsUnusableNames)
{
    TempDir dir;
    const FavoritesCaptions c{"a", "o", "e", "h"};
    FavoritesMenu m = BuildFavoritesMenu({"dTech", "wIn\thttp://in/", "", "wA/B\thttp://bad/", "wNews\thttp://news/", ""}, c,
                                         {kWebFavoritesBase, kWebFavoritesLast});
    const fs::path out = dir.path() / "Favorites";
    EXPECT_EQ(ExportFavorites(m.items, out.string()), 2);
    EXPECT_EQ(Read(out / "News.url"), "[InternetShortcut]\r\nURL=http://news/");
    EXPECT_EQ(Read(out / "Tech" / "In.url"), "[InternetShortcut]\r\nURL=http://in/");
    EXPECT_FALSE(fs::exists(out / "A"));
    Write(out / "News.url", "mine");
    EXPECT_EQ(ExportFavorites(m.items, out.string()), 0); // twice: no duplicates, nothing changed
    EXPECT_EQ(Read(out / "News.url"), "mine");
}

TEST(HomePage, LineAddedOnceToAFlatList)
{
    CurrentTabFacts web{CurrentTabFacts::Web, "Title", "http://x/", "23"};
    CurrentTabFacts bbs{CurrentTabFacts::Bbs, "Board", "telnet://bbs.example", "2323"};
    EXPECT_EQ(HomePageLine(web), "wTitle\thttp://x/");
    EXPECT_EQ(HomePageLine(bbs), "sBoard\tbbs.example:2323");
    EXPECT_EQ(HomePageLine({CurrentTabFacts::Editor, "e", "", "23"}), "");
    std::optional<std::string> once = HomePageWithLine("sA\ta\r\n\r\n", HomePageLine(web));
    ASSERT_TRUE(once);
    EXPECT_EQ(*once, "sA\ta\r\nwTitle\thttp://x/\r\n");
    EXPECT_FALSE(HomePageWithLine(*once, HomePageLine(web))); // twice: written once
}

TEST(SharedFolder, ReadsFoldersAndShortcutsSkippingHidden)
{
    TempDir dir;
    Write(dir.path() / "Alpha.url", "[InternetShortcut]\r\nURL=http://a/\r\n");
    Write(dir.path() / ".hidden.url", "[InternetShortcut]\r\nURL=http://h/\r\n");
    fs::create_directories(dir.path() / "zeta");
    SharedFolder f = ReadSharedFolder(dir.path().string());
    ASSERT_EQ(f.entries.size(), 2u);
    FavoritesMenu m = BuildSharedFavoritesMenu(f, {"a", "o", "e", "h"}, {kWebFavoritesBase, kWebFavoritesLast}, true);
    EXPECT_EQ(m.items[0], "dzeta"); // folders first when sorted
    EXPECT_EQ(ShortcutFileName("a/b:c") + ".url", "a-b-c.url");
}
