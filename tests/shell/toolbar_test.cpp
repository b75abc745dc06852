// Customizing the tool bars: what may be added and removed, the order recorded at the end, and
// the bar rebuilt from it.
#include <QAction>
#include <QToolBar>
#include <gtest/gtest.h>

#include "platform/CommandIds.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "options/ToolbarOrderModel.h"

using namespace vetra;

namespace {

// A small table: two buttons, a separator, a button, a second separator.
const std::vector<uint16_t> kTable = {100, 200, 0, 300, 0};

TEST(ToolbarOrderModel, EditsAndRecordsTheOrder)
{
    ToolbarOrderModel m(kTable, {0, 2, 1, 4, 9}); // 9 names no entry: dropped
    EXPECT_EQ(m.shown(), (std::vector<int>{0, 2, 1, 4}));
    EXPECT_EQ(m.recordedOrder(), (std::vector<uint8_t>{0, 2, 1, 2})) << "separators record the first separator";
    EXPECT_EQ(m.available(), (std::vector<int>{2, 3})) << "the hidden button and one separator";

    EXPECT_TRUE(m.insert(3, 0));
    EXPECT_TRUE(m.insert(2, -1)); // a separator can be added again
    EXPECT_EQ(m.recordedOrder(), (std::vector<uint8_t>{3, 0, 2, 1, 2, 2}));
    EXPECT_EQ(m.available(), (std::vector<int>{2}));
    EXPECT_TRUE(m.remove(0));
    EXPECT_TRUE(m.moveUp(2));
    EXPECT_EQ(m.recordedOrder(), (std::vector<uint8_t>{0, 1, 2, 2, 2}));
    EXPECT_TRUE(m.moveDown(0));
    EXPECT_EQ(m.recordedOrder(), (std::vector<uint8_t>{1, 0, 2, 2, 2}));

    struct {
        const char *what;
        bool done;
    } refused[] = {{"remove past the end", m.remove(5)},   {"remove before the start", m.remove(-1)},
                   {"up from the top", m.moveUp(0)},        {"down from the bottom", m.moveDown(4)},
                   {"insert an unknown entry", m.insert(7, 0)}};
    for (const auto &r : refused) EXPECT_FALSE(r.done) << r.what;

    m.reset();
    EXPECT_EQ(m.recordedOrder(), (std::vector<uint8_t>{0, 2, 1, 2}));
}

std::vector<uint16_t> BarCommands(QToolBar *bar)
{
    std::vector<uint16_t> out;
    for (QAction *a : bar->actions()) out.push_back(a->isSeparator() ? 0 : uint16_t(a->data().toInt()));
    return out;
}

TEST(ToolbarCustomizing, TheBarFollowsTheRecordedOrder)
{
    AppConfig config;
    config.toolbarOrder = {0, 8, 6};
    MainFrame frame(config, {});
    EXPECT_EQ(BarCommands(frame.mainToolbar()), (std::vector<uint16_t>{kCmdSiteList, 0, kCmdCloseTab}));
    frame.customizeDialog = [](ToolbarOrderModel &m) {
        m.remove(0);
        m.insert(22, -1); // the about button
        m.insert(13, 0);  // a separator, the second of the table
    };
    frame.commands().dispatch(kCmdCustomizeToolbar);
    EXPECT_EQ(config.toolbarOrder, (std::vector<uint8_t>{8, 8, 6, 22}));
    EXPECT_EQ(BarCommands(frame.mainToolbar()), (std::vector<uint16_t>{0, 0, kCmdCloseTab, kCmdAbout}));

    frame.customizeDialog = [](ToolbarOrderModel &m) {
        m.remove(0);
        m.reset(); // back to where this round began
    };
    frame.commands().dispatch(kCmdCustomizeToolbar);
    EXPECT_EQ(config.toolbarOrder, (std::vector<uint8_t>{8, 8, 6, 22}));
}

TEST(ToolbarCustomizing, ButtonsShowTheirCommandsTooltips)
{
    AppConfig config;
    MainFrame frame(config, {});
    struct {
        uint16_t command;
        const char *tooltip;
    } cases[] = {{kCmdSiteList, "打开站点列表"},
                 {kCmdCloseTab, "关闭这个连线"},
                 {kCmdLockWindow, "Vetra 窗口上锁 (退出座位时使用)"},
                 {kCmdGoTelnet, "Telnet连线 telnet:// (可设热键)"}};
    for (const auto &c : cases)
        EXPECT_EQ(frame.commands().action(c.command)->toolTip().toStdString(), c.tooltip) << c.command;
}

TEST(ToolbarCustomizing, WebBarToo)
{
    AppConfig config;
    MainFrame frame(config, {});
    frame.customizeDialog = [](ToolbarOrderModel &m) { m.moveDown(0); };
    frame.commands().dispatch(kCmdCustomizeWebToolbar);
    EXPECT_EQ(config.webbarOrder, (std::vector<uint8_t>{1, 0, 2, 3, 4}));
}

} // namespace
