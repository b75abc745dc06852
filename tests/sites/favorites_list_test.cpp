#include <gtest/gtest.h>

#include "platform/CommandIds.h"
#include "sites/FavoritesList.h"

using namespace vetra;

namespace {

const FavoritesCaptions kCaptions{"Add here\tCtrl+D", "Open all", "Organize", "Home page"};

// Every item in menu order, as "id:command:text" (separators as "id:-").
void Flatten(const std::vector<FavoritesItem> &menu, std::vector<std::string> &out)
{
    for (const FavoritesItem &i : menu) {
        out.push_back(i.kind == FavoritesItem::Separator ? std::to_string(i.id) + ":-"
                                                         : std::to_string(i.id) + ":" + std::to_string(i.command) + ":" + i.text);
        Flatten(i.children, out);
    }
}

} // namespace

TEST(FavoritesList, EmptyFileGivesTheFixedItemsAndSavesBack)
{
    FavoritesMenu m = BuildFavoritesMenu({""}, kCaptions, {});
    std::vector<std::string> flat;
    Flatten(m.top, flat);
    EXPECT_EQ(flat, (std::vector<std::string>{"500:-", "501:32786:aAdd here\tCtrl+D", "502:502:oOpen all",
                                              "503:503:eOrganize", "504:32848:hHome page"}));
    EXPECT_EQ(SerializeFavorites(m.items), "\r\n");
    // no file: nothing at all is the caller's case; no lines gives the fixed items without '-'
    EXPECT_EQ(BuildFavoritesMenu({}, kCaptions, {}).items.size(), 4u);
}

TEST(FavoritesList, FolderOfTwoSitesHasConsecutiveIds)
{
    const std::vector<std::string> lines{"dSchools", "sA\ta.example", "sB\tb.example:2323", "", ""};
    FavoritesMenu m = BuildFavoritesMenu(lines, kCaptions, {});
    EXPECT_EQ(m.items, (std::vector<std::string>{"dSchools", "sA\ta.example", "sB\tb.example:2323", "-", "aAdd here",
                                                 "oOpen all", "eOrganize", "", "-", "aAdd here\tCtrl+D", "oOpen all",
                                                 "eOrganize", "hHome page"}));
    ASSERT_EQ(m.top.size(), 6u);
    const FavoritesItem &folder = m.top[0];
    EXPECT_EQ(folder.id, 500);
    std::vector<std::string> sub;
    Flatten(folder.children, sub);
    EXPECT_EQ(sub, (std::vector<std::string>{"501:501:sA\ta.example", "502:502:sB\tb.example:2323", "503:-",
                                             "504:504:aAdd here", "505:505:oOpen all", "506:506:eOrganize"}));
    EXPECT_EQ(m.top[1].id, 508); // 507 is the folder's empty text
    // saving gives the tree file back
    EXPECT_EQ(SerializeFavorites(m.items), "dSchools\r\nsA\ta.example\r\nsB\tb.example:2323\r\n\r\n\r\n");

    // open all: the folder's direct entries; the folder path of an entry
    EXPECT_EQ(DirectEntries(m.items, 0), (std::vector<int>{1, 2}));
    FolderOfItem f = FolderOf(m.items, 2, "BBS", ';');
    EXPECT_EQ(f.path, "BBS;Schools;");
    EXPECT_EQ(f.folderIndex, 0);
    EXPECT_EQ(ClosingSeparator(m.items, 0), 3);
    EXPECT_EQ(FolderOf(m.items, 8, "BBS", ';').folderIndex, -1);
    EXPECT_EQ(ClosingSeparator(m.items, -1), 8);
}

TEST(FavoritesList, NestedFoldersAndEntriesAfterThem)
{
    const std::vector<std::string> lines{"dOuter", "dInner", "sX\tx", "", "sY\ty", "", "wW\thttp://w/", ""};
    FavoritesMenu m = BuildFavoritesMenu(lines, kCaptions, {});
    const int y = 8; // dOuter dInner sX - a o e "" sY
    ASSERT_EQ(m.items[y], "sY\ty");
    EXPECT_EQ(FolderOf(m.items, y, "R", ';').path, "R;Outer;");
    EXPECT_EQ(FolderOf(m.items, 2, "R", ';').path, "R;Outer;Inner;");
    EXPECT_EQ(DirectEntries(m.items, 0), (std::vector<int>{y}));
    EXPECT_EQ(DirectEntries(m.items, -1), (std::vector<int>{int(m.items.size()) - 6}));
    EXPECT_EQ(SerializeFavorites(m.items), "dOuter\r\ndInner\r\nsX\tx\r\n\r\nsY\ty\r\n\r\nwW\thttp://w/\r\n\r\n");
}

TEST(FavoritesList, IdsNeverLeaveTheirRange)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 700; ++i) lines.push_back(i % 50 == 0 ? "dF" + std::to_string(i) : "sS" + std::to_string(i) + "\th");
    FavoritesMenu m = BuildFavoritesMenu(lines, kCaptions, {});
    EXPECT_LE(kBbsFavoritesBase + int(m.items.size()) - 1, kBbsFavoritesLast);
    std::vector<std::string> flat;
    Flatten(m.top, flat);
    for (const std::string &f : flat) {
        int id = std::stoi(f);
        EXPECT_GE(id, kBbsFavoritesBase);
        EXPECT_LE(id, kBbsFavoritesLast);
    }
    EXPECT_EQ(m.items.back(), "hHome page");
    // what is kept still saves as a whole tree file
    std::string saved = SerializeFavorites(m.items);
    EXPECT_EQ(saved.substr(saved.size() - 4), "\r\n\r\n");
}

TEST(FavoritesList, ColumnsWrapAtTheScreenLimit)
{
    FavoritesLayout l;
    l.screenLimit = 50;
    l.itemHeight = 20;
    FavoritesMenu m = BuildFavoritesMenu({"sA\ta", "sB\tb", "sC\tc", ""}, kCaptions, l);
    EXPECT_FALSE(m.top[1].newColumn);
    EXPECT_TRUE(m.top[2].newColumn); // 40 + 20 > 50
    EXPECT_FALSE(m.top[3].newColumn); // a separator takes no height
    l.wrap = false;
    EXPECT_FALSE(BuildFavoritesMenu({"sA\ta", "sB\tb", "sC\tc", ""}, kCaptions, l).top[2].newColumn);
}

TEST(FavoritesList, SharedFolderSortsFoldersFirstAndUsesRunningIds)
{
    SharedFolder root;
    root.entries = {{"wAlpha\thttp://a/"}, {"dzeta", 0}};
    root.folders.resize(1);
    root.folders[0].entries = {{"wInner\thttp://i/"}};
    FavoritesLayout l{kWebFavoritesBase, kWebFavoritesLast};
    FavoritesMenu m = BuildSharedFavoritesMenu(root, kCaptions, l, true);
    EXPECT_EQ(m.items[0], "dzeta");
    EXPECT_EQ(m.top[0].children[0].text, "wInner\thttp://i/");
    std::vector<std::string> flat;
    Flatten(m.top, flat);
    EXPECT_EQ(flat.back(), std::to_string(kWebFavoritesBase + int(m.items.size()) - 1) + ":32848:hHome page");
    // the top-level add has its running id, not 32786
    auto add = std::find_if(m.top.begin(), m.top.end(), [](auto &i) { return i.text.rfind("aAdd", 0) == 0; });
    ASSERT_NE(add, m.top.end());
    EXPECT_EQ(add->command, add->id);
    EXPECT_EQ(BuildSharedFavoritesMenu(root, kCaptions, l, false).items[0], "wAlpha\thttp://a/");
    EXPECT_EQ(FolderOf(m.items, 1, "/fav", '/').path, "/fav/zeta/");
}

TEST(FavoritesList, LabelsCaptionsAndMnemonics)
{
    EXPECT_EQ(ItemLabel("sName\thost"), "Name");
    EXPECT_EQ(ItemLabel("dFolder"), "Folder");
    EXPECT_EQ(ItemLabel("aAdd\tCtrl+D"), "Add\tCtrl+D");
    struct Case {
        const char *text;
        char mnemonic;
    } cases[] = {{"sboard\th", 'B'}, {"aAdd &here", 'H'}, {"sx\ta&b", 'X'}, {"d", 0}};
    for (const Case &c : cases) EXPECT_EQ(MnemonicOf(c.text), c.mnemonic) << c.text;
    FavoritesMenu m = BuildFavoritesMenu({""}, kCaptions, {});
    FavoritesCaptions back = CaptionsFrom(m.items, {});
    EXPECT_EQ(back.add, kCaptions.add);
    EXPECT_EQ(back.home, kCaptions.home);
    EXPECT_EQ(CaptionsFrom({}, kCaptions).organize, "Organize");
}

TEST(FavoritesList, OlderFavoritesJoinTheEndOfTheTopLevel)
{
    const std::string dat = "Old\told.example\t23\r\n\r\nno tab here\r\n";
    FavoritesMenu m = BuildFavoritesMenu({"dF", "sA\ta", "", "sB\tb", ""}, kCaptions, {});
    EXPECT_EQ(WithOlderFavorites(m.items, dat), "dF\r\nsA\ta\r\n\r\nsB\tb\r\nsOld\told.example:23\r\n\r\n");
    // no BBSFavorites yet, or one without its closing line
    EXPECT_EQ(WithOlderFavorites({}, dat), "sOld\told.example:23\r\n\r\n");
    EXPECT_EQ(WithOlderFavorites(BuildFavoritesMenu({"sB\tb"}, kCaptions, {}).items, dat), "sB\tb\r\nsOld\told.example:23\r\n\r\n");
}
