// The enabled and checked state of commands, and the route of a command: view first, then frame.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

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
        {32776, {}, false}, {32777, {}, false}, {32778, {}, false}, {32774, {}, false}, {32786, {}, false},
        {32780, {}, true}, {32781, {}, true}, {57636, {}, false},
        // Stop / disconnect: connected or web (mask 0x81).
        {32773, WithTab(kStateConnected), true}, {32773, WithTab(kStateWebPage), true},
        {32773, WithTab(kStateConnecting), false}, {32773, WithTab(kStateLocal), false},
        // Reconnect / reload: bits 0xA5.
        {32792, WithTab(kStateClosed), true}, {32792, WithTab(kStateLocal), true},
        {32792, WithTab(kStateConnecting), false}, {32792, WithTab(kStateResolving), false},
        // Copy needs a selection, or a page that allows it.
        {32776, WithTab(kStateConnected), false}, {32776, selected, true}, {32794, selected, true},
        {32841, selected, true}, {32776, WithTab(kStateWebPage), false}, {32776, webCopy, true},
        {32888, selected, true}, {32891, WithTab(kStateConnected), false},
        // Paste: a conn that is up, or a web page allowing it.
        {32777, WithTab(kStateConnected), true}, {32777, WithTab(kStateLocal), true},
        {32777, WithTab(kStateClosed), false}, {32777, WithTab(kStateWebPage), false},
        {32779, WithTab(kStateLocal), true}, {32779, WithTab(kStateConnecting), false},
        // Kinds of tab.
        {32786, WithTab(kStateLocal), false}, {32786, WithTab(kStateWebPage), true},
        {32874, WithTab(kStateLocal), false}, {32874, WithTab(kStateClosed), true},
        {32778, WithTab(kStateWebPage), false}, {32850, WithTab(kStateClosed), true},
        {32858, WithTab(kStateWebPage), true}, {32858, WithTab(kStateConnected), false},
        {32918, {}, true}, {32919, WithTab(kStateConnected), false}, {32922, WithTab(kStateWebPage), true},
        {331, WithTab(kStateConnected), true}, {332, WithTab(kStateLocal), false},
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
        {32805, &CommandContext::toolbar},       {32806, &CommandContext::statusBar},
        {32807, &CommandContext::tabStrip},      {32808, &CommandContext::addressBar},
        {32913, &CommandContext::closeBar},      {32914, &CommandContext::webBar},
        {32801, &CommandContext::ansiBar},       {32817, &CommandContext::tabsAtBottom},
        {32859, &CommandContext::blockPopups},   {32860, &CommandContext::newPageFromAddressBar},
        {32861, &CommandContext::reopenLastConnections}, {32844, &CommandContext::smoothDrawing},
        {32783, &CommandContext::switchToMessageTab},    {32803, &CommandContext::insertMode},
        {32870, &CommandContext::dbcsArrows},    {32871, &CommandContext::dbcsMouse},
        {32872, &CommandContext::dbcsBackspace}, {32873, &CommandContext::dbcsDelete},
        {330, &CommandContext::blink},
    };
    for (const Case &c : cases) {
        CommandContext context;
        EXPECT_FALSE(StateOf(c.command, context).checked) << c.command;
        context.*c.flag = true;
        EXPECT_TRUE(StateOf(c.command, context).checked) << c.command;
        EXPECT_TRUE(StateOf(c.command, context).checkable) << c.command;
    }
    EXPECT_FALSE(StateOf(32774, CommandContext{}).checkable);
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
        EXPECT_EQ(StateOf(32801, context).enabled, c.enabled) << int(c.tabState) << " " << c.filled;
    }
}

// A view that claims a few commands and records what reached it.
struct RecordingView : CommandTarget {
    std::vector<uint16_t> seen;
    bool canHandle(uint16_t c) const override { return c == 32776 || c == 32774; }
    bool handleCommand(uint16_t c) override
    {
        seen.push_back(c);
        return c == 32776; // 32774 passes on to the frame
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
    EXPECT_TRUE(frame.commands().dispatch(32776));
    EXPECT_TRUE(frame.commands().dispatch(32774));
    EXPECT_EQ(view.seen, (std::vector<uint16_t>{32776, 32774}));
    EXPECT_EQ(frame.tabs().count(), 0) << "the frame closed the tab after the view passed";
    frame.commands().setViewTarget(nullptr);
}

TEST(Commands, WithoutAHandlerACommandStaysDisabled)
{
    AppConfig config;
    MainFrame frame(config, {});
    frame.addTab(*new FakeTab(kStateConnected, "a", "telnet://a"));
    frame.switchToTab(0);
    EXPECT_FALSE(frame.commands().hasHandler(32782)); // the font dialog is not the frame's
    EXPECT_FALSE(frame.commands().state(32782).enabled);
    EXPECT_FALSE(frame.commands().dispatch(32782));
    EXPECT_TRUE(frame.commands().state(32774).enabled);
    QAction *close = frame.commands().action(32774);
    frame.closeTab(0);
    EXPECT_FALSE(close->isEnabled()) << "buttons follow the tab state";
}

TEST(Commands, AcceleratorsOfTheMenuFileComeFirst)
{
    AppConfig config;
    MainFrame frame(config, {});
    frame.commands().setAccelerators({{QKeySequence("Ctrl+W"), 32774}, {QKeySequence("F11"), 32784}},
                                     {{QKeySequence("Ctrl+W"), 6001}, {QKeySequence("Alt+1"), 6002}});
    std::vector<std::pair<QString, uint16_t>> got;
    for (const Accelerator &a : frame.commands().accelerators()) got.emplace_back(a.key.toString(), a.command);
    EXPECT_EQ(got, (std::vector<std::pair<QString, uint16_t>>{{"Ctrl+W", 32774}, {"F11", 32784}, {"Alt+1", 6002}}));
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
    file.accels = {{kAccelVirtKey | kAccelCtrl, 'W', 32774}, {kAccelVirtKey, 0xFF, 32775}};
    std::vector<Accelerator> accels = MenuAccelerators(file);
    ASSERT_EQ(accels.size(), 1u) << "a key without a Qt name is left out";
    EXPECT_EQ(accels[0].command, 32774);
}

TEST(Commands, AMenuFileKeyRunsItsCommand)
{
    AppConfig config;
    config.confirmCloseConnected = false;
    MainFrame frame(config, {});
    frame.commands().setAccelerators({{QKeySequence("Ctrl+W"), 32774}}, {});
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
    menu.children.push_back({kMenuShown, 32774, 0, "Close\tCtrl+W", {}});
    menu.children.push_back({kMenuShown, 32806, 0, "Status bar", {}});
    menu.children.push_back({kMenuShown, 32782, 0, "Font", {}});
    file.root.children.push_back(menu);
    file.accels = {{kAccelVirtKey | kAccelCtrl, 'W', 32774}};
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
    } cases[] = {{32859, &AppConfig::blockPopups}, {32860, &AppConfig::newPageFromAddressBar},
                 {32861, &AppConfig::reopenLastConnections}, {32817, &AppConfig::tabsAtBottom}};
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
