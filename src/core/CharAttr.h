#pragma once
#include <cstdint>

namespace vetra {

// One byte per cell: bits 0-2 foreground, bit 3 bright, bits 4-6 background, bit 7 blink.
using CharAttr = uint8_t;

inline constexpr CharAttr kDefaultAttr = 7;
inline constexpr CharAttr kBright = 0x08;
inline constexpr CharAttr kBlink = 0x80;

constexpr int Foreground(CharAttr a) { return a & 0x0F; } // palette index, bright included
constexpr int Background(CharAttr a) { return (a >> 4) & 0x07; }
constexpr bool Blinks(CharAttr a) { return (a & kBlink) != 0; }

} // namespace vetra
