#pragma once
// The program code page (GBK / CP936) and Unicode: the one place where bytes become characters
// and back. Used where text meets the window system: painting, clipboard, input method, dialogs,
// file names. Bytes that do not decode become U+FFFD; characters GBK cannot hold become '?'.
#include <cstdint>
#include <string>
#include <string_view>

namespace vetra {

// The one pairing rule, the same in both forms (each has its lead bytes in 0x81-0xFE): walking
// from a row's first cell (or a text's first byte), 0x00 and bytes from 0x7F up begin a
// two-column character; any other byte is one column.
constexpr bool BeginsPair(uint8_t b) { return b == 0x00 || b >= 0x7F; }

inline constexpr char32_t kReplacementChar = 0xFFFD;

// One cell pair of the screen (lead byte as IsDoubleByteLead pairs them) -> one character, or
// U+FFFD when the pair is not a GBK character. Table lookup; cheap enough for every repaint.
char32_t DecodeGbkPair(uint8_t lead, uint8_t trail);
// One single-byte cell: ASCII as itself, 0x80 the euro sign, any other high byte U+FFFD.
char32_t DecodeGbkByte(uint8_t b);

// Whole strings. A lead byte whose next byte is not a valid trail gives U+FFFD alone and the next
// byte is decoded on its own, so ASCII after a stray lead byte is never lost.
std::u32string GbkToUnicode(std::string_view gbk);
std::string GbkToUtf8(std::string_view gbk);

std::string UnicodeToGbk(std::u32string_view text);
// The GBK code of one character: below 0x100 a single byte, 0 when GBK has none.
uint16_t GbkCodeOf(char32_t c);
std::string Utf8ToGbk(std::string_view utf8);

// UTF-8 <-> UTF-32; malformed UTF-8 sequences decode to U+FFFD.
std::u32string Utf8ToUnicode(std::string_view utf8);
std::string UnicodeToUtf8(std::u32string_view text);

} // namespace vetra
