#pragma once
// The printed forms of a connection's screen, shared by "replay" and "connect".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/SiteCodePage.h"

namespace vetra {
class TermLine;
class TermScreen;
struct TelnetConn;
} // namespace vetra

namespace vetra::board {
struct BoardScreen;
}

namespace vetra::cli {

// The recognised board screen as one JSON object (kind, cursorRow, firstRow, lastRow, items,
// reader); rows the screen does not have are null.
std::string BoardJson(const board::BoardScreen &screen);

// One JSON object: the site's code page, geometry, cursor, scroll region, attribute state, every
// buffer line as {"chars", "attrs", "hasLink", "text"}, the board screen recognised on the live
// screen ("board") and "sent", the bytes the client sent back, as lowercase hex. "chars" holds
// the line's bytes as the code points U+0000-U+00FF equal to them; "text" is the line decoded in
// the screen form, trailing blanks removed.
std::string ScreenJson(const TelnetConn &conn, const std::string &sent);

// The live screen decoded to UTF-8 in `form`, trailing blanks removed, one line per row.
std::string ScreenText(const TermScreen &screen, ScreenForm form);
// One line so.
std::string LineText(const TermLine &line, ScreenForm form);

// The buffer from its first to its last non-blank line as an ANSI file (nothing when blank).
std::string ScreenAnsi(const TermScreen &screen);

// The live screen as one self-contained HTML page in the default palette.
std::string ScreenHtml(const TermScreen &screen, ScreenForm form);

// "sent" keeps the first bytes the client sent, for reading the negotiation: a host (or a replayed
// file) that makes the client answer for ever must not grow it without bound.
inline constexpr size_t kSentRecordMax = 64 * 1024;
void RecordSent(std::string &record, const uint8_t *data, size_t len);

// One of the above by name ("json", "text", "ansi", "html"); nullopt for any other name.
std::optional<std::string> FormatScreen(const std::string &format, const TelnetConn &conn,
                                        const std::string &sent);

} // namespace vetra::cli
