#include "shell/commands/ConnCommands.h"

#include <QFileInfo>
#include <QProcess>

#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "platform/CommandIds.h"
#include "shell/commands/Commands.h"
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

// "Glyphs.exe" of the program folder, when it is there and may be run; otherwise nothing.
void StartGlyphs()
{
    QString program = QString::fromStdString(Paths().programDir) + "Glyphs.exe";
    QFileInfo info(program);
    if (info.isFile() && info.isExecutable()) QProcess::startDetached(program, {});
}

} // namespace

void AddConnectionCommands(Commands &commands, MainFrame &frame)
{
    commands.addHandler(kCmdStopOrDisconnect, [&frame] { Disconnect(frame); });
    commands.addHandler(kCmdReconnectOrReload, [&frame] { Reconnect(frame); });
    commands.addHandler(kCmdAutoSwitchToMessageTab, [] { Alerts().autoSwitch = !Alerts().autoSwitch; });
    commands.addHandler(kCmdPunctuationInput, [] { StartGlyphs(); });
}

} // namespace vetra
