#pragma once
// The text form of byte strings kept in settings: "^M" for a control character, "\x7f" for any
// byte. Both directions keep a double-byte character (BeginsPair) whole, so a
// trail byte that happens to be '^' or '\' is never taken for an escape.
#include <string>
#include <string_view>

#include "core/SiteCodePage.h"

namespace vetra {

// Text -> bytes. The text ends at its end or at its first zero byte, as in the files it comes from.
std::string DecodeControlString(std::string_view text);

// Control-string text stored in the program code page (GBK) as the same text in a screen form:
// the escapes ("^M", "\x1b") are kept as they stand, the characters between them are encoded
// in `form`. `whole` tells whether the form had every character (one it lacks becomes "□").
std::string ControlTextInForm(std::string_view gbkText, ScreenForm form, bool *whole = nullptr);

// Bytes -> text for an edit field. 0x00-0x1E become "^@".."^^", 0x7F becomes "\x7f", the rest is
// copied. Not the inverse of decoding for every byte: 0x1E encodes to "^^", which decodes to '^'.
std::string EncodeControlString(std::string_view bytes);

} // namespace vetra
