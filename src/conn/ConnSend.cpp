// What a connection sends: raw bytes, and text shaped by line ends, wrapping and input conversion.
#include <algorithm>
#include <cstring>

#include "conn/ConnContext.h"
#include "conn/PasteWrap.h"
#include "conn/TelnetConn.h"
#include "core/CodeConverter.h"
#include "core/CodePage.h"

namespace vetra {

void TelnetConn::FeedLocal(const uint8_t *data, size_t len)
{
    keptSelection = false; // the screen under it changes
    Interpret(screen, seq, interpretOptions(), data, len, hooks);
}

void TelnetConn::HostData(const uint8_t *data, size_t len)
{
    if (diversion_) {
        const size_t took = std::min(len, diversion_->HostData(data, len));
        if (diversion_ || took == len) return;
        data += took;
        len -= took;
    }
    ToScreenOrTransfer(data, len);
}

void TelnetConn::ToScreen(const uint8_t *data, size_t len)
{
    keptSelection = false; // the screen under it changes
    if (!IsUtf8Host(codePage())) {
        Interpret(screen, seq, interpretOptions(), data, len, hooks);
        CheckDbcsProbe();
        return;
    }
    // A UTF-8 site's text becomes the screen form before the interpreter; automatic replies look
    // at what it became.
    utf8Screen_.clear();
    utf8In_.setForm(screenForm());
    utf8In_.Feed(data, len, utf8Screen_);
    const auto *converted = reinterpret_cast<const uint8_t *>(utf8Screen_.data());
    const uint8_t *received = receiveStart_;
    if (receiveStart_) receiveStart_ = converted;
    Interpret(screen, seq, interpretOptions(), converted, utf8Screen_.size(), hooks);
    receiveStart_ = received;
    CheckDbcsProbe();
}

std::string TelnetConn::ForHost(std::string_view screenText, bool inputConversion) const
{
    const uint8_t code = inputConversion ? InputConversion(settings.conversion) : kConvNone;
    const SiteCodePage page = codePage();
    if (page == SiteCodePage::Gb) return code == kConvNone ? std::string(screenText) : TheCodeConverter().Convert(code, screenText);
    if (page == SiteCodePage::Big5 && code == kConvNone) return std::string(screenText);
    std::u32string text = ScreenToUnicode(screenForm(), screenText);
    if (code != kConvNone) text = TheCodeConverter().ConvertText(code, text);
    return EncodeForHost(page, text);
}

std::string TelnetConn::ConnectFailedText() const
{
    const std::string shown = context_->uiText ? context_->uiText(kConnectFailedText) : kConnectFailedText;
    return Utf8ToGbk(shown) + "  ";
}

std::string TelnetConn::FromProgramText(std::string_view gbk) const
{
    if (screenForm() == ScreenForm::Gb) return std::string(gbk);
    return EncodeForScreen(screenForm(), GbkToUnicode(gbk));
}

void TelnetConn::sendReply(std::string_view bytes)
{
    if (IsUtf8Host(codePage())) SendRaw(ForHost(bytes, false));
    else SendRaw(bytes);
}

long TelnetConn::SendRaw(const uint8_t *data, size_t len)
{
    // A running transfer owns the data stream: a key or a timed send would land inside the file.
    if (transfer_) return -1;
    if (len == 0 || !telnetLayer_ || state == kStateLocal || !std::memchr(data, telnet::IAC, len)) return WriteToHost(data, len);
    std::string doubled;
    doubled.reserve(len + 16);
    AppendTelnetData(doubled, data, len);
    const long n = WriteToHost(reinterpret_cast<const uint8_t *>(doubled.data()), doubled.size());
    if (n < 0 || size_t(n) == doubled.size()) return n < 0 ? n : long(len);
    // Part was taken: the data bytes whose wire bytes went out. A pair cut in two is completed,
    // so the caller's next send starts on a whole byte.
    size_t wire = 0, taken = 0;
    while (taken < len && wire < size_t(n)) wire += data[taken++] == telnet::IAC ? 2 : 1;
    if (wire > size_t(n) && WriteToHost(&telnet::IAC, 1) != 1) --taken;
    return long(taken);
}

long TelnetConn::SendCommand(const uint8_t *data, size_t len) { return WriteToHost(data, len); }

long TelnetConn::WriteToHost(const uint8_t *data, size_t len)
{
    // A key held for the double-byte probe goes before anything sent after it.
    if (dbcsProbe_.pending) FinishDbcsProbe();
    secondsIdle = 0;
    if (len == 0) return 0;
    if (state == kStateLocal) {
        FeedLocal(data, len);
        return 0;
    }
    if (!socket) {
        if (!rawSink) return -1;
        rawSink(data, len);
        return long(len);
    }
    if (state != kStateConnected) return -1;
    long n = socket->Write(data, len);
    if (n > 0 && rawSink) rawSink(data, size_t(n));
    return n;
}

void TelnetConn::PasteBlock(std::string_view text)
{
    // Each piece of a block starts under the column where the paste began.
    const int column = screen.cursorX;
    size_t start = 0;
    while (start < text.size()) {
        size_t cr = text.find('\r', start);
        std::string_view piece = text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
        SendRaw(piece);
        if (cr == std::string_view::npos) break;
        screen.cursorX = column;
        if (screen.cursorY >= screen.lastLine) screen.OpenLine(nullptr, nullptr, 0);
        else screen.CursorDown(1);
        screen.cursorX = column;
        start = cr + 2; // the CR and the byte after it
    }
}

long TelnetConn::SendText(std::string_view text, bool blockPaste)
{
    if (screenForm() == ScreenForm::Gb) return SendScreenText(text, blockPaste);
    return SendScreenText(FromProgramText(text), blockPaste);
}

long TelnetConn::SendScreenText(std::string_view text, bool blockPaste)
{
    std::string lineEnd(keyMap ? keyMap->LineEnd() : std::string_view("\r"));
    if (state == kStateLocal) {
        if (blockPaste) PasteBlock(text);
        else if (!settings.pasteWrap || text.find("\x1b[") != std::string_view::npos) SendRaw(text);
        else SendRaw(WrapPaste(text, context_->config.editorColumns, screen.cursorX, "\r\n"));
        return long(text.size());
    }
    // The connection's own wrap settings: users set them per site and expect them to hold.
    std::string out = settings.pasteWrap ? WrapPaste(text, settings.pasteWrapColumns, 0, lineEnd)
                                         : ReplaceLineEnds(text, lineEnd);
    out = ForHost(out, true);
    const auto *p = reinterpret_cast<const uint8_t *>(out.data());
    size_t sent = 0;
    while (sent < out.size()) {
        long n = SendRaw(p + sent, out.size() - sent);
        if (n <= 0) return -1; // the rest is dropped
        sent += size_t(n);
    }
    return long(sent);
}

} // namespace vetra
