#include "shell/commands/ConnCommands.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "platform/CommandIds.h"
#include "shell/commands/Commands.h"
#include "shell/dialogs/SymbolPalette.h"
#include "shell/frame/MainFrame.h"

namespace vetra {
namespace {

TelnetConn *CurrentConnection(MainFrame &frame) { return dynamic_cast<TelnetConn *>(frame.tabs().current); }

void Disconnect(MainFrame &frame)
{
    TelnetConn *conn = CurrentConnection(frame);
    if (!conn || conn->state == kStateLocal) return;
    int index = frame.tabIndexOf(*conn);
    if (conn->state == kStateConnecting || conn->state == kStateResolving) {
        frame.closeTab(index);
        return;
    }
    if (conn->socket && conn->state == kStateConnected) conn->socket->ShutdownSend();
    conn->socket.reset();
    conn->state = kStateClosed;
    frame.setTabIcon(index, kTabClosed);
    frame.updateStatusText();
}

void Reconnect(MainFrame &frame)
{
    if (TelnetConn *conn = CurrentConnection(frame); conn && conn->state != kStateLocal) conn->Reconnect();
}

// Vetra's own symbol palette, one for the window, kept when closed; a symbol goes to the tab
// shown then, through the input-method path, so it is typed in that tab's code page.
void ShowSymbolPalette(MainFrame &frame)
{
    auto *palette = frame.findChild<SymbolPalette *>();
    if (!palette) {
        palette = new SymbolPalette(&frame);
        palette->send = [&frame](const QString &symbol) {
            QWidget *view = frame.terminalView();
            if (!view || !CurrentConnection(frame)) return;
            QInputMethodEvent typed;
            typed.setCommitString(symbol);
            QCoreApplication::sendEvent(view, &typed);
        };
    }
    palette->show();
    palette->raise();
}

} // namespace

void AddConnectionCommands(Commands &commands, MainFrame &frame)
{
    commands.addHandler(kCmdStopOrDisconnect, [&frame] { Disconnect(frame); });
    commands.addHandler(kCmdReconnectOrReload, [&frame] { Reconnect(frame); });
    commands.addHandler(kCmdAutoSwitchToMessageTab, [] { Alerts().autoSwitch = !Alerts().autoSwitch; });
    commands.addHandler(kCmdPunctuationInput, [&frame] { ShowSymbolPalette(frame); });
}

} // namespace vetra
