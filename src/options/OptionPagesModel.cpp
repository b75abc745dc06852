#include "options/OptionPagesModel.h"

#include <algorithm>

#include "core/UiText.h"
#include "options/SiteOptionsModel.h"

namespace vetra {

const char *const kFixedFontNotice = VETRA_TR_NOOP("vetra", "由于您设置为不使用字体大小随窗口大小动态调整，\n您必须选择一种固定字体作为显示之用。");

const std::vector<CheckOption> &GeneralChecks()
{
    static const std::vector<CheckOption> t = {
        {VETRA_TR_NOOP("vetra", "允许同时运行多个 Vetra 程序"), &AppConfig::allowMultipleInstances},
        {VETRA_TR_NOOP("vetra", "退出程序若还有分页打开要询问"), &AppConfig::confirmExit},
        {VETRA_TR_NOOP("vetra", "关闭BBS连线画面若还在连接中要询问"), &AppConfig::confirmCloseConnected},
        {VETRA_TR_NOOP("vetra", "连双击连线标签关闭连线"), &AppConfig::dblClickClosesTab},
        {VETRA_TR_NOOP("vetra", "热键切换连线时，连线标签循环显示"), &AppConfig::cycleTabs},
        {VETRA_TR_NOOP("vetra", "主窗口最小化时隐藏到系统列"), &AppConfig::minimizeToTray},
        {VETRA_TR_NOOP("vetra", "关闭分页后跳回上一个浏览的分页"), &AppConfig::returnToPreviousTab},
    };
    return t;
}

const std::vector<CheckOption> &GeneralTabChecks()
{
    static const std::vector<CheckOption> t = {
        {VETRA_TR_NOOP("vetra", "连线标签显示编号"), &AppConfig::numberTabs},
        {VETRA_TR_NOOP("vetra", "使用按钮式连线标签"), &AppConfig::buttonTabs},
    };
    return t;
}

const std::vector<CheckOption> &FullScreenBarChecks()
{
    static const std::vector<CheckOption> t = {
        {VETRA_TR_NOOP("vetra", "主要工具栏"), &AppConfig::fsShowToolbar},     {VETRA_TR_NOOP("vetra", "地址列"), &AppConfig::fsShowAddressBar},
        {VETRA_TR_NOOP("vetra", "状态栏"), &AppConfig::fsShowStatusBar},       {VETRA_TR_NOOP("vetra", "关闭连线按钮"), &AppConfig::fsShowCloseBar},
        {VETRA_TR_NOOP("vetra", "连线标签列"), &AppConfig::fsShowTabStrip},    {VETRA_TR_NOOP("vetra", "ANSI 颜色工具栏"), &AppConfig::fsShowAnsiBar},
        {VETRA_TR_NOOP("vetra", "Web 工具栏"), &AppConfig::fsShowWebBar},
    };
    return t;
}

const std::vector<CheckOption> &OtherBbsChecks()
{
    static const std::vector<CheckOption> t = {
        {VETRA_TR_NOOP("vetra", "字体大小随窗口大小动态调整"), &AppConfig::fontFollowsWindow},
        {VETRA_TR_NOOP("vetra", "选定文字之后放开鼠标即自动复制"), &AppConfig::autoCopy},
        {VETRA_TR_NOOP("vetra", "断线后按Enter重新连接"), &AppConfig::enterReconnects},
        {VETRA_TR_NOOP("vetra", "没有连线时按Enter打开上次连线"), &AppConfig::enterReopensLast},
        {VETRA_TR_NOOP("vetra", "BBS画面不使用逐字输出 (速度快一倍但遇乱码会发生文字对齐错误)"), &AppConfig::noCharByCharOutput},
        {VETRA_TR_NOOP("vetra", "断线之后自动关闭BBS画面"), &AppConfig::closeTabOnDisconnect},
        {VETRA_TR_NOOP("vetra", "复制完毕自动取消选定"), &AppConfig::autoDeselect},
    };
    return t;
}

const std::vector<CheckOption> &MessageChecks()
{
    static const std::vector<CheckOption> t = {
        {VETRA_TR_NOOP("vetra", "来讯闪烁窗口标题"), &AppConfig::flashOnMessage},
        {VETRA_TR_NOOP("vetra", "自动切换到有来讯的连线 (不建议)"), &AppConfig::switchToMessageTab},
    };
    return t;
}

const std::vector<CheckOption> &WebChecks()
{
    // The trailing space of the first caption is the program's own.
    static const std::vector<CheckOption> t = {
        {VETRA_TR_NOOP("vetra", "自动阻挡弹出式广告窗口 "), &AppConfig::blockPopups},
        {VETRA_TR_NOOP("vetra", "关闭 Script 调试窗口"), &AppConfig::closeScriptDebugger},
        {VETRA_TR_NOOP("vetra", "在网址列输入后开新的网页"), &AppConfig::newPageFromAddressBar},
        {VETRA_TR_NOOP("vetra", "Web 最爱菜单超过屏幕可显示范围时换行"), &AppConfig::wrapFavoritesMenu},
        {VETRA_TR_NOOP("vetra", "Web收藏夹存为 Favorites 文件夹里的 .url 快捷方式"), &AppConfig::shareIeFavorites},
        {VETRA_TR_NOOP("vetra", "Web 最爱按名称排序 (本功能当前仅和 IE共用时有效)"), &AppConfig::sortWebFavorites},
    };
    return t;
}

uint16_t CallUpModifiersFromKeyFlags(uint8_t flags)
{
    return uint16_t((flags & 0x10 ? 1 : 0) | (flags & 0x08 ? 2 : 0) | (flags & 0x04 ? 4 : 0));
}

uint8_t KeyFlagsFromCallUpModifiers(uint16_t m)
{
    return uint8_t((m & 1 ? 0x10 : 0) | (m & 2 ? 0x08 : 0) | (m & 4 ? 0x04 : 0));
}

namespace {

const std::vector<const std::vector<CheckOption> *> &AllChecks()
{
    static const std::vector<const std::vector<CheckOption> *> all = {
        &GeneralChecks(), &GeneralTabChecks(), &FullScreenBarChecks(), &OtherBbsChecks(), &MessageChecks(), &WebChecks()};
    return all;
}

int32_t Clamped(const std::string &typed, int32_t lo, int32_t hi) { return std::clamp(TypedNumber(typed), lo, hi); }

} // namespace

const std::vector<const char *> &LanguageChoices()
{
    static const std::vector<const char *> kChoices = {VETRA_TR_NOOP("vetra", "跟随系统"), "简体中文",
                                                       "繁體中文", "English"};
    return kChoices;
}

void OptionPagesModel::attach(const AppConfig &config)
{
    values = config;
    historyLimit = std::to_string(config.historyLimit);
    callUpKey = config.callUpKey;
    callUpFlags = KeyFlagsFromCallUpModifiers(config.callUpModifiers);
    editorColumns = std::to_string(config.editorColumns);
    editorRows = std::to_string(config.editorRows);
}

void OptionPagesModel::store(AppConfig &config) const
{
    for (const auto *table : AllChecks())
        for (const CheckOption &c : *table) config.*c.field = values.*c.field;
    config.activeTabTextColour = values.activeTabTextColour;
    config.messageSound = std::min<uint8_t>(values.messageSound, 2);
    config.wavFile = values.wavFile;
    // Read at the next start; an unknown value follows the locale.
    config.language = values.language < LanguageChoices().size() ? values.language : 0;
    // Typed numbers are kept within the arrows' ranges: the history, the editor's page and the
    // screen buffer size follow them.
    config.historyLimit = Clamped(historyLimit, 0, 32767);
    config.editorColumns = Clamped(editorColumns, 40, 200);
    config.editorRows = Clamped(editorRows, 24, 32767);
    config.callUpKey = callUpKey;
    config.callUpModifiers = CallUpModifiersFromKeyFlags(callUpFlags);
}

std::vector<FollowUp> FollowUpsAfterOk(const AppConfig &b, const AppConfig &a)
{
    std::vector<FollowUp> steps;
    if (a.callUpKey != b.callUpKey || a.callUpModifiers != b.callUpModifiers) steps.push_back(FollowUp::RegisterCallUpKey);
    steps.push_back(FollowUp::RepaintTabStrip);
    if (a.fontFollowsWindow != b.fontFollowsWindow)
        steps.push_back(a.fontFollowsWindow ? FollowUp::RecomputeFont : FollowUp::AskForFixedFont);
    if (a.numberTabs != b.numberTabs) steps.push_back(FollowUp::RelabelTabs);
    if (a.buttonTabs != b.buttonTabs) steps.push_back(FollowUp::SwitchTabStyle);
    steps.push_back(FollowUp::CutHistory);
    if (a.sortWebFavorites != b.sortWebFavorites || a.shareIeFavorites != b.shareIeFavorites ||
        a.wrapFavoritesMenu != b.wrapFavoritesMenu)
        steps.push_back(FollowUp::RebuildWebFavorites);
    steps.push_back(FollowUp::RepaintWindow);
    return steps;
}

} // namespace vetra
