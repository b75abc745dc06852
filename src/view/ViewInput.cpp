#include "view/ViewInput.h"

#include <QTimer>
#include <algorithm>

#include "core/CodeConverter.h"
#include "formats/AppConfig.h"

namespace vetra {
namespace {

bool LeadAt(const TermScreen &screen, int line, int col)
{
    const TermLine *l = screen.line(line);
    return l && col >= 0 && col < l->cols() && IsDoubleByteLead(*l, col);
}

void SendTwice(TelnetConn &conn, std::string_view s) { conn.SendRaw(std::string(s) + std::string(s)); }

// A cursor key the double-byte rule doubles: as the board was found to step, or a probe of it
// (ConnDbcsProbe.cpp) with the timer that ends it when no echo comes.
void DoubledKey(TelnetConn &conn, std::string_view s, int direction)
{
    switch (conn.dbcsStepHere()) {
    case SiteExtras::kDbcsStepByCharacter: conn.SendRaw(s); return;
    case SiteExtras::kDbcsStepByByte: SendTwice(conn, s); return;
    default: break;
    }
    // Without a host (an editor, a test's sink) no echo can come.
    if (conn.state != kStateConnected || !conn.socket) {
        SendTwice(conn, s);
        return;
    }
    const int probe = conn.StartDbcsProbe(s, direction);
    QTimer::singleShot(kDbcsProbeWaitMs, [c = &conn, life = conn.lifeToken(), probe] {
        if (!life.expired()) c->DbcsProbeTimedOut(probe);
    });
}

void Echo(TelnetConn &conn, std::string_view bytes)
{
    if (conn.settings.localEcho) conn.FeedLocal(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
}

} // namespace

bool KeyDown(TelnetConn &conn, const KeyPress &key, const AppConfig &config)
{
    if (!conn.keyMap) return false;
    auto found = conn.keyMap->Lookup(key.vk, key.extended, key.shift, key.ctrl);
    if (!found) return false;
    const std::string_view s = *found;
    TermScreen &screen = conn.screen;
    const SiteSettings &site = conn.settings;
    const int x = screen.cursorX, line = screen.cursorY;
    const bool echo = site.localEcho;
    switch (key.vk) {
    case vk::kBack:
        if (x > 1 && site.dbcsBackspace && LeadAt(screen, line, x - 2)) {
            if (echo) {
                // Our own echo: nothing to learn from the host's.
                screen.Backspace(2);
                if (conn.dbcsStepHere() == SiteExtras::kDbcsStepByCharacter) conn.SendRaw(s);
                else SendTwice(conn, s);
            } else {
                DoubledKey(conn, s, -1);
            }
        } else {
            if (echo) screen.Backspace(1);
            conn.SendRaw(s);
        }
        break;
    case vk::kReturn:
        if (conn.state == kStateClosed && config.enterReconnects) {
            // A held Return repeats faster than a host-key question comes and goes: each repeat
            // would answer one and start the next attempt. After a refusal here the Return may be
            // the very one that answered; the reconnect command still tries again.
            if (!key.repeat && !conn.refusedHere()) conn.Reconnect();
            break;
        }
        Echo(conn, "\r\n");
        conn.SendRaw(s);
        break;
    case vk::kLeft:
        if (site.dbcsArrows && x > 1 && LeadAt(screen, line, x - 2)) DoubledKey(conn, s, -1);
        else conn.SendRaw(s);
        break;
    case vk::kRight:
        if (site.dbcsArrows && LeadAt(screen, line, x)) DoubledKey(conn, s, +1);
        else conn.SendRaw(s);
        break;
    case vk::kDelete: {
        // Delete moves no cursor to learn from: it follows what the other keys found.
        const bool wide = site.dbcsDelete && LeadAt(screen, line, x) && conn.dbcsStepHere() != SiteExtras::kDbcsStepByCharacter;
        if (echo) screen.DeleteChars(wide ? 2 : 1);
        if (wide) SendTwice(conn, s);
        else conn.SendRaw(s);
        break;
    }
    default: conn.SendRaw(s);
    }
    return true;
}

void KeyChar(TelnetConn &conn, uint8_t byte)
{
    const char c = char(byte);
    Echo(conn, std::string_view(&c, 1));
    conn.SendRaw(&byte, 1);
}

uint16_t ScreenValue(ScreenForm form, char32_t ch)
{
    const std::string b = EncodeForScreen(form, std::u32string_view(&ch, 1));
    return b.size() == 1 ? uint8_t(b[0]) : uint16_t(uint8_t(b[0]) << 8 | uint8_t(b[1]));
}

void ImeChar(TelnetConn &conn, uint16_t value)
{
    const uint8_t lead = uint8_t(value >> 8), trail = uint8_t(value & 0xFF);
    if (lead == 0) {
        KeyChar(conn, trail);
        return;
    }
    const char pair[2] = {char(lead), char(trail)};
    Echo(conn, std::string_view(pair, 2));
    conn.SendRaw(conn.ForHost(std::string_view(pair, 2), true));
}

} // namespace vetra
