#pragma once
// The telnet stage: a byte machine in front of the interpreter that takes every telnet command
// out of the received bytes, wherever it falls (in text, inside an escape sequence or a control
// string), and hands the data between commands on in runs. It knows nothing of screens or
// sequences: the bytes around a command join up again downstream as if it had not been there.
// Its state lives here, so a command split across receives completes in a later one.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vetra {

// What the stage finds in the received bytes, in the order it finds it.
class TelnetEvents {
public:
    virtual ~TelnetEvents() = default;
    // A run of data bytes. IAC IAC arrives as a run of one 0xFF. Runs point into the bytes fed.
    virtual void TelnetData(const uint8_t *data, size_t len) = 0;
    // WILL, WONT, DO or DONT and its option.
    virtual void TelnetOption(uint8_t verb, uint8_t option) = 0;
    // IAC SB option ... IAC SE: the option and the first bytes of its parameters (at most
    // TelnetStage::kSubKept; the rest is counted in total, not kept).
    virtual void TelnetSubnegotiation(uint8_t option, const uint8_t *kept, size_t keptLen, size_t total) = 0;
    // IAC and any other byte (NOP, GA, AYT, ...): a command of two bytes.
    virtual void TelnetCommand(uint8_t) {}
};

class TelnetStage {
public:
    enum class State : uint8_t {
        Data,       // plain data
        Iac,        // an IAC came: the command byte is next
        Option,     // WILL, WONT, DO or DONT came: the option byte is next
        SubOption,  // IAC SB came: the option it is about is next
        Sub,        // the parameters of a subnegotiation
        SubIac,     // an IAC inside a subnegotiation: SE ends it, IAC is a parameter byte 0xFF
    };
    static constexpr size_t kSubKept = 16; // enough for every subnegotiation that is answered

    // Every received byte, in order, in receives of any size.
    void Feed(const uint8_t *data, size_t len, TelnetEvents &events);
    State state() const { return state_; }
    // A new session: no command half read.
    void Reset() { *this = TelnetStage{}; }

private:
    // A byte after IAC outside a subnegotiation.
    void AfterIac(uint8_t b, TelnetEvents &events);

    State state_ = State::Data;
    uint8_t verb_ = 0;      // in Option
    uint8_t subOption_ = 0; // in Sub, SubIac
    uint8_t subKept_[kSubKept] = {};
    size_t subLen_ = 0;     // parameter bytes seen (kept or not)
};

// Bytes to the host as telnet data (RFC 854): every 0xFF doubled, appended to out.
void AppendTelnetData(std::string &out, const uint8_t *data, size_t len);

} // namespace vetra
