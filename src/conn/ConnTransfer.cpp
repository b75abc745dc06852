// A connection's file transfers: the start found in the host's data, the data diverted to the
// transfer while it runs, and what it sends.
#include <algorithm>

#include "conn/ConnContext.h"
#include "conn/Telnet.h"
#include "conn/TelnetConn.h"

namespace vetra {
void TelnetConn::ToScreenOrTransfer(const uint8_t *data, size_t len)
{
    const ZmodemScanner::Found start = zmodemScan_.Scan(data, len);
    // The start's own bytes are not shown: the transfer gets them whole.
    const size_t shown = start.found ? (start.end >= kZmodemStartLength ? start.end - kZmodemStartLength : 0) : len;
    ToScreen(data, shown);
    if (start.found) BeginTransfer(start.direction, data + start.end, len - start.end);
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
