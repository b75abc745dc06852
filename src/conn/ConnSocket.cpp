// A connection's socket life: connect (with a lookup for host names), receive, close, reconnect.
#include <algorithm>
#include <cstring>

#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/Telnet.h"
#include "conn/TelnetConn.h"
#include "platform/Transport.h"

namespace vetra {
namespace {

constexpr size_t kReceiveMax = 4096;
// A file transfer reads in larger pieces: its data goes to a pipe, not through the painter.
constexpr size_t kTransferReceiveMax = 64 << 10;
uint8_t g_receiveBuffer[kTransferReceiveMax]; // one for all connections: only the UI thread reads

} // namespace

void TelnetConn::Connect()
{
    if (state == kStateLocal) return; // the editor has no host
    Network &net = *context_->platform.network;
    if (!net.MayGoOnline()) {
        OnConnect(kErrNotConnected);
        return;
    }
    BbsTransport way;
    if (ParseBbsTransport(url, port, way)) {
        OpenTransport(way);
        return;
    }
    telnetLayer_ = true;
    std::string host = HostOfUrl(url);
    int portNumber = PortNumber(port);
    socket = net.NewSocket(*this);
    if (!socket) {
        OnConnect(kErrNetDown);
        return;
    }
    if (IsDottedIPv4(host)) {
        StartConnect(host, portNumber);
        return;
    }
    lookupRunning_ = true;
    std::weak_ptr<int> alive = life_;
    net.LookUp(host, [this, alive, portNumber](bool resolved, const std::string &address) {
        if (alive.expired()) return;
        lookupRunning_ = false;
        if (state == kStateAbandoned) {
            Destroy();
            return;
        }
        if (resolved) StartConnect(address, portNumber);
        else OnConnect(kErrAddrNotAvail);
    });
}

// SSH and WebSocket resolve and connect by themselves, off the UI thread or through its loop.
void TelnetConn::OpenTransport(const BbsTransport &way)
{
    std::unique_ptr<Transport> transport = context_->platform.network->NewTransport(way.kind, *this);
    if (!transport) {
        OnConnect(kErrNetDown);
        return;
    }
    TransportTarget target;
    target.kind = TransportKind(way.kind);
    target.host = way.host;
    target.port = uint16_t(way.port);
    target.user = way.user;
    target.terminalType = settings.terminalType;
    target.columns = settings.columns;
    target.rows = settings.rows;
    target.secure = way.secure;
    target.path = way.path;
    target.origin = way.origin;
    target.subprotocol = way.subprotocol;
    telnetLayer_ = target.kind == TransportKind::WebSocket && way.telnetLayer;
    Transport *opened = transport.get();
    socket = std::move(transport);
    state = kStateConnecting;
    opened->Open(target);
}

void TelnetConn::SendSize()
{
    if (telnetLayer_) SendWindowSize(*this);
    else if (auto *t = dynamic_cast<Transport *>(socket.get()); t && state == kStateConnected)
        t->Resize(settings.columns, settings.rows);
}

void TelnetConn::StartConnect(const std::string &address, int portNumber)
{
    state = kStateConnecting;
    socket->Connect(address, uint16_t(portNumber));
}

void TelnetConn::OnConnect(int error)
{
    if (error != 0) {
        if (TermLine *first = screen.line(screen.screenTop)) {
            const std::string text = FromProgramText(ConnectFailedText());
            size_t n = std::min(text.size(), size_t(first->cols()));
            std::memcpy(first->chars(), text.data(), n);
        }
        state = kStateClosed;
        SetImage(kTabClosed);
        if (shown()) screen.observer->RepaintAll();
        // Watchers hear of it first: giving up may close the tab, and this connection with it.
        TellWatchers(&ConnWatcher::ConnClosed);
        if (error == kErrRefusedHere) gaveUp_ = refusedHere_ = true; // trying again is the user's to choose
        else if (WithinReconnectWindow()) AttemptFailed();
        return;
    }
    state = kStateConnected;
    SetImage(kTabConnected);
    std::string address = AddressText(url, port);
    HistoryHooks &history = *context_->platform.history;
    history.AddConnectionHistory(ConnectionHistoryEntry(name, url, port, settingsPath));
    history.AddVisitedAddress(address);
    history.ShowAddress(address);
    TellWatchers(&ConnWatcher::ConnConnected);
}

void TelnetConn::OnReceive()
{
    if (shown() && screen.viewTop < screen.screenTop) {
        screen.viewTop = screen.screenTop;
        screen.observer->UpdateScrollBar();
        screen.observer->RepaintAll();
    }
    if (!shown()) {
        int i = tabIndex();
        TabHost &tabs = *context_->platform.tabs;
        const int icon = i >= 0 ? tabs.tabIcon(i) : -1;
        if (i >= 0 && icon != kTabBell && icon != kTabNewData) tabs.setTabIcon(i, kTabNewData);
    }
    // A transfer whose local side is behind holds the host back through the network's window.
    if (!socket || (transfer_ && !transfer_->wantsData())) return;
    const size_t max = transfer_ ? kTransferReceiveMax : kReceiveMax;
    long n = socket->Read(g_receiveBuffer, max);
    if (n <= 0) return;
    receivedData_ = true;
    receiveStart_ = g_receiveBuffer;
    Received(g_receiveBuffer, size_t(n));
    // A file transfer reads on while bytes wait: one trip through the event loop per read would
    // cost it half its speed. The screen keeps one read per event, so painting keeps up.
    for (int more = 0; more < 15 && n == long(max) && socket && transfer_ && transfer_->wantsData(); ++more) {
        n = socket->Read(g_receiveBuffer, kTransferReceiveMax);
        if (n <= 0) break;
        Received(g_receiveBuffer, size_t(n));
    }
    receiveStart_ = nullptr;
    TellWatchers(&ConnWatcher::ConnHostData);
}

void TelnetConn::Received(const uint8_t *data, size_t len)
{
    if (telnetLayer_) ScanReceived(*this, data, len);
    else InterpretStream(*this, data, len);
}

void TelnetConn::OnClose()
{
    // Really up: data came and a tick passed, so even a host that drops at once after its banner
    // is tried at most once a second.
    const bool reallyUp = receivedData_ && secondsConnected > 0;
    EndTransferForGood();
    dbcsProbe_.pending = false; // the held key belonged to that session
    state = kStateClosed;
    if (socket) closeReason_ = socket->closeReason();
    socket.reset();
    TellWatchers(&ConnWatcher::ConnClosed);
    int i = tabIndex();
    if (i < 0) return;
    TabHost &tabs = *context_->platform.tabs;
    tabs.setTabIcon(i, kTabClosed);
    if (!reallyUp && WithinReconnectWindow()) {
        AttemptFailed();
        return;
    }
    failedAttempts_ = 0;
    backingOff_ = false;
    // Up for longer than the record's window: with "断线后自动重连" it is tried again all the same,
    // after the first of the growing waits (a board that drops everyone is not hammered).
    if (settings.extras.reconnectAlways && !WithinRecordWindow()) {
        AttemptFailed();
        return;
    }
    if (WithinReconnectWindow() && settings.reconnectDelay == 0) {
        RetryConnect();
    } else if (context_->config.closeTabOnDisconnect) {
        tabs.switchToTab(i);
        tabs.closeTab(i); // destroys this connection
    }
}

void TelnetConn::AttemptFailed()
{
    const int limit = settings.extras.reconnectAlways ? std::max(0, int(settings.extras.reconnectRetries))
                                                      : kReconnectAttemptsMax;
    if (++failedAttempts_ > limit) {
        GiveUpReconnecting();
        return;
    }
    const int wait = std::min(1 << std::min(failedAttempts_ - 1, 16), kReconnectBackOffMaxSeconds);
    backOffTicks_ = wait - 1; // the attempt itself comes on the tick after these
    backingOff_ = true;
}

// As after a drop that is not reconnected: the tab stays closed, or goes with closeTabOnDisconnect.
void TelnetConn::GiveUpReconnecting()
{
    gaveUp_ = true;
    backingOff_ = false;
    int i = tabIndex();
    if (i < 0) return;
    if (context_->config.closeTabOnDisconnect) {
        TabHost &tabs = *context_->platform.tabs;
        tabs.switchToTab(i);
        tabs.closeTab(i); // destroys this connection
    }
}

int TelnetConn::reconnectCountdown() const
{
    if (state != kStateClosed || gaveUp_ || !WithinReconnectWindow()) return -1;
    return (backingOff_ ? backOffTicks_ : 0) + std::max(0, int(settings.reconnectDelay)) + 1;
}

bool TelnetConn::WithinReconnectWindow() const { return WithinRecordWindow() || settings.extras.reconnectAlways; }

bool TelnetConn::WithinRecordWindow() const
{
    // Signed: a negative window from a damaged file means never, not always.
    return settings.reconnectEnabled && int64_t(secondsConnected) <= int64_t(settings.reconnectWithin);
}

void TelnetConn::Reconnect()
{
    // A lookup under way is already a fresh attempt; its answer would find a second one.
    if (state == kStateResolving) return;
    failedAttempts_ = 0;
    backingOff_ = gaveUp_ = false;
    // A live session ends here and starts again in the same tab: one tab, one log-in.
    if (state == kStateConnected || state == kStateConnecting) {
        if (socket && state == kStateConnected) socket->ShutdownSend();
        socket.reset();
        state = kStateClosed;
    }
    RetryConnect();
}

void TelnetConn::RetryConnect()
{
    if (state != kStateClosed) {
        OpenConnection(*context_, url, name, port, settingsPath);
        return;
    }
    SetImage(kTabConnecting);
    refusedHere_ = false;
    closeReason_.clear();
    secondsConnected = 0;
    receivedData_ = false;
    options = TelnetOptionStates{};
    telnetStage.Reset();
    state = kStateResolving;
    socket.reset();
    screen.EraseDisplay(2);
    // A list that fails to read keeps the entries read before the failure; the connection goes on.
    AutoReplyList replies;
    LoadSettings(settings, replies);
    autoReplies = std::move(replies);
    siteReplies = autoReplies;
    CountConversion(settings.conversion);
    Connect();
}

} // namespace vetra
