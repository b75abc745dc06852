// The telnet layer: IAC commands are collected in the connection's shared collector and answered
// from one reply table; data runs go to the interpreter.
#include "conn/Telnet.h"

#include <string>
#include <vector>

#include "conn/TelnetConn.h"
#include "core/Interpreter.h"

namespace vetra {

using namespace telnet;

namespace {

void Send(TelnetConn &conn, std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> out(bytes);
    conn.SendRaw(out.data(), out.size());
}

void SendTerminalType(TelnetConn &conn)
{
    std::vector<uint8_t> out = {IAC, SB, OPT_TTYPE, TTYPE_IS};
    const std::string &type = conn.settings.terminalType;
    out.insert(out.end(), type.begin(), type.end());
    out.push_back(IAC);
    out.push_back(SE);
    conn.SendRaw(out.data(), out.size());
}

// The options the client agrees to: the host may echo and suppress go-ahead; the client reports
// its terminal type and window size.
struct OptionReply {
    uint8_t command;  // received WILL or DO
    uint8_t option;
    uint8_t reply;    // sent back with the same option
};

constexpr OptionReply kAccepted[] = {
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

void HandleCommand(TelnetConn &conn, const SeqCollector &seq, uint8_t last)
{
    const uint8_t command = seq.seqBuf[1];
    if (command == WILL || command == DO) {
        HandleOption(conn, command, last);
    } else if (command == WONT || command == DONT) {
        HandleOptionOff(conn, command, last);
    } else if (command == SB && seq.writePos >= 4 && seq.seqBuf[2] == OPT_TTYPE &&
               seq.seqBuf[3] == TTYPE_SEND) {
        SendTerminalType(conn);
    }
    // WONT, DONT, other subnegotiations and every other command: no reply.
}

// One byte of a command being collected; true when the command is complete.
bool CollectCommandByte(SeqCollector &seq, uint8_t b)
{
    seq.Append(b);
    return (seq.writePos == 3 && seq.seqBuf[1] != SB) || b == SE;
}

} // namespace

void InterpretStream(TelnetConn &conn, const uint8_t *data, size_t len)
{
    size_t i = 0;
    while (i < len) {
        const size_t used = Interpret(conn.screen, conn.seq, conn.interpretOptions(), data + i, len - i, conn.hooks);
        i += used > 0 ? used : 1;
    }
}

void ScanReceived(TelnetConn &conn, const uint8_t *data, size_t len)
{
    SeqCollector &seq = conn.seq;
    size_t i = 0;
    while (i < len) {
        const uint8_t b = data[i];
        if (seq.collectingTelnet()) {
            ++i;
            if (CollectCommandByte(seq, b)) {
                HandleCommand(conn, seq, b);
                seq.Clear();
            }
        } else if (b == IAC) {
            ++i;
            // Inside a CSI sequence the byte is a parameter byte, not a command.
            if (seq.writePos == 0 || seq.collectingCsi()) seq.Append(b);
        } else {
            const size_t used = Interpret(conn.screen, seq, conn.interpretOptions(), data + i,
                                          len - i, conn.hooks);
            i += used > 0 ? used : 1;
        }
    }
}

void SendWindowSize(TelnetConn &conn)
{
    const unsigned c = conn.settings.columns, r = conn.settings.rows;
    Send(conn, {IAC, SB, OPT_NAWS, static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r), IAC, SE});
}

} // namespace vetra
