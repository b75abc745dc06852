// The telnet layer's answers: one reply table for the options a host asks about, the terminal
// type and window size. The stage finds the commands; data runs go to the connection.
#include "conn/Telnet.h"

#include <string>
#include <vector>

#include "conn/TelnetConn.h"
#include "conn/TelnetStage.h"

namespace vetra {

using namespace telnet;

namespace {

void Send(TelnetConn &conn, std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> out(bytes);
    conn.SendCommand(out.data(), out.size());
}

// A subnegotiation's parameters are data: a 0xFF among them is doubled.
void SendSubnegotiation(TelnetConn &conn, uint8_t option, const uint8_t *params, size_t len)
{
    std::string out = {char(IAC), char(SB), char(option)};
    AppendTelnetData(out, params, len);
    out += {char(IAC), char(SE)};
    conn.SendCommand(reinterpret_cast<const uint8_t *>(out.data()), out.size());
}

void SendTerminalType(TelnetConn &conn)
{
    std::string params(1, char(TTYPE_IS));
    params += conn.settings.terminalType;
    SendSubnegotiation(conn, OPT_TTYPE, reinterpret_cast<const uint8_t *>(params.data()), params.size());
}

// The options the client agrees to: the host may echo and suppress go-ahead; the client reports
// its terminal type and window size; both sides may send 8-bit data (BINARY), without which a
// host clears the high bit of every byte typed.
struct OptionReply {
    uint8_t command;  // received WILL or DO
    uint8_t option;
    uint8_t reply;    // sent back with the same option
};

constexpr OptionReply kAccepted[] = {
    {WILL, OPT_BINARY, DO},
    {DO, OPT_BINARY, WILL},
    {WILL, OPT_ECHO, DO},
    {WILL, OPT_SGA, DO},
    {DO, OPT_TTYPE, WILL},
    {DO, OPT_NAWS, WILL},
};

// The host's WILL or DO asks for the option on; the reply agrees or refuses. Answered only when
// it would change the option's state: once on (or refused) a repeated request changes nothing.
void HandleOption(TelnetConn &conn, uint8_t command, uint8_t option)
{
    uint8_t &state = command == WILL ? conn.options.host[option] : conn.options.client[option];
    for (const OptionReply &r : kAccepted) {
        if (r.command == command && r.option == option) {
            if (state == TelnetOptionStates::kOn) return;
            state = TelnetOptionStates::kOn;
            Send(conn, {IAC, r.reply, option});
            if (option == OPT_NAWS) SendWindowSize(conn);
            return;
        }
    }
    if (state == TelnetOptionStates::kOff) return;
    state = TelnetOptionStates::kOff;
    Send(conn, {IAC, command == WILL ? DONT : WONT, option});
}

// WONT and DONT turn an option off without a reply, so a later request for it is answered again.
void HandleOptionOff(TelnetConn &conn, uint8_t command, uint8_t option)
{
    (command == WONT ? conn.options.host : conn.options.client)[option] = TelnetOptionStates::kOff;
}

// The stage's findings for one connection.
struct Replies : TelnetEvents {
    explicit Replies(TelnetConn &c) : conn(c) {}
    void TelnetData(const uint8_t *data, size_t len) override { conn.HostData(data, len); }
    void TelnetOption(uint8_t verb, uint8_t option) override
    {
        if (verb == WILL || verb == DO) HandleOption(conn, verb, option);
        else HandleOptionOff(conn, verb, option);
    }
    void TelnetSubnegotiation(uint8_t option, const uint8_t *kept, size_t keptLen, size_t) override
    {
        if (option == OPT_TTYPE && keptLen >= 1 && kept[0] == TTYPE_SEND) SendTerminalType(conn);
        // Other subnegotiations: no reply.
    }
    // Two-byte commands (GA, NOP, AYT, ...) ask for nothing this client gives.
    TelnetConn &conn;
};

} // namespace

void InterpretStream(TelnetConn &conn, const uint8_t *data, size_t len)
{
    if (len > 0) conn.HostData(data, len);
}

void ScanReceived(TelnetConn &conn, const uint8_t *data, size_t len)
{
    Replies replies(conn);
    conn.telnetStage.Feed(data, len, replies);
}

void SendWindowSize(TelnetConn &conn)
{
    const unsigned c = conn.settings.columns, r = conn.settings.rows;
    const uint8_t size[] = {uint8_t(c >> 8), uint8_t(c), uint8_t(r >> 8), uint8_t(r)};
    SendSubnegotiation(conn, OPT_NAWS, size, sizeof size);
}

} // namespace vetra
