#pragma once
// A connection's screen as the recogniser reads it: the shown rows decoded cell by cell.
#include <cstdint>
#include <functional>

#include "board/BoardScreen.h"

namespace vetra {
class TermScreen;
}

namespace vetra::board {

// Decodes a double-byte pair, or a single byte when trail is negative, to one character.
using CellDecoder = std::function<char32_t(uint8_t lead, int trail)>;

// The program's code page (GB), as the painter shows a screen today.
char32_t DecodeGbCell(uint8_t lead, int trail);

// The rows from screenTop, with the cursor relative to them. The pairing of bytes is the
// painter's: a byte of 0x7F and above (or 0x00) starts a pair unless it is the row's last.
ScreenRows DecodeScreenRows(const TermScreen &screen, const CellDecoder &decode = DecodeGbCell);

} // namespace vetra::board
