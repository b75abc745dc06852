// The enabled and checked state of commands, and the route of a command: view first, then frame.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

#include "platform/CommandIds.h"
#include "shell/commands/AcceleratorKeys.h"
#include "shell/commands/CommandState.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "TempDir.h"
#include "core/AppPaths.h"
#include "formats/MenuFile.h"
#include "support/FakeTab.h"

using namespace vetra;

namespace {

// What the terminal view tells the rules (the selection; a web page's copy and paste; the colour
// bar's blink); it carries out no command itself, so every command goes to the frame.
struct StateView : CommandTarget {
    bool selection = false, webCanCopy = false, blink = false;
    bool canHandle(uint16_t) const override { return false; }
    bool handleCommand(uint16_t) override { return false; }
    void fillContext(CommandContext &c) const override
    {
        c.selection = selection;
        c.webCanCopy = webCanCopy;
        c.blink = blink;
    }
};

struct EditorTab : FakeTab {
    EditorTab() : FakeTab(kStateLocal, "editor") {}
    bool editorInsertMode() const override { return insert; }
    bool insert = false;
};

// The rules as the user meets them: the menu item and button of a command in a frame showing a
// tab of some state. Commands whose handlers live in other parts get an empty one, so that what
// is seen is the rule and not the missing handler.
class CommandRules : public ::testing::Test {
protected:
    CommandRules()
    {
        config.confirmCloseConnected = false;
        frame.commands().setViewTarget(&view);
    }
    ~CommandRules() override { frame.commands().setViewTarget(nullptr); }

    void Show(uint8_t state)
    {
        while (frame.tabCount() > 0) frame.closeTab(0);
        if (state) Show(*new FakeTab(state, "tab"));
    }
    void Show(TabObject &tab)
    {
        while (frame.tabCount() > 0) frame.closeTab(0);
        frame.addTab(tab);
        frame.switchToTab(0);
    }
    QAction *Item(uint16_t command)
    {
        if (!frame.commands().hasHandler(command)) frame.commands().addHandler(command, [] {});
        QAction *a = frame.commands().action(command);
        frame.commands().refresh();
        return a;
    }

    AppConfig config;
    MainFrame frame{config, {}};
    StateView view;
};

TEST_F(CommandRules, ItemsAreEnabledByTheCurrentTab)
{
    struct Case {
        uint16_t command;
        uint8_t tabState; // 0: no tab
        bool selection, webCanCopy;
        bool enabled;
    };
    const Case cases[] = {
        // With no tab open.
        {kCmdCopy, 0, false, false, false}, {kCmdPaste, 0, false, false, false},
        {kCmdSelectScreen, 0, false, false, false}, {kCmdCloseTab, 0, false, false, false},
        {kCmdAddToFavorites, 0, false, false, false}, {kCmdPreviousTab, 0, false, false, true},
        {kCmdNextTab, 0, false, false, true}, {kCmdFind, 0, false, false, false},
        // Stop / disconnect: connected or web.
        {kCmdStopOrDisconnect, kStateConnected, false, false, true},
        {kCmdStopOrDisconnect, kStateWebPage, false, false, true},
        {kCmdStopOrDisconnect, kStateConnecting, false, false, false},
        {kCmdStopOrDisconnect, kStateLocal, false, false, false},
        // Reconnect / reload: connected, closed, editor or web.
        {kCmdReconnectOrReload, kStateClosed, false, false, true},
        {kCmdReconnectOrReload, kStateLocal, false, false, true},
        {kCmdReconnectOrReload, kStateConnecting, false, false, false},
        {kCmdReconnectOrReload, kStateResolving, false, false, false},
        // Copy needs a selection, or a page that allows it.
        {kCmdCopy, kStateConnected, false, false, false}, {kCmdCopy, kStateConnected, true, false, true},
        {kCmdCopyWithColours, kStateConnected, true, false, true},
        {kCmdCopyAndPaste, kStateConnected, true, false, true}, {kCmdCopy, kStateWebPage, false, false, false},
        {kCmdCopy, kStateWebPage, false, true, true}, {kCmdOpenSelection, kStateConnected, true, false, true},
        {kCmdOpenSelectionFtp, kStateConnected, false, false, false},
        // Paste: a conn that is up, or a web page allowing it.
        {kCmdPaste, kStateConnected, false, false, true}, {kCmdPaste, kStateLocal, false, false, true},
        {kCmdPaste, kStateClosed, false, false, false}, {kCmdPaste, kStateWebPage, false, false, false},
        {kCmdSendTextFile, kStateLocal, false, false, true},
        {kCmdSendTextFile, kStateConnecting, false, false, false},
        // Kinds of tab.
        {kCmdAddToFavorites, kStateLocal, false, false, false},
        {kCmdAddToFavorites, kStateWebPage, false, false, true},
        {kCmdConnectionOptions, kStateLocal, false, false, false},
        {kCmdConnectionOptions, kStateClosed, false, false, true},
        {kCmdSelectScreen, kStateWebPage, false, false, false}, {kCmdSelectAll, kStateClosed, false, false, true},
        {kCmdViewSource, kStateWebPage, false, false, true}, {kCmdViewSource, kStateConnected, false, false, false},
        {kCmdOpenWebPage, 0, false, false, true}, {kCmdWebPageSetup, kStateConnected, false, false, false},
        {kCmdOpenInSystemBrowser, kStateWebPage, false, false, true},
        {kCmdColourBarSend, kStateConnected, false, false, true},
        {kCmdColourBarMenu, kStateLocal, false, false, false},
    };
    for (const Case &c : cases) {
        Show(c.tabState);
        view.selection = c.selection;
        view.webCanCopy = c.webCanCopy;
        EXPECT_EQ(Item(c.command)->isEnabled(), c.enabled) << c.command << " in state " << int(c.tabState);
    }
}

// 复制 (包含ANSI彩色) is there for the selection the automatic copy let go of; plain copy is not.
TEST(CommandRulesKept, ColouredCopyTakesAKeptSelection)
{
    const struct {
        uint16_t command;
        uint8_t tabState;
        bool selection, kept, enabled;
    } cases[] = {
        {kCmdCopyWithColours, kStateConnected, false, true, true},
        {kCmdCopyWithColours, kStateConnected, false, false, false},
        {kCmdCopyWithColours, kStateConnected, true, false, true},
        {kCmdCopy, kStateConnected, false, true, false},
        {kCmdCopyWithColours, kStateWebPage, false, true, false},
    };
    for (const auto &c : cases) {
        CommandContext context;
        context.tabState = c.tabState;
        context.selection = c.selection;
        context.keptSelection = c.kept;
        EXPECT_EQ(StateOf(c.command, context).enabled, c.enabled) << c.command << " kept " << c.kept;
    }
}

// Each check mark shows the setting its command switches, and switching it (the item itself, or
// the part that owns the setting) moves the mark.
TEST_F(CommandRules, CheckMarksFollowWhatTheySwitch)
{
    const uint16_t switchedByTheirItem[] = {
        kCmdToolbar,     kCmdStatusBar,   kCmdTabStrip,          kCmdAddressBar,
        kCmdCloseButtonBar, kCmdWebToolbar, kCmdTabsAtBottom,   kCmdBlockPopups,
        kCmdNewPageFromAddressBar, kCmdReopenLastConnections, kCmdAutoSwitchToMessageTab,
    };
    for (uint16_t command : switchedByTheirItem) {
        QAction *item = Item(command);
        ASSERT_TRUE(item->isCheckable()) << command;
        const bool before = item->isChecked();
        item->trigger();
        EXPECT_NE(item->isChecked(), before) << command;
        item->trigger();
        EXPECT_EQ(item->isChecked(), before) << command;
    }

    EditorTab *editor = new EditorTab;
    Show(*editor); // the colour bar switch is usable in an editor tab
    QAction *ansiBar = Item(kCmdAnsiColourBar);
    const bool ansiBefore = ansiBar->isChecked();
    ansiBar->trigger();
    EXPECT_NE(ansiBar->isChecked(), ansiBefore);

    struct Owned {
        uint16_t command;
        std::function<void(bool)> set;
    } ownedElsewhere[] = {
        {kCmdSmoothDrawing, [&](bool on) { config.smoothDrawing = on; }},
        {kCmdDbcsArrows, [&](bool on) { config.defaultSite.dbcsArrows = on; }},
        {kCmdDbcsMouse, [&](bool on) { config.defaultSite.dbcsMouse = on; }},
        {kCmdDbcsBackspace, [&](bool on) { config.defaultSite.dbcsBackspace = on; }},
        {kCmdDbcsDelete, [&](bool on) { config.defaultSite.dbcsDelete = on; }},
        {kCmdInsertMode, [&](bool on) { editor->insert = on; }},
        {kCmdColourBarBlink, [&](bool on) { view.blink = on; }},
    };
    for (const Owned &o : ownedElsewhere) {
        o.set(false);
        EXPECT_FALSE(Item(o.command)->isChecked()) << o.command;
        o.set(true);
        EXPECT_TRUE(Item(o.command)->isChecked()) << o.command;
        EXPECT_TRUE(Item(o.command)->isCheckable()) << o.command;
    }
    EXPECT_FALSE(Item(kCmdCloseTab)->isCheckable());
}

TEST_F(CommandRules, ColourBarSwitchOnlyWhereTheBarCanShow)
{
    auto *bar = frame.findChild<QToolBar *>("AnsiBar");
    ASSERT_NE(bar, nullptr);
    struct {
        uint8_t tabState;
        bool filled;
        bool enabled;
    } cases[] = {
        {0, false, false}, {kStateConnected, false, false}, {kStateLocal, false, true},
        {kStateConnected, true, true}, {0, true, true},
    };
    for (const auto &c : cases) {
        Show(c.tabState);
        bar->clear();
        if (c.filled) bar->addAction("colour");
        EXPECT_EQ(Item(kCmdAnsiColourBar)->isEnabled(), c.enabled) << int(c.tabState) << " " << c.filled;
    }
}

// A view that claims a few commands and records what reached it.
struct RecordingView : CommandTarget {
    std::vector<uint16_t> seen;
    bool canHandle(uint16_t c) const override { return c == kCmdCopy || c == kCmdCloseTab; }
    bool handleCommand(uint16_t c) override
    {
        seen.push_back(c);
        return c == kCmdCopy; // kCmdCloseTab passes on to the frame
    }
};

TEST(Commands, ViewFirstThenFrame)
{
    AppConfig config;
    config.confirmCloseConnected = false;
    MainFrame frame(config, {});
    RecordingView view;
    frame.commands().setViewTarget(&view);
    frame.addTab(*new FakeTab(kStateConnected, "a", "telnet://a"));
    frame.switchToTab(0);
    EXPECT_TRUE(frame.commands().dispatch(kCmdCopy));
    EXPECT_TRUE(frame.commands().dispatch(kCmdCloseTab));
    EXPECT_EQ(view.seen, (std::vector<uint16_t>{kCmdCopy, kCmdCloseTab}));
    EXPECT_EQ(frame.tabs().count(), 0) << "the frame closed the tab after the view passed";
    frame.commands().setViewTarget(nullptr);
}

TEST(Commands, WithoutAHandlerACommandStaysDisabled)
{
    AppConfig config;
    MainFrame frame(config, {});
    frame.addTab(*new FakeTab(kStateConnected, "a", "telnet://a"));
    frame.switchToTab(0);
    EXPECT_FALSE(frame.commands().hasHandler(kCmdFont)); // the font dialog is not the frame's
    EXPECT_FALSE(frame.commands().state(kCmdFont).enabled);
    EXPECT_FALSE(frame.commands().dispatch(kCmdFont));
    EXPECT_TRUE(frame.commands().state(kCmdCloseTab).enabled);
    QAction *close = frame.commands().action(kCmdCloseTab);
    frame.closeTab(0);
    EXPECT_FALSE(close->isEnabled()) << "buttons follow the tab state";
}

TEST(Commands, ARangeHandlerRunsEachCommandOfItsRangeOnly)
{
    AppConfig config;
    MainFrame frame(config, {});
    std::vector<uint16_t> ran;
    frame.commands().addRangeHandler(kCmdFavoritesFirst, kCmdFavoritesLast, [&](uint16_t id) { ran.push_back(id); });
    const uint16_t outside = kCmdFavoritesLast + 1;
    const bool outsideHandled = frame.commands().hasHandler(outside);
    for (uint16_t id : {kCmdFavoritesFirst, uint16_t(kCmdFavoritesFirst + 7), kCmdFavoritesLast}) {
        EXPECT_TRUE(frame.commands().hasHandler(id)) << id;
        EXPECT_TRUE(frame.commands().dispatch(id)) << id;
    }
    EXPECT_EQ(ran, (std::vector<uint16_t>{kCmdFavoritesFirst, uint16_t(kCmdFavoritesFirst + 7), kCmdFavoritesLast}));
    frame.commands().dispatch(outside);
    EXPECT_EQ(ran.size(), 3u) << "a command past the range reached it";
    EXPECT_EQ(frame.commands().hasHandler(outside), outsideHandled);
    // A handler of one command in the range comes first.
    bool single = false;
    frame.commands().addHandler(kCmdFavoritesFirst + 1, [&] { single = true; });
    frame.commands().dispatch(kCmdFavoritesFirst + 1);
    EXPECT_TRUE(single);
    EXPECT_EQ(ran.size(), 3u);
}

TEST(Commands, AcceleratorsOfTheMenuFileComeFirst)
{
    AppConfig config;
    MainFrame frame(config, {});
    frame.commands().setAccelerators(
        {{QKeySequence("Ctrl+W"), kCmdCloseTab}, {QKeySequence("F11"), kCmdFullScreen}},
        {{QKeySequence("Ctrl+W"), kCmdStoredStringFirst},
         {QKeySequence("Alt+1"), kCmdStoredStringFirst + 1}});
    std::vector<std::pair<QString, uint16_t>> got;
    for (const Accelerator &a : frame.commands().accelerators()) got.emplace_back(a.key.toString(), a.command);
    EXPECT_EQ(got,
              (std::vector<std::pair<QString, uint16_t>>{
                  {"Ctrl+W", kCmdCloseTab}, {"F11", kCmdFullScreen}, {"Alt+1", kCmdStoredStringFirst + 1}}));
}

TEST(Commands, AcceleratorKeysOfTheMenuFile)
{
    struct {
        uint8_t modifiers;
        uint16_t vk;
        QString key; // empty: no Qt key
    } cases[] = {
        {kAccelVirtKey | kAccelCtrl, 'W', "Ctrl+W"}, {kAccelVirtKey, 122, "F11"},
        {kAccelVirtKey | kAccelAlt, '1', "Alt+1"}, {kAccelVirtKey | kAccelCtrl | kAccelShift, 9, "Ctrl+Shift+Tab"},
        {kAccelVirtKey | kAccelCtrl, 34, "Ctrl+PgDown"}, {kAccelVirtKey, 97, "Num+1"},
        {kAccelVirtKey, 0xFF, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AcceleratorKey(c.modifiers, c.vk).toString(), c.key) << c.vk;

    MenuFile file;
    file.accels = {{kAccelVirtKey | kAccelCtrl, 'W', kCmdCloseTab}, {kAccelVirtKey, 0xFF, kCmdExit}};
    std::vector<Accelerator> accels = MenuAccelerators(file);
    ASSERT_EQ(accels.size(), 1u) << "a key without a Qt name is left out";
    EXPECT_EQ(accels[0].command, kCmdCloseTab);
}

TEST(Commands, AMenuFileKeyRunsItsCommand)
{
    AppConfig config;
    config.confirmCloseConnected = false;
    MainFrame frame(config, {});
    frame.commands().setAccelerators({{QKeySequence("Ctrl+W"), kCmdCloseTab}}, {});
    frame.show();
    frame.addTab(*new FakeTab(kStateConnected, "a", "telnet://a"));
    frame.switchToTab(0);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(frame.terminalView(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(frame.tabs().count(), 0);
}

TEST(Commands, MainMenuFromTheMenuFile)
{
    TempDir dir;
    SetAppPaths({dir.path().string() + "/", dir.path().string() + "/"});
    AppConfig config;
    config.confirmCloseConnected = false;
    MainFrame frame(config, {});
    EXPECT_FALSE(frame.buildMainMenu()) << "no UI file";

    MenuFile file;
    MenuNode menu{kMenuShown | kMenuSubmenu, 0, 0, "File", {}};
    menu.children.push_back({kMenuShown, kCmdCloseTab, 0, "Close\tCtrl+W", {}});
    menu.children.push_back({kMenuShown, kCmdStatusBar, 0, "Status bar", {}});
    menu.children.push_back({kMenuShown, kCmdFont, 0, "Font", {}});
    file.root.children.push_back(menu);
    file.accels = {{kAccelVirtKey | kAccelCtrl, 'W', kCmdCloseTab}};
    ASSERT_TRUE(WriteMenuFile(dir.file("UI"), file));
    ASSERT_TRUE(frame.buildMainMenu());
    frame.addTab(*new FakeTab(kStateConnected, "a", "telnet://a"));
    frame.switchToTab(0);

    ASSERT_EQ(frame.menuBar()->actions().size(), 1);
    QMenu *top = frame.menuBar()->actions()[0]->menu();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->actions().size(), 3);
    QAction *close = top->actions()[0], *status = top->actions()[1], *font = top->actions()[2];
    emit top->aboutToShow();
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(status->isChecked());
    EXPECT_FALSE(font->isEnabled()) << "no handler yet";
    status->trigger();
    EXPECT_FALSE(config.showStatusBar);
    ASSERT_EQ(frame.commands().accelerators().size(), 1u);
    EXPECT_EQ(frame.commands().accelerators()[0].key.toString(), "Ctrl+W");
    close->trigger();
    EXPECT_EQ(frame.tabs().count(), 0);
    SetAppPaths({"./", "./Config/"});
}

TEST(Commands, ToggleCommandsChangeTheirSetting)
{
    struct Case {
        uint16_t command;
        bool AppConfig::*flag;
    } cases[] = {{kCmdBlockPopups, &AppConfig::blockPopups},
                 {kCmdNewPageFromAddressBar, &AppConfig::newPageFromAddressBar},
                 {kCmdReopenLastConnections, &AppConfig::reopenLastConnections},
                 {kCmdTabsAtBottom, &AppConfig::tabsAtBottom}};
    for (const Case &c : cases) {
        AppConfig config;
        MainFrame frame(config, {});
        bool before = config.*c.flag;
        frame.commands().dispatch(c.command);
        EXPECT_NE(config.*c.flag, before) << c.command;
        EXPECT_EQ(frame.commands().state(c.command).checked, config.*c.flag) << c.command;
    }
}

} // namespace
