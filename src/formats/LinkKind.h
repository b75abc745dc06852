#pragma once
// One hyperlink handler of the settings file: a URL scheme without "://" (or "@" for mail), the
// program that opens it (empty: the system default) and the underline colour (0x00BBGGRR).
#include <cstdint>
#include <string>

namespace vetra {

struct LinkKind { std::string scheme; std::string program; uint32_t colour; };

} // namespace vetra
