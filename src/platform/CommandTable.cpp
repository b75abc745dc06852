#include "platform/CommandTable.h"

#include <algorithm>

#include "core/UiText.h"
#include "formats/StringsFile.h"
#include "platform/CommandIds.h"

namespace vetra {
namespace {

constexpr CommandInfo kCommands[] = {
    {kCmdHelp, "帮助", ""},
    {kCmdColourBarBackground, "彩色工具条: 背景颜色", ""},
    {kCmdColourBarForeground, "彩色工具条: 前景颜色", ""},
    {kCmdColourBarBlink, "彩色工具条: 闪烁", ""},
    {kCmdColourBarSend, "彩色工具条: 送出颜色", ""},
    {kCmdColourBarMenu, "彩色工具条: 颜色菜单", ""},
    {kCmdGoToTabFirst + 0, "切换到第 1 个分页", ""},
    {kCmdGoToTabFirst + 1, "切换到第 2 个分页", ""},
    {kCmdGoToTabFirst + 2, "切换到第 3 个分页", ""},
    {kCmdGoToTabFirst + 3, "切换到第 4 个分页", ""},
    {kCmdGoToTabFirst + 4, "切换到第 5 个分页", ""},
    {kCmdGoToTabFirst + 5, "切换到第 6 个分页", ""},
    {kCmdGoToTabFirst + 6, "切换到第 7 个分页", ""},
    {kCmdGoToTabFirst + 7, "切换到第 8 个分页", ""},
    {kCmdGoToTabFirst + 8, "切换到第 9 个分页", ""},
    {kCmdGoToTabFirst + 9, "切换到第 10 个分页", ""},
    {kCmdSiteList, "站点列表", VETRA_TR_NOOP("vetra", "打开站点列表")},
    {kCmdNewConnection, "新建连线", VETRA_TR_NOOP("vetra", "新建连线分页")},
    {kCmdStopOrDisconnect, "停止 / 断开连线", VETRA_TR_NOOP("vetra", "停止加载网页 / 断开BBS连线")},
    {kCmdCloseTab, "关闭分页", VETRA_TR_NOOP("vetra", "关闭这个连线")},
    {kCmdExit, "退出", VETRA_TR_NOOP("vetra", "退出")},
    {kCmdCopy, "复制", VETRA_TR_NOOP("vetra", "复制")},
    {kCmdPaste, "粘贴", VETRA_TR_NOOP("vetra", "粘贴")},
    {kCmdSelectScreen, "选定整个画面", VETRA_TR_NOOP("vetra", "选定整个画面")},
    {kCmdSendTextFile, "发送文本文件", ""},
    {kCmdPreviousTab, "上一个连线", VETRA_TR_NOOP("vetra", "切换到上一个连线")},
    {kCmdNextTab, "下一个连线", VETRA_TR_NOOP("vetra", "切换到下一个连线")},
    {kCmdFont, "设置字体", VETRA_TR_NOOP("vetra", "设置字体")},
    {kCmdAutoSwitchToMessageTab, "收到讯息时自动切换到该分页", ""},
    {kCmdFullScreen, "全屏浏览", VETRA_TR_NOOP("vetra", "切换全屏浏览")},
    {kCmdOptions, "各项设置", VETRA_TR_NOOP("vetra", "Vetra各项设置")},
    {kCmdAddToFavorites, "加到收藏夹", VETRA_TR_NOOP("vetra", "将正在浏览的站点加到收藏夹")},
    {kCmdAbout, "关于", VETRA_TR_NOOP("vetra", "关于这个软件")},
    {kCmdPunctuationInput, "标点符号输入程序", VETRA_TR_NOOP("vetra", "标点符号输入程序")},
    {kCmdReconnectOrReload, "重新连接 / 网页重读", VETRA_TR_NOOP("vetra", "网页重读 / BBS 重新连接")},
    {kCmdCopyWithColours, "复制 (包含ANSI彩色)", VETRA_TR_NOOP("vetra", "复制 (包含ANSI彩色)")},
    {kCmdPalette, "调色板", ""},
    {kCmdNewAnsiFile, "新建ANSI文件", ""},
    {kCmdSaveAnsiFile, "保存ANSI文件", ""},
    {kCmdOpenAnsiFile, "打开ANSI文件", ""},
    {kCmdClearAnsiFile, "清除ANSI文件", ""},
    {kCmdAnsiColourBar, "ANSI彩色工具条", ""},
    {kCmdEditorMenu, "ANSI编辑菜单", ""},
    {kCmdInsertMode, "插入 / 改写", ""},
    {kCmdToolbar, "工具栏", ""},
    {kCmdStatusBar, "状态栏", ""},
    {kCmdTabStrip, "连线标签", ""},
    {kCmdAddressBar, "地址栏", ""},
    {kCmdCursorLeft, "光标左移", ""},
    {kCmdCursorRight, "光标右移", ""},
    {kCmdBackspace, "退格", ""},
    {kCmdBackground, "设置BBS背景", VETRA_TR_NOOP("vetra", "设置BBS背景")},
    {kCmdNewBlankWebPage, "开新空白网页", VETRA_TR_NOOP("vetra", "开新空白网页")},
    {kCmdPageUp, "向上翻页", ""},
    {kCmdPageDown, "向下翻页", ""},
    {kCmdTabsAtBottom, "连线标签在下方", ""},
    {kCmdWebHome, "主页", VETRA_TR_NOOP("vetra", "主页")},
    {kCmdGoHttp, "WWW连线 http://", VETRA_TR_NOOP("vetra", "WWW连线 http:// (可设热键)")},
    {kCmdGoTelnet, "Telnet连线 telnet://", VETRA_TR_NOOP("vetra", "Telnet连线 telnet:// (可设热键)")},
    {kCmdInternetOptions, "清除网页数据", ""},
    {kCmdAdFilters, "挡广告设置", ""},
    {kCmdClearHistory, "清除历史记录", ""},
    {kCmdHotKeys, "自定义操作热键", ""},
    {kCmdDbcsMenu, "自动检测双字节汉字", VETRA_TR_NOOP("vetra", "自动检测双字节汉字")},
    {kCmdScrollBar, "显示滚动条", ""},
    {kCmdStoredStrings, "常用文字", ""},
    {kCmdDefaultProgram, "设为默认程序", ""},
    {kCmdCopyAndPaste, "复制并粘贴", ""},
    {kCmdSmoothDrawing, "平滑显示", ""},
    {kCmdSaveAnsiFileAs, "ANSI文件另存为", ""},
    {kCmdAddToHomePage, "加到主页", ""},
    {kCmdSelectAll, "选定全部内容", ""},
    {kCmdHomeInNewTab, "新分页打开主页", ""},
    {kCmdCurrentPageInNewTab, "新分页打开当前网页", ""},
    {kCmdFocusAddressBar, "地址栏", ""},
    {kCmdViewSource, "查看网页原始码", ""},
    {kCmdBlockPopups, "自动阻挡弹出式广告窗口", VETRA_TR_NOOP("vetra", "自动阻挡弹出式广告窗口")},
    {kCmdNewPageFromAddressBar, "地址栏打开网页时使用新分页", ""},
    {kCmdReopenLastConnections, "启动时打开上次的连线", ""},
    {kCmdLastTab, "切换到最后一个分页", ""},
    {kCmdDbcsArrows, "方向键检测双字节汉字", ""},
    {kCmdDbcsMouse, "鼠标检测双字节汉字", ""},
    {kCmdDbcsBackspace, "退格键检测双字节汉字", ""},
    {kCmdDbcsDelete, "删除键检测双字节汉字", ""},
    {kCmdConnectionOptions, "修改当前连线的设置", ""},
    {kCmdCopyLinkAddress, "复制超链接地址", ""},
    {kCmdUpdateSiteList, "更新站点列表", ""},
    {kCmdLocalAddress, "本机IP地址", ""},
    {kCmdCustomizeToolbar, "自定义工具栏", ""},
    {kCmdBackupSettings, "备份设置", ""},
    {kCmdOpenSelection, "打开选定的地址", ""},
    {kCmdOpenSelectionHttp, "以 http:// 打开选定的地址", ""},
    {kCmdOpenSelectionAsAddress, "以连线地址打开选定的文字", ""},
    {kCmdOpenSelectionFtp, "以 ftp:// 打开选定的地址", ""},
    {kCmdLockWindow, "窗口上锁", VETRA_TR_NOOP("vetra", "Vetra 窗口上锁 (退出座位时使用)")},
    {kCmdWebTextSmallest, "网页文字: 最小", ""},
    {kCmdWebTextSmaller, "网页文字: 较小", ""},
    {kCmdWebTextMedium, "网页文字: 中", ""},
    {kCmdWebTextLarger, "网页文字: 较大", ""},
    {kCmdWebTextLargest, "网页文字: 最大", ""},
    {kCmdImportOldSettings, "导入旧版设置", ""},
    {kCmdImportIeFavorites, "导入 .url 快捷方式文件夹", ""},
    {kCmdWebBack, "上单页", VETRA_TR_NOOP("vetra", "上单页")},
    {kCmdWebForward, "下单页", VETRA_TR_NOOP("vetra", "下单页")},
    {kCmdCloseButtonBar, "关闭分页按钮", ""},
    {kCmdWebToolbar, "网页工具栏", ""},
    {kCmdCustomizeWebToolbar, "自定义网页工具栏", ""},
    {kCmdExportIeFavorites, "导出到 .url 快捷方式文件夹", ""},
    {kCmdSaveWebPage, "另存网页", ""},
    {kCmdOpenWebPage, "打开网页", ""},
    {kCmdWebPageSetup, "网页打印设置", ""},
    {kCmdPrintWebPage, "打印网页", ""},
    {kCmdAddPageToAdFilters, "将当前网页添加挡广告设置", ""},
    {kCmdOpenInSystemBrowser, "用系统浏览器打开", ""},
    {kCmdReturnToPreviousTab, "返回上一个分页", ""},
    {kCmdSaveWholeArticle, "保存整篇文章", VETRA_TR_NOOP("vetra", "翻到文章末尾，把整篇文章保存到文件")},
    {kCmdCopyWholeArticle, "复制整篇文章", VETRA_TR_NOOP("vetra", "翻到文章末尾，把整篇文章复制到剪贴板")},
    {kCmdImportBrowserBookmarks, "导入浏览器书签", ""},
    {kCmdExportBrowserBookmarks, "导出浏览器书签", ""},
    {kCmdRunScript, "运行脚本", ""},
    {kCmdStopScript, "停止脚本", ""},
    {kCmdFind, "查找", ""},
};

constexpr bool Ascending()
{
    for (size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].number >= kCommands[i].number) return false;
    return true;
}
static_assert(Ascending(), "the lookup is a binary search");

// The strings file numbers its hot keys itself, below this layer: the two ranges must agree.
static_assert(kFirstStringCommand == kCmdStoredStringFirst && kLastStringCommand == kCmdStoredStringLast);

} // namespace

std::span<const CommandInfo> CommandList() { return kCommands; }

const CommandInfo *FindCommand(uint16_t number)
{
    auto it = std::lower_bound(std::begin(kCommands), std::end(kCommands), number,
                               [](const CommandInfo &c, uint16_t n) { return c.number < n; });
    return (it != std::end(kCommands) && it->number == number) ? &*it : nullptr;
}

std::string_view CommandTooltip(uint16_t number)
{
    const CommandInfo *c = FindCommand(number);
    return c ? c->tooltip : "";
}

} // namespace vetra
