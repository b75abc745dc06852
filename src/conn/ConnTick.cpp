// The once-a-second work of a connection and what a host message (BEL) does.
#include <algorithm>
#include <chrono>

#include "conn/ConnContext.h"
#include "conn/Link.h"
#include "conn/TelnetConn.h"
#include "core/ControlString.h"

namespace vetra {

MessageAlerts &Alerts()
{
    static MessageAlerts alerts;
    return alerts;
}

void TelnetConn::Tick()
{
    if (state == kStateConnected) {
        ++secondsConnected;
        ++secondsIdle;
        // A running transfer owns the line: a timed send would land inside the file.
        if (transfer_) return;
        // An idle time of 0 never sends: there is no multiple to wait for.
        if (settings.idleEnabled && settings.idleSeconds > 0 && secondsIdle % uint32_t(settings.idleSeconds) == 0)
            SendRaw(DecodeControlString(settings.idleString));
        pendingSends.tick(*this);
        return;
    }
    if (state == kStateClosed && WithinReconnectWindow() && !gaveUp_) {
        if (backingOff_ && backOffTicks_ > 0) --backOffTicks_;
        else if (settings.reconnectDelay > 0) --settings.reconnectDelay;
        else RetryConnect();
    }
}

void TickConnections(ConnContext &context)
{
    if (Alerts().unseenMessage && context.config.flashOnMessage) context.platform.window->FlashTitle();
    // A tick may open a connection (appended) but never destroys one; walk a copy all the same.
    std::vector<TelnetConn *> snapshot = Connections();
    for (TelnetConn *conn : snapshot)
        if (std::find(Connections().begin(), Connections().end(), conn) != Connections().end()) conn->Tick();
}

void TelnetConn::NewMessageAlert()
{
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - lastRingMs_ < kBellQuietMs) return;
    lastRingMs_ = now;
    Platform &p = context_->platform;
    const AppConfig &config = context_->config;
    if (!p.window->IsForeground()) Alerts().unseenMessage = true;
    if (config.messageSound == 1) p.sound->Beep();
    else if (config.messageSound == 2) p.sound->PlayWav(config.wavFile);
    if (!shown()) SetImage(kTabBell);
    if (Alerts().autoSwitch) {
        int i = tabIndex();
        if (i >= 0) p.tabs->switchToTab(i);
        p.window->BringToFront();
    }
}

bool TelnetConn::LineHasLink(const TermLine &line)
{
    return vetra::LineHasLink(context_->config.linkHandlers, line.chars(), line.cols());
}

void TelnetConn::CheckAutoReplies(const uint8_t *data, size_t len)
{
    // Only host data is checked, from the start of the receive buffer to the end of this run.
    if (!receiveStart_ || autoReplies.empty() || replyCheckOff_) return;
    const uint8_t *begin = data >= receiveStart_ ? receiveStart_ : data;
    std::string_view received(reinterpret_cast<const char *>(begin), size_t(data + len - begin));
    std::string_view enter = keyMap ? keyMap->LineEnd() : std::string_view("\r");
    repliesInForm_.setForm(screenForm());
    vetra::CheckAutoReplies(autoReplies, received, enter, *this, pendingSends, &repliesInForm_);
}

} // namespace vetra
