#include "shell/commands/CommandState.h"

#include "platform/TabObject.h"

namespace vetra {
namespace {

using Ctx = CommandContext;

bool Always(const Ctx &) { return true; }
bool AnyTab(const Ctx &c) { return c.tabState != 0; }
bool Conn(const Ctx &c) { return IsConnState(c.tabState); }
bool Web(const Ctx &c) { return IsWebState(c.tabState); }
bool ConnUp(const Ctx &c) { return Conn(c) && (c.tabState & kStateUp); }
bool ConnedOrWeb(const Ctx &c) { return c.tabState & 0x81; }
bool Reconnectable(const Ctx &c) { return c.tabState & 0xA5; }
bool NotEditor(const Ctx &c) { return AnyTab(c) && !IsEditorState(c.tabState); }
bool ConnNotEditor(const Ctx &c) { return Conn(c) && !IsEditorState(c.tabState); }
bool ConnConnected(const Ctx &c) { return c.tabState == kStateConnected; }
bool CanCopy(const Ctx &c) { return Web(c) ? c.webCanCopy : Conn(c) && c.selection; }
bool CanPaste(const Ctx &c) { return Web(c) ? c.webCanPaste : ConnUp(c); }
bool Selection(const Ctx &c) { return Conn(c) && c.selection; }
// An empty colour bar is never shown outside an editor tab, so its switch would do nothing.
bool AnsiBarUsable(const Ctx &c) { return c.ansiBarFilled || IsEditorState(c.tabState); }

struct Rule {
    uint16_t first, last;
    bool (*enabled)(const Ctx &);
    bool Ctx::*check; // null: not a check item
};

const Rule kRules[] = {
    {32876, 32876, Conn, nullptr},
    {32773, 32773, ConnedOrWeb, nullptr},
    {32774, 32774, AnyTab, nullptr},
    {32776, 32776, CanCopy, nullptr},
    {32777, 32777, CanPaste, nullptr},
    {32778, 32778, Conn, nullptr},
    {32779, 32779, ConnUp, nullptr},
    {32783, 32783, Always, &Ctx::switchToMessageTab},
    {32786, 32786, NotEditor, nullptr},
    {32792, 32792, Reconnectable, nullptr},
    {32794, 32794, CanCopy, nullptr},
    {32801, 32801, AnsiBarUsable, &Ctx::ansiBar},
    {32803, 32803, Always, &Ctx::insertMode},
    {32805, 32805, Always, &Ctx::toolbar},
    {32806, 32806, Always, &Ctx::statusBar},
    {32807, 32807, Always, &Ctx::tabStrip},
    {32808, 32808, Always, &Ctx::addressBar},
    {32817, 32817, Always, &Ctx::tabsAtBottom},
    {32841, 32841, CanCopy, nullptr},
    {32844, 32844, Always, &Ctx::smoothDrawing},
    {32848, 32848, AnyTab, nullptr},
    {32850, 32850, Conn, nullptr},
    {32858, 32858, Web, nullptr},
    {32859, 32859, Always, &Ctx::blockPopups},
    {32860, 32860, Always, &Ctx::newPageFromAddressBar},
    {32861, 32861, Always, &Ctx::reopenLastConnections},
    {32870, 32870, Always, &Ctx::dbcsArrows},
    {32871, 32871, Always, &Ctx::dbcsMouse},
    {32872, 32872, Always, &Ctx::dbcsBackspace},
    {32873, 32873, Always, &Ctx::dbcsDelete},
    {32874, 32874, ConnNotEditor, nullptr},
    {32888, 32891, Selection, nullptr},
    {32913, 32913, Always, &Ctx::closeBar},
    {32914, 32914, Always, &Ctx::webBar},
    {32917, 32917, Web, nullptr},
    {32919, 32922, Web, nullptr},
    {57636, 57636, AnyTab, nullptr},
    {330, 330, Always, &Ctx::blink},
    {331, 332, ConnConnected, nullptr},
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
