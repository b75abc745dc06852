#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "core/CodePage.h"
#include "core/DataFile.h"
#include "formats/BookmarkFile.h"
#include "formats/SiteTree.h"
#include "sites/BrowserBookmarks.h"
#include "sites/FavoritesList.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path &p, const std::string &bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::string Read(const fs::path &p)
{
    std::string out;
    (void)ReadWholeFile(p.string(), 1 << 20, out);
    return out;
}
// Every file below `folder` with its bytes, in name order.
std::string Listing(const fs::path &folder)
{
    std::vector<std::string> lines;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        lines.push_back(fs::relative(it->path(), folder).string() + (it->is_directory() ? "/" : " = " + Read(it->path())));
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string &l : lines) out += l + "\n";
    return out;
}

constexpr const char *kExport = R"html(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<DL><p>
    <DT><A HREF="http://mine.example/elsewhere">Mine</A>
    <DT><H3>Tech</H3>
    <DL><p>
        <DT><A HREF="http://old.example/">Old</A>
        <DT><A HREF="https://new.example/">New</A>
        <DT><A HREF="javascript:void(0)">Tool</A>
    </DL><p>
    <DT><H3>水木</H3>
    <DL><p>
        <DT><A HREF="telnet://bbs.example">A/B 测试</A>
    </DL><p>
</DL><p>
)html";

} // namespace

TEST(BrowserBookmarks, ImportAddsWhatIsNewToWebFavoritesAndASecondImportAddsNothing)
{
    TempDir dir;
    const fs::path tree = dir.path() / "WebFavorites";
    Write(tree, "wMine\thttp://mine.example/\r\ndTech\r\nwOld\thttp://old.example/\r\n\r\n\r\n");
    Write(dir.path() / "bookmarks.html", kExport);
    const WebFavoritesPlace place{false, (dir.path() / "Favorites/").string(), tree.string()};

    BookmarkImportReport r = ImportBrowserBookmarks(dir.file("bookmarks.html"), place);
    EXPECT_EQ(r.outcome, BookmarkImportReport::Imported);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.present, 2); // Mine (whatever its address) and Tech;Old
    EXPECT_EQ(r.skipped, 1);
    const std::string merged = "wMine\thttp://mine.example/\r\n"
                               "dTech\r\nwOld\thttp://old.example/\r\nwNew\thttps://new.example/\r\n\r\n" +
                               Utf8ToGbk("d水木\r\nwA/B 测试\ttelnet://bbs.example\r\n\r\n") + "\r\n";
    EXPECT_EQ(Read(tree), merged);
    EXPECT_FALSE(fs::exists(dir.path() / "Favorites")); // the shortcuts are not the favorites here

    r = ImportBrowserBookmarks(dir.file("bookmarks.html"), place);
    EXPECT_EQ(r.outcome, BookmarkImportReport::Imported);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.present, 4);
    EXPECT_EQ(Read(tree), merged);
}

TEST(BrowserBookmarks, ImportWhileSharingWritesMissingShortcutsOnly)
{
    TempDir dir;
    const fs::path shared = dir.path() / "Favorites";
    fs::create_directories(shared / "Tech");
    Write(shared / "Tech" / "Old.url", "KEEP");
    Write(dir.path() / "bookmarks.html", kExport);
    const WebFavoritesPlace place{true, shared.string() + "/", (dir.path() / "WebFavorites").string()};

    const BookmarkImportReport r = ImportBrowserBookmarks(dir.file("bookmarks.html"), place);
    EXPECT_EQ(r.outcome, BookmarkImportReport::Imported);
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(Listing(shared), "Mine.url = [InternetShortcut]\r\nURL=http://mine.example/elsewhere\n"
                               "Tech/\n"
                               "Tech/New.url = [InternetShortcut]\r\nURL=https://new.example/\n"
                               "Tech/Old.url = KEEP\n"
                               "水木/\n"
                               "水木/A-B 测试.url = [InternetShortcut]\r\nURL=telnet://bbs.example\n");
    EXPECT_FALSE(fs::exists(dir.path() / "WebFavorites"));
}

TEST(BrowserBookmarks, FilesThatCannotBeTakenWholeChangeNothing)
{
    TempDir dir;
    const fs::path tree = dir.path() / "WebFavorites";
    const std::string mine = "wMine\thttp://mine.example/\r\n\r\n";
    std::string deep = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
    for (int i = 0; i < 40; ++i) deep += "<DT><H3>f</H3><DL>";
    Write(dir.path() / "deep.html", deep + "<DT><A HREF=\"http://h/\">p</A>");
    Write(dir.path() / "page.html", "<html><a href=\"http://h/\">p</a></html>");
    Write(dir.path() / "good.html", kExport);
    {
        std::ofstream big(dir.path() / "big.html", std::ios::binary);
        big << "<!DOCTYPE NETSCAPE-Bookmark-file-1>";
    }
    fs::resize_file(dir.path() / "big.html", kBookmarkFileLimit + 1);
    fs::create_directories(dir.path() / "folder.html");
    fs::create_directories(dir.path() / "list-is-a-folder");

    struct Case {
        const char *file;
        bool listIsAFolder;
        BookmarkImportReport::Outcome outcome;
    } cases[] = {
        {"deep.html", false, BookmarkImportReport::TooDeep},
        {"page.html", false, BookmarkImportReport::NotBookmarks},
        {"big.html", false, BookmarkImportReport::TooLarge},
        {"folder.html", false, BookmarkImportReport::Unreadable},
        {"missing.html", false, BookmarkImportReport::Unreadable},
        {"good.html", true, BookmarkImportReport::SaveFailed}, // the favorites cannot be read
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Write(tree, mine);
        const fs::path list = c.listIsAFolder ? dir.path() / "list-is-a-folder" : tree;
        for (bool sharing : {false, true}) {
            const WebFavoritesPlace place{sharing, (dir.path() / "Favorites/").string(), list.string()};
            const BookmarkImportReport r = ImportBrowserBookmarks(dir.file(c.file), place);
            if (sharing && c.outcome == BookmarkImportReport::SaveFailed) continue; // the list is not used then
            EXPECT_EQ(r.outcome, c.outcome);
            EXPECT_EQ(r.added, 0);
            EXPECT_EQ(Read(tree), mine);
            EXPECT_FALSE(fs::exists(dir.path() / "Favorites"));
            EXPECT_TRUE(fs::is_empty(dir.path() / "list-is-a-folder"));
        }
    }
}

TEST(BrowserBookmarks, ExportedFavoritesImportAsTheSameList)
{
    TempDir dir;
    const std::string lines = Utf8ToGbk("wNews\thttp://news.example/?a=1&b=2\r\nd技术 & <更多>\r\nwBoard\ttelnet://127.0.0.1:2323\r\n"
                                        "dEmpty\r\n\r\n\r\nwLast\tftp://ftp.example/\r\n\r\n");
    const FavoritesMenu menu = BuildFavoritesMenu(WholeLines(lines), {"add", "open", "organize", "home"},
                                                  {kWebFavoritesBase, kWebFavoritesLast});
    ASSERT_TRUE(ExportBrowserBookmarks(menu.items, dir.file("out.html")));
    const std::string html = Read(dir.path() / "out.html");
    EXPECT_EQ(html.rfind("<!DOCTYPE NETSCAPE-Bookmark-file-1>", 0), 0u);
    EXPECT_NE(html.find("技术 &amp; &lt;更多&gt;"), std::string::npos); // UTF-8, escaped

    const WebFavoritesPlace place{false, (dir.path() / "Favorites/").string(), dir.file("WebFavorites")};
    const BookmarkImportReport r = ImportBrowserBookmarks(dir.file("out.html"), place);
    EXPECT_EQ(r.outcome, BookmarkImportReport::Imported);
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(Read(dir.path() / "WebFavorites"), lines);
    // Exporting over an existing file replaces it whole.
    ASSERT_TRUE(ExportBrowserBookmarks(BuildFavoritesMenu({}, {"a", "o", "e", "h"}, {kWebFavoritesBase, kWebFavoritesLast}).items,
                                       dir.file("out.html")));
    EXPECT_EQ(Read(dir.path() / "out.html").find("news.example"), std::string::npos);
    EXPECT_FALSE(ExportBrowserBookmarks(menu.items, dir.file("no-such-folder/out.html")));
}
