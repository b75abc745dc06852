#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <set>
#include <vector>

#include "formats/MenuFile.h"
#include "platform/CommandIds.h"
#include "shell/commands/MenuBuilder.h"

using namespace vetra;

namespace {

MenuFile Shipped()
{
    MenuFile f;
    EXPECT_TRUE(ReadMenuFile(std::string(VETRA_SOURCE_DIR) + "/data/dist/Config/UI", f));
    return f;
}

void CollectCommands(const QMenu *menu, std::set<int> &out)
{
    for (QAction *a : menu->actions()) {
        if (a->menu()) CollectCommands(a->menu(), out);
        else if (!a->isSeparator()) out.insert(a->data().toInt());
    }
}

TEST(MenuBuilder, ShippedMenuBar)
{
    std::vector<uint16_t> triggered;
    BuiltMenus built = BuildMenus(Shipped(), {[&](uint16_t c) { triggered.push_back(c); }, {}});
    std::unique_ptr<QMenuBar> owner(built.bar);

    const QList<QAction *> top = built.bar->actions();
    ASSERT_GE(top.size(), 6);
    EXPECT_EQ(top[0]->text(), QString::fromUtf8("文件 (&F)"));
    // The positions the frame relies on, as the bar holds them.
    QMenu *web = built.submenu(0, 0);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->actions().value(0)->data().toInt(), kCmdNewBlankWebPage);
    QMenu *dbcs = built.submenu(2, 8);
    ASSERT_NE(dbcs, nullptr);
    std::vector<int> dbcsCommands;
    for (QAction *a : dbcs->actions()) dbcsCommands.push_back(a->data().toInt());
    EXPECT_EQ(dbcsCommands,
              (std::vector<int>{kCmdDbcsArrows, kCmdDbcsMouse, kCmdDbcsBackspace, kCmdDbcsDelete}));
    ASSERT_NE(built.editorMenu, nullptr);
    EXPECT_EQ(built.editorMenu, top[kEditorMenuPosition]->menu());

    // Hidden entries are not in the bar, but their hot keys are in the table.
    std::set<int> shown;
    for (QAction *t : top) CollectCommands(t->menu(), shown);
    EXPECT_FALSE(shown.count(kCmdPageUp));
    EXPECT_EQ(built.action(kCmdPageUp), nullptr);
    bool pageUpKey = false;
    for (const Accelerator &a : built.accelerators)
        pageUpKey =
            pageUpKey || (a.command == kCmdPageUp && a.key == QKeySequence(Qt::SHIFT | Qt::Key_PageUp));
    EXPECT_TRUE(pageUpKey);

    // Items carry their numbers and show the first hot key after the tab.
    QAction *newConn = built.action(kCmdNewConnection);
    ASSERT_NE(newConn, nullptr);
    EXPECT_EQ(newConn->text(), QString::fromUtf8("新建连线 (&N)\tCtrl+Shift+N"));
    newConn->trigger();
    EXPECT_EQ(triggered, std::vector<uint16_t>{kCmdNewConnection});
}

TEST(MenuBuilder, StateIsAskedBeforeAMenuShows)
{
    MenuFile f;
    f.root.children = {{kMenuShown | kMenuSubmenu, 0, 0, "M", {
        {kMenuShown, 10, 0, "Ten", {}}, {}, {kMenuShown, 20, 0, "Twenty", {}}}}};
    std::vector<uint16_t> asked;
    BuiltMenus built = BuildMenus(f, {{}, [&](uint16_t c) {
        asked.push_back(c);
        CommandState s;
        s.enabled = c == 10;
        s.checkable = c == 20;
        s.checked = true;
        return s;
    }});
    std::unique_ptr<QMenuBar> owner(built.bar);
    QMenu *menu = built.bar->actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(built.action(20)->isEnabled());
    emit menu->aboutToShow();
    EXPECT_EQ(asked, (std::vector<uint16_t>{10, 20}));
    EXPECT_TRUE(built.action(10)->isEnabled());
    EXPECT_FALSE(built.action(20)->isEnabled());
    EXPECT_TRUE(built.action(20)->isChecked());
}

TEST(MenuBuilder, EmptyFileGivesAnEmptyBar)
{
    BuiltMenus built = BuildMenus(MenuFile{}, {});
    std::unique_ptr<QMenuBar> owner(built.bar);
    EXPECT_TRUE(built.bar->actions().isEmpty());
    EXPECT_EQ(built.editorMenu, nullptr);
    EXPECT_EQ(built.submenu(2, 8), nullptr);
}

} // namespace
