#include "shell/commands/CommandState.h"

#include "platform/CommandIds.h"
#include "platform/TabObject.h"

namespace vetra {
namespace {

using Ctx = CommandContext;

bool Always(const Ctx &) { return true; }
bool AnyTab(const Ctx &c) { return c.tabState != 0; }
bool Conn(const Ctx &c) { return IsConnState(c.tabState); }
bool Web(const Ctx &c) { return IsWebState(c.tabState); }
bool ConnUp(const Ctx &c) { return Conn(c) && (c.tabState & kStateUp); }
bool ConnedOrWeb(const Ctx &c) { return c.tabState & kStopEnabledStates; }
bool Reconnectable(const Ctx &c) { return c.tabState & kReconnectEnabledStates; }
bool NotEditor(const Ctx &c) { return AnyTab(c) && !IsEditorState(c.tabState); }
bool ConnNotEditor(const Ctx &c) { return Conn(c) && !IsEditorState(c.tabState); }
bool ConnConnected(const Ctx &c) { return c.tabState == kStateConnected; }
bool CanCopy(const Ctx &c) { return Web(c) ? c.webCanCopy : Conn(c) && c.selection; }
bool CanCopyKept(const Ctx &c) { return CanCopy(c) || (Conn(c) && !Web(c) && c.keptSelection); }
bool CanPaste(const Ctx &c) { return Web(c) ? c.webCanPaste : ConnUp(c); }
bool Selection(const Ctx &c) { return Conn(c) && c.selection; }
// An empty colour bar is never shown outside an editor tab, so its switch would do nothing.
bool AnsiBarUsable(const Ctx &c) { return c.ansiBarFilled || IsEditorState(c.tabState); }
bool ScriptsRunning(const Ctx &c) { return c.scriptsRunning; }

struct Rule {
    uint16_t first, last;
    bool (*enabled)(const Ctx &);
    bool Ctx::*check; // null: not a check item
};

const Rule kRules[] = {
    {kCmdRunScript, kCmdRunScript, ConnNotEditor, nullptr},
    {kCmdStopScript, kCmdStopScript, ScriptsRunning, nullptr},
    {kCmdCopyLinkAddress, kCmdCopyLinkAddress, Conn, nullptr},
    {kCmdStopOrDisconnect, kCmdStopOrDisconnect, ConnedOrWeb, nullptr},
    {kCmdCloseTab, kCmdCloseTab, AnyTab, nullptr},
    {kCmdCopy, kCmdCopy, CanCopy, nullptr},
    {kCmdPaste, kCmdPaste, CanPaste, nullptr},
    {kCmdSelectScreen, kCmdSelectScreen, Conn, nullptr},
    {kCmdSendTextFile, kCmdSendTextFile, ConnUp, nullptr},
    {kCmdAutoSwitchToMessageTab, kCmdAutoSwitchToMessageTab, Always, &Ctx::switchToMessageTab},
    {kCmdAddToFavorites, kCmdAddToFavorites, NotEditor, nullptr},
    {kCmdReconnectOrReload, kCmdReconnectOrReload, Reconnectable, nullptr},
    {kCmdCopyWithColours, kCmdCopyWithColours, CanCopyKept, nullptr},
    {kCmdSaveWholeArticle, kCmdCopyWholeArticle, ConnConnected, nullptr},
    {kCmdAnsiColourBar, kCmdAnsiColourBar, AnsiBarUsable, &Ctx::ansiBar},
    {kCmdInsertMode, kCmdInsertMode, Always, &Ctx::insertMode},
    {kCmdToolbar, kCmdToolbar, Always, &Ctx::toolbar},
    {kCmdStatusBar, kCmdStatusBar, Always, &Ctx::statusBar},
    {kCmdTabStrip, kCmdTabStrip, Always, &Ctx::tabStrip},
    {kCmdAddressBar, kCmdAddressBar, Always, &Ctx::addressBar},
    {kCmdTabsAtBottom, kCmdTabsAtBottom, Always, &Ctx::tabsAtBottom},
    {kCmdCopyAndPaste, kCmdCopyAndPaste, CanCopy, nullptr},
    {kCmdSmoothDrawing, kCmdSmoothDrawing, Always, &Ctx::smoothDrawing},
    {kCmdScrollBar, kCmdScrollBar, Always, &Ctx::scrollBar},
    {kCmdAddToHomePage, kCmdAddToHomePage, AnyTab, nullptr},
    {kCmdSelectAll, kCmdSelectAll, Conn, nullptr},
    {kCmdViewSource, kCmdViewSource, Web, nullptr},
    {kCmdBlockPopups, kCmdBlockPopups, Always, &Ctx::blockPopups},
    {kCmdNewPageFromAddressBar, kCmdNewPageFromAddressBar, Always, &Ctx::newPageFromAddressBar},
    {kCmdReopenLastConnections, kCmdReopenLastConnections, Always, &Ctx::reopenLastConnections},
    {kCmdDbcsArrows, kCmdDbcsArrows, Always, &Ctx::dbcsArrows},
    {kCmdDbcsMouse, kCmdDbcsMouse, Always, &Ctx::dbcsMouse},
    {kCmdDbcsBackspace, kCmdDbcsBackspace, Always, &Ctx::dbcsBackspace},
    {kCmdDbcsDelete, kCmdDbcsDelete, Always, &Ctx::dbcsDelete},
    {kCmdConnectionOptions, kCmdConnectionOptions, ConnNotEditor, nullptr},
    {kCmdOpenSelection, kCmdOpenSelectionFtp, Selection, nullptr},
    {kCmdCloseButtonBar, kCmdCloseButtonBar, Always, &Ctx::closeBar},
    {kCmdWebToolbar, kCmdWebToolbar, Always, &Ctx::webBar},
    {kCmdSaveWebPage, kCmdSaveWebPage, Web, nullptr},
    {kCmdWebPageSetup, kCmdOpenInSystemBrowser, Web, nullptr},
    {kCmdFind, kCmdFind, AnyTab, nullptr},
    {kCmdColourBarBlink, kCmdColourBarBlink, Always, &Ctx::blink},
    {kCmdColourBarSend, kCmdColourBarMenu, ConnConnected, nullptr},
};

} // namespace

CommandState StateOf(uint16_t command, const CommandContext &context)
{
    for (const Rule &rule : kRules) {
        if (command < rule.first || command > rule.last) continue;
        CommandState state;
        state.enabled = rule.enabled(context);
        state.checkable = rule.check != nullptr;
        state.checked = rule.check && context.*rule.check;
        return state;
    }
    return {};
}

} // namespace vetra
