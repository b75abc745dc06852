#include "options/StoredStrings.h"

#include "conn/TelnetConn.h"
#include "core/ControlString.h"
#include "view/Selection.h"

namespace vetra {
namespace {

std::string ReplaceAll(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

void SendStoredString(TelnetConn &conn, std::string text, uint8_t bits)
{
    if (bits & 0x40) text = DecodeControlString(text);
    if (!(bits & 0x80)) {
        conn.SendText(text);
        return;
    }
    if (!(bits & 0x40)) text = ReplaceAll(std::move(text), "^[[", "\x1b[");
    // A coloured paste: the site's ESC replacement, never broken into lines. The editor takes
    // the escapes themselves.
    const std::string out = conn.screen.localMode ? text : ReplaceSgrEscapes(text, conn.settings.escReplacement);
    const bool wrap = conn.settings.pasteWrap;
    conn.settings.pasteWrap = false;
    conn.SendText(out);
    conn.settings.pasteWrap = wrap;
}

} // namespace vetra
