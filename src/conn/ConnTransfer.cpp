// A connection's file transfers: the start found in the host's data, the data diverted to the
// transfer while it runs, and what it sends.
#include <algorithm>
#include <cstring>

#include "conn/ConnContext.h"
#include "conn/Telnet.h"
#include "conn/TelnetConn.h"

namespace vetra {
void TelnetConn::ToScreenOrTransfer(const uint8_t *data, size_t len)
{
    const ZmodemScanner::Found start = zmodemScan_.Scan(data, len);
    // What was held back at the end of the last receive comes first (a copy: showing it may
    // lead here again).
    uint8_t held[2 * kZmodemStartLength];
    size_t heldLen = startHeldLen_;
    std::memcpy(held, startHeld_, heldLen);
    startHeldLen_ = 0;
    ++startHeldRound_; // a release on its way is too late now
    if (start.found) {
        // The start's own bytes are not shown: the transfer gets them whole. Its first bytes may
        // be the held ones.
        if (start.end >= kZmodemStartLength) {
            ShowHeld(held, heldLen);
            if (start.end > kZmodemStartLength) ToScreen(data, start.end - kZmodemStartLength);
        } else if (const size_t before = kZmodemStartLength - start.end; heldLen > before) {
            ShowHeld(held, heldLen - before);
        }
        BeginTransfer(start.direction, data + start.end, len - start.end);
        return;
    }
    // All is text but a start's possible first bytes at the end, held back while they can be
    // shown after a short quiet.
    size_t keep = 0;
    if (len >= kZmodemStartPrefix.size() || heldLen == 0) {
        keep = ZmodemStartPrefixAtEnd(data, len);
        ShowHeld(held, heldLen);
        if (keep == 0) {
            ToScreen(data, len);
            return;
        }
        // The automatic replies look at the whole run all the same, the held bytes too: in the
        // receive buffer, or for a UTF-8 host in the run as converted (the held bytes are ASCII,
        // the same in either form).
        replyCheckOff_ = true;
        if (len > keep) ToScreen(data, len - keep);
        replyCheckOff_ = false;
        if (!IsUtf8Host(codePage())) {
            CheckAutoReplies(data, len);
        } else if (receiveStart_) {
            std::string run = len > keep ? utf8Screen_ : std::string();
            run.append(reinterpret_cast<const char *>(data + len - keep), keep);
            const uint8_t *received = receiveStart_;
            receiveStart_ = reinterpret_cast<const uint8_t *>(run.data());
            CheckAutoReplies(receiveStart_, run.size());
            receiveStart_ = received;
        }
        std::memcpy(startHeld_, data + len - keep, keep);
    } else {
        std::memcpy(held + heldLen, data, len);
        heldLen += len;
        keep = ZmodemStartPrefixAtEnd(held, heldLen);
        ShowHeld(held, heldLen - keep);
        std::memcpy(startHeld_, held + heldLen - keep, keep);
        if (keep == 0) return;
    }
    startHeldLen_ = keep;
    std::weak_ptr<int> alive = life_;
    const uint32_t round = startHeldRound_;
    const bool later = context_->transfers && context_->transfers->Later(kStartHeldMs, [this, alive, round] {
        if (!alive.expired() && round == startHeldRound_) ReleaseStartHeld();
    });
    if (!later) ReleaseStartHeld(); // no way to be called back: shown now, as text
}

void TelnetConn::ReleaseStartHeld()
{
    uint8_t held[kZmodemStartLength];
    const size_t n = startHeldLen_;
    std::memcpy(held, startHeld_, n);
    startHeldLen_ = 0;
    ++startHeldRound_;
    ShowHeld(held, n);
}

// Held bytes are not in the receive buffer, so the automatic replies (which look at that buffer)
// pass over them: they were looked at with the receive they came in.
void TelnetConn::ShowHeld(const uint8_t *data, size_t len)
{
    if (len == 0) return;
    const uint8_t *received = receiveStart_;
    receiveStart_ = nullptr;
    ToScreen(data, len);
    receiveStart_ = received;
}

size_t TelnetConn::TransferDiversion::HostData(const uint8_t *data, size_t len)
{
    return conn.transfer_ ? conn.transfer_->HostData(data, len) : 0;
}

void TelnetConn::BeginTransfer(TransferDirection direction, const uint8_t *rest, size_t len)
{
    TransferRequest request;
    request.direction = direction;
    request.siteName = name;
    request.settingsPath = settingsPath;
    request.telnet = telnetLayer_;
    request.downloadFolder = settings.extras.downloadFolder;
    request.downloads = settings.extras.downloads;
    TransferSink *sink = context_->transfers ? context_->transfers->Begin(request, *this) : nullptr;
    if (!sink) {
        // Refused: the host's sz or rz is told at once instead of waiting out its own timeout.
        SendTransferData(reinterpret_cast<const uint8_t *>(kZmodemAbort.data()), kZmodemAbort.size());
        ToScreen(rest, len);
        return;
    }
    transfer_ = sink;
    SetDiversion(&transferDiversion_);
    const std::string_view head = ZmodemStartBytes(direction);
    sink->HostData(reinterpret_cast<const uint8_t *>(head.data()), head.size());
    if (len > 0) HostData(rest, len);
}

long TelnetConn::SendTransferData(const uint8_t *data, size_t len)
{
    if (len == 0) return 0;
    if (!telnetLayer_) return WriteToHost(data, len) == long(len) ? long(len) : -1;
    std::string doubled;
    doubled.reserve(len + len / 64);
    AppendTelnetData(doubled, data, len);
    return WriteToHost(reinterpret_cast<const uint8_t *>(doubled.data()), doubled.size()) == long(doubled.size()) ? long(len) : -1;
}

// The telnet layer never starts a negotiation of its own; a file is the one reason to ask.
void TelnetConn::AskForBinary()
{
    if (!telnetLayer_) return;
    if (!binaryFromHost()) {
        const uint8_t ask[] = {telnet::IAC, telnet::DO, telnet::OPT_BINARY};
        SendCommand(ask, sizeof ask);
    }
    if (!binaryToHost()) {
        const uint8_t offer[] = {telnet::IAC, telnet::WILL, telnet::OPT_BINARY};
        SendCommand(offer, sizeof offer);
    }
}

size_t TelnetConn::transferQueued() const
{
    return socket ? socket->queued() : 0;
}

void TelnetConn::ResumeTransferData()
{
    if (socket && transfer_ && transfer_->wantsData()) OnReceive();
}

void TelnetConn::TransferEnded(const uint8_t *rest, size_t len)
{
    transfer_ = nullptr;
    SetDiversion(nullptr);
    zmodemScan_.Reset();
    if (len > 0) HostData(rest, len);
    if (shown()) screen.observer->RepaintAll();
}

// The connection closes or goes: the transfer ends without it.
void TelnetConn::EndTransferForGood()
{
    TransferSink *sink = transfer_;
    transfer_ = nullptr;
    if (diversion_ == &transferDiversion_) SetDiversion(nullptr);
    if (sink) sink->LinkGone();
}

} // namespace vetra
