#pragma once
// The telnet layer: takes IAC commands out of received data, answers the option negotiations a
// host starts and hands every other byte to the interpreter. It never starts a negotiation.
#include <cstddef>
#include <cstdint>

namespace vetra {

struct TelnetConn;

namespace telnet {
inline constexpr uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250,
                         SE = 240;
inline constexpr uint8_t OPT_ECHO = 1, OPT_SGA = 3, OPT_TTYPE = 24, OPT_NAWS = 31;
inline constexpr uint8_t TTYPE_IS = 0, TTYPE_SEND = 1;
} // namespace telnet

// One receive: separates commands from data and interprets the data (then the refresh runs once
// per interpreted run). Commands split across receives complete in a later one.
void ScanReceived(TelnetConn &conn, const uint8_t *data, size_t len);

// The NAWS report from the connection's settings (columns, rows), sent whether or not asked.
void SendWindowSize(TelnetConn &conn);

} // namespace vetra
