#pragma once
// What keys and mouse positions mean for the active connection: the key map first, the
// double-byte stepping rules, characters, input-method pairs, hit-testing and links under cells.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/LinkKind.h"

#include "conn/TelnetConn.h"
#include "view/LayoutMetrics.h"
#include "view/VirtualKeys.h"

namespace vetra {

struct AppConfig;

// A key-down on a terminal tab. True when the key map translated it (keyConsumed): the character
// the same key makes is then dropped.
bool KeyDown(TelnetConn &conn, const KeyPress &key, const AppConfig &config);
// A character the key map did not take: echoed locally when asked, sent as its one byte.
void KeyChar(TelnetConn &conn, uint8_t byte);
// An input-method character: one byte, or a pair converted for the host when the site asks.
void ImeChar(TelnetConn &conn, uint16_t value);

struct CellHit {
    int col = 0; // a boundary 0 … cols with snapping, a cell otherwise
    int row = 0; // view row 0 … rows-1
};
// With snap the column moves to the nearer boundary, or (dbcsMouse) past a whole wide character.
CellHit HitTestCell(const TermScreen &screen, const ViewGeometry &g, int x, int y, bool snap, bool dbcsMouse);

// The text of the link that covers a column of a buffer line, if any.
std::optional<std::string> LinkAt(const TermScreen &screen, int line, int col, const std::vector<LinkKind> &kinds);

} // namespace vetra
