#include "view/ViewInput.h"

#include <algorithm>

#include "conn/Link.h"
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
            if (echo) screen.Backspace(2);
            SendTwice(conn, s);
        } else {
            if (echo) screen.Backspace(1);
            conn.SendRaw(s);
        }
        break;
    case vk::kReturn:
        if (conn.state == kClosed && config.enterReconnects) {
            conn.Reconnect();
            break;
        }
        Echo(conn, "\r\n");
        conn.SendRaw(s);
        break;
    case vk::kLeft:
        if (site.dbcsArrows && x > 1 && LeadAt(screen, line, x - 2)) SendTwice(conn, s);
        else conn.SendRaw(s);
        break;
    case vk::kRight:
        if (site.dbcsArrows && LeadAt(screen, line, x)) SendTwice(conn, s);
        else conn.SendRaw(s);
        break;
    case vk::kDelete: {
        const bool wide = site.dbcsDelete && LeadAt(screen, line, x);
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

void ImeChar(TelnetConn &conn, uint16_t value)
{
    const uint8_t lead = uint8_t(value >> 8), trail = uint8_t(value & 0xFF);
    if (lead == 0) {
        KeyChar(conn, trail);
        return;
    }
    uint8_t pair[2] = {lead, trail};
    Echo(conn, std::string_view(reinterpret_cast<const char *>(pair), 2));
    if (uint8_t code = InputConversion(conn.settings.conversion); code == kConvGBToBig5 || code == kConvBig5ToGB)
        TheCodeConverter().Convert(code, pair, pair, 2);
    conn.SendRaw(pair, 2);
}

CellHit HitTestCell(const TermScreen &screen, const ViewGeometry &g, int x, int y, bool snap, bool dbcsMouse)
{
    const int cw = std::max(1, g.cellWidth), ch = std::max(1, g.cellHeight);
    const int dx = std::max(0, x - g.originX), dy = std::max(0, y - g.originY);
    int col = dx / cw;
    const int row = std::clamp(dy / ch, 0, std::max(0, screen.rows - 1));
    if (snap) {
        const int line = screen.viewTop + row;
        const bool nearRight = 2 * (dx % cw) > cw;
        if (dbcsMouse) {
            if (col > 0 && LeadAt(screen, line, col - 1)) ++col;
            else if (!LeadAt(screen, line, col) && nearRight) ++col;
        } else if (nearRight) {
            ++col;
        }
    }
    col = std::min(col, screen.cols);
    if (dx < cw) col = 0;
    return {col, row};
}

std::optional<std::string> LinkAt(const TermScreen &screen, int line, int col, const std::vector<LinkKind> &kinds)
{
    const TermLine *l = screen.line(line);
    if (!l || !l->hasLink) return std::nullopt;
    const int cols = l->cols();
    for (const LinkSpan &span : FindLinks(kinds, l->chars(), cols)) {
        if (col < span.start || col >= span.start + span.length) continue;
        const int start = std::clamp(span.start, 0, cols);
        const int n = std::clamp(span.length, 0, cols - start);
        return std::string(reinterpret_cast<const char *>(l->chars()) + start, size_t(n));
    }
    return std::nullopt;
}

} // namespace vetra
