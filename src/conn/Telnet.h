#pragma once
// The telnet layer of a connection: the stage (TelnetStage.h) takes the commands out of what the
// host sends, and this answers the option negotiations a host starts; the data goes on to the
// connection's one output point (TelnetConn::HostData). It never starts a negotiation.
#include <cstddef>
#include <cstdint>

namespace vetra {

struct TelnetConn;

namespace telnet {
inline constexpr uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250,
                         GA = 249, NOP = 241, SE = 240;
inline constexpr uint8_t OPT_BINARY = 0, OPT_ECHO = 1, OPT_SGA = 3, OPT_TTYPE = 24, OPT_NAWS = 31;
inline constexpr uint8_t TTYPE_IS = 0, TTYPE_SEND = 1;
} // namespace telnet

// What has been agreed for each option in this session, so a request that would not change an
// option's state goes unanswered (the telnet loop rule): a host that repeats DO NAWS without
// reading would otherwise get 12 bytes back for every 3 it sends.
struct TelnetOptionStates {
    enum : uint8_t { kUnasked = 0, kOn = 1, kOff = 2 };
    uint8_t host[256] = {};   // options the host performs (its WILL, WONT)
    uint8_t client[256] = {}; // options the client performs (the host's DO, DONT)
};

// One receive through the connection's telnet stage: commands are answered, data runs go to the
// connection's output point (then the refresh runs once per run). Commands split across
// receives complete in a later one.
void ScanReceived(TelnetConn &conn, const uint8_t *data, size_t len);

// One receive of a stream without the telnet layer (SSH, a WebSocket gateway that does not speak
// telnet): all of it is data for the connection's output point.
void InterpretStream(TelnetConn &conn, const uint8_t *data, size_t len);

// The NAWS report from the connection's settings (columns, rows), sent whether or not asked.
void SendWindowSize(TelnetConn &conn);

} // namespace vetra
