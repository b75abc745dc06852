// The favorites menus in a real menu bar: placed at positions 3 and 4 with the menu file's
// captions, their items dispatching the commands that open entries, and the adds writing the files.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QScreen>
#include <filesystem>

#include "TempDir.h"
#include "core/CodePage.h"
#include "core/DataFile.h"
#include "formats/SiteTree.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "sites/FavoritesMenus.h"

using namespace vetra;

namespace {

class FavoritesMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *title : {"文件", "编辑", "查看", "BBS收藏夹 (&B)", "网页收藏夹 (&W)", "连线记录"}) {
            QMenu *m = bar.addMenu(QString::fromUtf8(title));
            for (const char *item : {"将当前连线加到这里 (&A)\tCtrl+D", "打开全部 (&O)", "整理收藏夹 (&E)", "加到主页 (&H)"})
                m->addAction(QString::fromUtf8(item));
        }
        data = dir.path().string() + "/";
        config.shareIeFavorites = false;
        write("BBSFavorites", "dSchools\r\nsA\ta.example\r\nsB\tb.example:2323\r\n\r\n\r\n");
        write("WebFavorites", "wPage\thttp://p/\r\n\r\n");
        FavoritesHost h;
        h.config = &config;
        h.dataDir = data;
        h.sharedFolder = data + "Favorites/";
        h.menuBar = [this] { return &bar; };
        h.dispatch = [this](uint16_t command) {
            dispatched.push_back(command);
            if (IsFavoritesCommand(command)) menus->onFavoritesCommand(command);
        };
        h.openEntry = [this](const std::string &line, const std::string &prefix) { opened.push_back({line, prefix}); };
        h.organize = [this](const std::string &selection) { organized.push_back(selection); };
        h.currentTab = [this] { return current; };
        h.askWebPage = [](const WebPageFields &f) { return std::optional<WebPageFields>(f); };
        h.offerImport = [this] { ++offers; };
        menus = std::make_unique<FavoritesMenus>(std::move(h));
        menus->rebuildAll();
    }
    void write(const char *name, const std::string &bytes) { ASSERT_TRUE(WriteWholeFile(data + name, bytes)); }
    std::string read(const char *name)
    {
        std::string out;
        (void)ReadWholeFile(data + name, kTreeFileLimit, out); // missing reads as empty, which the checks see
        return out;
    }
    QMenu *top(int position) { return bar.actions()[position]->menu(); }

    TempDir dir;
    std::string data;
    AppConfig config;
    QMenuBar bar;
    std::unique_ptr<FavoritesMenus> menus;
    std::vector<uint16_t> dispatched;
    std::vector<std::pair<std::string, std::string>> opened;
    std::vector<std::string> organized;
    CurrentTabFacts current;
    int offers = 0;
};

} // namespace

TEST_F(FavoritesMenusTest, PlacedWithTheirCaptionsAndItems)
{
    QMenu *bbs = top(FavoritesMenus::kBbsPosition);
    ASSERT_EQ(bbs, menus->bbsMenu());
    EXPECT_EQ(bbs->title(), QString::fromUtf8("BBS收藏夹 (&B)"));
    QList<QAction *> items = bbs->actions();
    ASSERT_EQ(items.size(), 6); // Schools, separator, add, open all, organize, home
    ASSERT_TRUE(items[0]->menu());
    EXPECT_EQ(items[0]->data().toInt(), kCmdBbsFavoritesFirst);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QString::fromUtf8("将当前连线加到这里 (&A)\tCtrl+D")); // whole at the top
    QList<QAction *> sub = items[0]->menu()->actions();
    ASSERT_EQ(sub.size(), 6); // A, B, separator, add, open all, organize
    EXPECT_EQ(sub[0]->text(), "&A");
    EXPECT_EQ(sub[3]->text(), QString::fromUtf8("将当前连线加到这里 (&A)")); // no hot key text inside folders
    EXPECT_EQ(top(FavoritesMenus::kWebPosition)->actions()[0]->text(), "&Page");
    EXPECT_EQ(offers, 0);

    // a rebuild keeps the captions, now from the list
    menus->rebuildBbsFavorites();
    EXPECT_EQ(top(FavoritesMenus::kBbsPosition)->actions()[2]->text(), QString::fromUtf8("将当前连线加到这里 (&A)\tCtrl+D"));
}

TEST_F(FavoritesMenusTest, ItemsOpenWithTheSettingsPrefixOfTheirFolder)
{
    QList<QAction *> sub = top(FavoritesMenus::kBbsPosition)->actions()[0]->menu()->actions();
    sub[1]->trigger(); // B
    const std::string prefix = data + GbkToUtf8(std::string(kBbsFavoritesRoot) + ";Schools;");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(std::string("sB\tb.example:2323"), prefix));
    sub[4]->trigger(); // open all: both, in order
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1].first, "sA\ta.example");
    EXPECT_EQ(opened[2].first, "sB\tb.example:2323");
    sub[5]->trigger(); // organize: the site list on the folder
    EXPECT_EQ(organized, (std::vector<std::string>{std::string(kBbsFavoritesRoot) + ";Schools"}));
}

TEST_F(FavoritesMenusTest, AddingTheCurrentTabWritesTheFiles)
{
    menus->addCurrentToFavorites(); // no tab: nothing
    EXPECT_EQ(read("BBSFavorites"), "dSchools\r\nsA\ta.example\r\nsB\tb.example:2323\r\n\r\n\r\n");
    current = {CurrentTabFacts::Bbs, "Board", "telnet://bbs.example", "2323"};
    top(FavoritesMenus::kBbsPosition)->actions()[0]->menu()->actions()[3]->trigger(); // add here, in Schools
    EXPECT_EQ(read("BBSFavorites"), "dSchools\r\nsA\ta.example\r\nsB\tb.example:2323\r\nsBoard\tbbs.example:2323\r\n\r\n\r\n");
    menus->addCurrentToFavorites(); // 32786: the top level
    EXPECT_EQ(read("BBSFavorites"),
              "dSchools\r\nsA\ta.example\r\nsB\tb.example:2323\r\nsBoard\tbbs.example:2323\r\n\r\nsBoard\tbbs.example:2323\r\n\r\n");
    EXPECT_EQ(top(FavoritesMenus::kBbsPosition)->actions().size(), 7); // rebuilt

    current = {CurrentTabFacts::Web, "Title", "http://t/", "23"};
    menus->addCurrentToFavorites();
    EXPECT_EQ(read("WebFavorites"), "wPage\thttp://p/\r\nwTitle\thttp://t/\r\n\r\n");
    menus->addCurrentToHomePage();
    menus->addCurrentToHomePage();
    EXPECT_EQ(read("Homepage"), "wTitle\thttp://t/\r\n");
    current = {CurrentTabFacts::Editor, "e", "", "23"};
    menus->addCurrentToFavorites();
    menus->addCurrentToHomePage();
    EXPECT_EQ(read("Homepage"), "wTitle\thttp://t/\r\n");
}

TEST_F(FavoritesMenusTest, MissingWebFavoritesOffersTheImport)
{
    std::filesystem::remove(data + "WebFavorites");
    menus->rebuildWebFavorites();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(top(FavoritesMenus::kWebPosition)->actions().size(), 5); // no file: the fixed items
    config.shareIeFavorites = true; // sharing: the folder, never the offer
    std::filesystem::create_directories(data + "Favorites/Tech");
    menus->rebuildWebFavorites();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(top(FavoritesMenus::kWebPosition)->actions()[0]->menu()->title(), "&Tech");
}

// A first start has neither list: each menu still offers to add the current tab, and the add writes
// the file. A list that is there but cannot be read gets no items, so no add can write over it.
TEST_F(FavoritesMenusTest, MissingListsOfferTheirFixedItemsAndUnreadableOnesNothing)
{
    struct Case {
        const char *file;
        int position;
        CurrentTabFacts tab;
        std::string written;
    };
    const Case cases[] = {
        {"BBSFavorites", FavoritesMenus::kBbsPosition, {CurrentTabFacts::Bbs, "Board", "telnet://bbs.example", "23"},
         "sBoard\tbbs.example\r\n\r\n"},
        {"WebFavorites", FavoritesMenus::kWebPosition, {CurrentTabFacts::Web, "Title", "http://t/", "23"},
         "wTitle\thttp://t/\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove(data + c.file);
        menus->rebuildAll();
        QList<QAction *> items = top(c.position)->actions();
        ASSERT_EQ(items.size(), 5); // separator, add, open all, organize, home
        EXPECT_TRUE(items[0]->isSeparator());
        EXPECT_EQ(items[1]->text(), QString::fromUtf8("将当前连线加到这里 (&A)\tCtrl+D")); // the menu file's captions
        current = c.tab;
        menus->addCurrentToFavorites();
        EXPECT_EQ(read(c.file), c.written);

        std::filesystem::remove(data + c.file);
        std::filesystem::create_directories(data + c.file); // there, but not a file that can be read
        menus->rebuildAll();
        EXPECT_TRUE(top(c.position)->actions().isEmpty());
        menus->addCurrentToFavorites();
        EXPECT_TRUE(std::filesystem::is_directory(data + c.file));
        std::filesystem::remove(data + c.file);
    }
}

// A list taller than the screen: with wrapping, each column holds as many items as fit in the
// screen height minus 64 and the shown menu starts its columns exactly there (in a sub-folder too);
// without, one scrolling column.
TEST_F(FavoritesMenusTest, TallMenusWrapAtTheScreenLimitOrScroll)
{
    std::string file = "dDeep\r\n";
    for (int i = 0; i < 70; ++i) file += "sInner " + std::to_string(i) + "\t127.0.0.1\r\n";
    file += "\r\n";
    for (int i = 0; i < 70; ++i) file += "sSite " + std::to_string(i) + "\t127.0.0.1\r\n";
    write("BBSFavorites", file + "\r\n");
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrap" : "no wrap");
        config.wrapFavoritesMenu = wrap;
        menus->rebuildBbsFavorites();
        QMenu *bbs = menus->bbsMenu();
        const int itemHeight = bbs->actionGeometry(bbs->actions()[0]).height();
        const int perColumn = (bbs->screen()->geometry().height() - 64) / itemHeight;
        for (QMenu *menu : {bbs, bbs->actions()[0]->menu()}) {
            std::vector<int> columnSizes; // items per column as shown, separators and fillers left out
            int x = -1;
            for (QAction *a : menu->actions()) {
                if (a->isSeparator() || !a->data().isValid()) continue;
                const int ax = menu->actionGeometry(a).x();
                if (ax != x) columnSizes.push_back(0);
                x = ax;
                ++columnSizes.back();
            }
            if (!wrap) {
                EXPECT_EQ(columnSizes.size(), 1u);
                continue;
            }
            ASSERT_GE(columnSizes.size(), 3u);
            for (std::size_t c = 0; c + 1 < columnSizes.size(); ++c) EXPECT_EQ(columnSizes[c], perColumn) << c;
            EXPECT_LE(columnSizes.back(), perColumn);
        }
    }
}

// Typed letters: several items with the letter select the first after the highlighted one, round
// to the top; a single one runs at once.
TEST_F(FavoritesMenusTest, TypedLetterSelectsTheNextMatchOrRunsTheOnlyOne)
{
    write("BBSFavorites", "sSchool\ta.example\r\nsTop\tt.example\r\nsSea\tb.example\r\nwTide\thttp://t/\r\n\r\n");
    menus->rebuildBbsFavorites();
    QMenu *bbs = menus->bbsMenu();
    bbs->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bbs));
    const QList<QAction *> items = bbs->actions();
    struct Case {
        int highlighted; // -1: none
        Qt::Key key;
        int selected;
    } cases[] = {
        {-1, Qt::Key_S, 0}, // School and Sea: the first
        {0, Qt::Key_S, 2},  // after School: Sea
        {2, Qt::Key_S, 0},  // after Sea, round to the top: School
        {1, Qt::Key_S, 2},  // after Top, which has no S itself: Sea, not the first from the top
        {0, Qt::Key_T, 1},  // Top and Tide: Top
    };
    for (const Case &c : cases) {
        bbs->setActiveAction(c.highlighted < 0 ? nullptr : items[c.highlighted]);
        QTest::keyClick(bbs, c.key);
        EXPECT_EQ(bbs->activeAction(), items[c.selected]) << c.highlighted << " " << QTest::toString(c.key);
    }
    EXPECT_TRUE(opened.empty()); // selecting runs nothing
    QTest::keyClick(bbs, Qt::Key_A); // only the add item has A: it runs (no tab, so nothing is added)
    EXPECT_EQ(dispatched, (std::vector<uint16_t>{kCmdAddToFavorites}));
    bbs->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bbs));
    QTest::keyClick(bbs, Qt::Key_O); // open all (O) is the only O
    EXPECT_EQ(opened.size(), 4u);
}
