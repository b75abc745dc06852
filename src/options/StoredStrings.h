#pragma once
// Sending a frequently used string to a BBS or editor tab: control-string text is decoded, ANSI
// text goes out as a coloured paste (its "^[[" made escapes first when it is not control text),
// anything else through SendText (line ends, wrapping, input conversion).
#include <cstdint>
#include <string>

namespace vetra {

class TelnetConn;

// bits: 0x40 control-string text, 0x80 ANSI colours (bits 24-31 of the option word).
void SendStoredString(TelnetConn &conn, std::string text, uint8_t bits);

} // namespace vetra
