// The enabled and checked state of commands, and the route of a command: view first, then frame.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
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

CommandContext WithTab(uint8_t state)
{
    CommandContext c;
    c.tabState = state;
    return c;
}

TEST(CommandState, EnableRules)
{
    struct Case {
        uint16_t command;
        CommandContext context;
        bool enabled;
    };
    CommandContext selected = WithTab(kStateConnected);
    selected.selection = true;
    CommandContext webCopy = WithTab(kStateWebPage);
    webCopy.webCanCopy = true;
    const Case cases[] = {
        // With no tab open.
        {kCmdCopy, {}, false},
        {kCmdPaste, {}, false},
        {kCmdSelectScreen, {}, false},
        {kCmdCloseTab, {}, false},
        {kCmdAddToFavorites, {}, false},
        {kCmdPreviousTab, {}, true},
        {kCmdNextTab, {}, true},
        {kCmdFind, {}, false},
        // Stop / disconnect: connected or web.
        {kCmdStopOrDisconnect, WithTab(kStateConnected), true},
        {kCmdStopOrDisconnect, WithTab(kStateWebPage), true},
        {kCmdStopOrDisconnect, WithTab(kStateConnecting), false},
        {kCmdStopOrDisconnect, WithTab(kStateLocal), false},
        // Reconnect / reload: connected, closed, editor or web.
        {kCmdReconnectOrReload, WithTab(kStateClosed), true},
        {kCmdReconnectOrReload, WithTab(kStateLocal), true},
        {kCmdReconnectOrReload, WithTab(kStateConnecting), false},
        {kCmdReconnectOrReload, WithTab(kStateResolving), false},
        // Copy needs a selection, or a page that allows it.
        {kCmdCopy, WithTab(kStateConnected), false},
        {kCmdCopy, selected, true},
        {kCmdCopyWithColours, selected, true},
        {kCmdCopyAndPaste, selected, true},
        {kCmdCopy, WithTab(kStateWebPage), false},
        {kCmdCopy, webCopy, true},
        {kCmdOpenSelection, selected, true},
        {kCmdOpenSelectionFtp, WithTab(kStateConnected), false},
        // Paste: a conn that is up, or a web page allowing it.
        {kCmdPaste, WithTab(kStateConnected), true},
        {kCmdPaste, WithTab(kStateLocal), true},
        {kCmdPaste, WithTab(kStateClosed), false},
        {kCmdPaste, WithTab(kStateWebPage), false},
        {kCmdSendTextFile, WithTab(kStateLocal), true},
        {kCmdSendTextFile, WithTab(kStateConnecting), false},
        // Kinds of tab.
        {kCmdAddToFavorites, WithTab(kStateLocal), false},
        {kCmdAddToFavorites, WithTab(kStateWebPage), true},
        {kCmdConnectionOptions, WithTab(kStateLocal), false},
        {kCmdConnectionOptions, WithTab(kStateClosed), true},
        {kCmdSelectScreen, WithTab(kStateWebPage), false},
        {kCmdSelectAll, WithTab(kStateClosed), true},
        {kCmdViewSource, WithTab(kStateWebPage), true},
        {kCmdViewSource, WithTab(kStateConnected), false},
        {kCmdOpenWebPage, {}, true},
        {kCmdWebPageSetup, WithTab(kStateConnected), false},
        {kCmdOpenInSystemBrowser, WithTab(kStateWebPage), true},
        {331, WithTab(kStateConnected), true},
        {332, WithTab(kStateLocal), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StateOf(c.command, c.context).enabled, c.enabled)
            << c.command << " in state " << int(c.context.tabState);
}

TEST(CommandState, CheckMarksFollowTheirFlag)
{
    struct Case {
        uint16_t command;
        bool CommandContext::*flag;
    } cases[] = {
        {kCmdToolbar, &CommandContext::toolbar},
        {kCmdStatusBar, &CommandContext::statusBar},
        {kCmdTabStrip, &CommandContext::tabStrip},
        {kCmdAddressBar, &CommandContext::addressBar},
        {kCmdCloseButtonBar, &CommandContext::closeBar},
        {kCmdWebToolbar, &CommandContext::webBar},
        {kCmdAnsiColourBar, &CommandContext::ansiBar},
        {kCmdTabsAtBottom, &CommandContext::tabsAtBottom},
        {kCmdBlockPopups, &CommandContext::blockPopups},
        {kCmdNewPageFromAddressBar, &CommandContext::newPageFromAddressBar},
        {kCmdReopenLastConnections, &CommandContext::reopenLastConnections},
        {kCmdSmoothDrawing, &CommandContext::smoothDrawing},
        {kCmdAutoSwitchToMessageTab, &CommandContext::switchToMessageTab},
        {kCmdInsertMode, &CommandContext::insertMode},
        {kCmdDbcsArrows, &CommandContext::dbcsArrows},
        {kCmdDbcsMouse, &CommandContext::dbcsMouse},
        {kCmdDbcsBackspace, &CommandContext::dbcsBackspace},
        {kCmdDbcsDelete, &CommandContext::dbcsDelete},
        {330, &CommandContext::blink},
    };
    for (const Case &c : cases) {
        CommandContext context;
        EXPECT_FALSE(StateOf(c.command, context).checked) << c.command;
        context.*c.flag = true;
        EXPECT_TRUE(StateOf(c.command, context).checked) << c.command;
        EXPECT_TRUE(StateOf(c.command, context).checkable) << c.command;
    }
    EXPECT_FALSE(StateOf(kCmdCloseTab, CommandContext{}).checkable);
}

TEST(CommandState, ColourBarSwitchOnlyWhereTheBarCanShow)
{
    struct {
        uint8_t tabState;
        bool filled;
        bool enabled;
    } cases[] = {
        {0, false, false}, {kStateConnected, false, false}, {kStateLocal, false, true},
        {kStateConnected, true, true}, {0, true, true},
    };
    for (const auto &c : cases) {
        CommandContext context;
        context.tabState = c.tabState;
        context.ansiBarFilled = c.filled;
        EXPECT_EQ(StateOf(kCmdAnsiColourBar, context).enabled, c.enabled)
            << int(c.tabState) << " " << c.filled;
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
