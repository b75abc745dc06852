#pragma once
// Windows virtual-key numbers. Key map and menu files store them, so every platform's key events
// are translated onto these before a lookup.
#include <cstdint>

namespace vetra::vk {

inline constexpr uint16_t kBack = 8;
inline constexpr uint16_t kTab = 9;
inline constexpr uint16_t kClear = 12;
inline constexpr uint16_t kReturn = 13;
inline constexpr uint16_t kShift = 16;
inline constexpr uint16_t kControl = 17;
inline constexpr uint16_t kMenu = 18; // Alt
inline constexpr uint16_t kPause = 19;
inline constexpr uint16_t kCapital = 20;
inline constexpr uint16_t kEscape = 27;
inline constexpr uint16_t kSpace = 32;
inline constexpr uint16_t kPrior = 33; // PageUp
inline constexpr uint16_t kNext = 34;  // PageDown
inline constexpr uint16_t kEnd = 35;
inline constexpr uint16_t kHome = 36;
inline constexpr uint16_t kLeft = 37;
inline constexpr uint16_t kUp = 38;
inline constexpr uint16_t kRight = 39;
inline constexpr uint16_t kDown = 40;
inline constexpr uint16_t kSnapshot = 44; // Print Screen
inline constexpr uint16_t kInsert = 45;
inline constexpr uint16_t kDelete = 46;
inline constexpr uint16_t k0 = '0';
inline constexpr uint16_t k9 = '9';
inline constexpr uint16_t kA = 'A';
inline constexpr uint16_t kZ = 'Z';
inline constexpr uint16_t kNumpad0 = 96;
inline constexpr uint16_t kNumpad9 = 105;
inline constexpr uint16_t kMultiply = 106;
inline constexpr uint16_t kAdd = 107;
inline constexpr uint16_t kSubtract = 109;
inline constexpr uint16_t kDecimal = 110;
inline constexpr uint16_t kDivide = 111;
inline constexpr uint16_t kF1 = 112;
inline constexpr uint16_t kF2 = 113;
inline constexpr uint16_t kF3 = 114;
inline constexpr uint16_t kF4 = 115;
inline constexpr uint16_t kF5 = 116;
inline constexpr uint16_t kF6 = 117;
inline constexpr uint16_t kF7 = 118;
inline constexpr uint16_t kF8 = 119;
inline constexpr uint16_t kF9 = 120;
inline constexpr uint16_t kF10 = 121;
inline constexpr uint16_t kF11 = 122;
inline constexpr uint16_t kF12 = 123;
inline constexpr uint16_t kNumLock = 144;
inline constexpr uint16_t kScroll = 145;
inline constexpr uint16_t kOem1 = 186;      // ;
inline constexpr uint16_t kOemPlus = 187;   // +
inline constexpr uint16_t kOemComma = 188;  // ,
inline constexpr uint16_t kOemMinus = 189;  // -
inline constexpr uint16_t kOemPeriod = 190; // .
inline constexpr uint16_t kOem2 = 191;      // /
inline constexpr uint16_t kOem3 = 192;      // `
inline constexpr uint16_t kOem4 = 219;      // [
inline constexpr uint16_t kOem5 = 220;      // backslash
inline constexpr uint16_t kOem6 = 221;      // ]
inline constexpr uint16_t kOem7 = 222;      // '

// PageUp … Down, Insert, Delete: the keys that exist both on the keypad and on their own block.
inline constexpr bool IsNavigationKey(uint16_t v) { return (v >= kPrior && v <= kDown) || v == kInsert || v == kDelete; }

} // namespace vetra::vk

namespace vetra {

// Modifier flags of a key combination, as key map and menu files store them.
inline constexpr uint8_t kKeyShift = 0x04;
inline constexpr uint8_t kKeyCtrl = 0x08;
inline constexpr uint8_t kKeyAlt = 0x10;
inline constexpr uint8_t kKeyKeypad = 0x40; // the navigation key is the numeric-keypad one

} // namespace vetra
