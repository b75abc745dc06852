#pragma once
// The text form of byte strings kept in settings: "^M" for a control character, "\x7f" for any
// byte. Both directions keep a double-byte character (lead byte 0x7F or >= 0x80) whole, so a
// trail byte that happens to be '^' or '\' is never taken for an escape.
#include <string>
#include <string_view>

namespace vetra {

// Text -> bytes. The text ends at its end or at its first zero byte, as in the files it comes from.
std::string DecodeControlString(std::string_view text);

// Bytes -> text for an edit field. 0x00-0x1E become "^@".."^^", 0x7F becomes "\x7f", the rest is
// copied. Not the inverse of decoding for every byte: 0x1E encodes to "^^", which decodes to '^'.
std::string EncodeControlString(std::string_view bytes);

} // namespace vetra
