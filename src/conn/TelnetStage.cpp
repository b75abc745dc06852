// The telnet stage's byte machine (RFC 854, 855). Data runs are found with memchr, so a receive
// without an IAC costs one scan and one hand-over.
#include "conn/TelnetStage.h"

#include <cstring>

namespace vetra {

namespace {
constexpr uint8_t kIac = 255, kDont = 254, kWill = 251, kSb = 250, kSe = 240;
}

void TelnetStage::AfterIac(uint8_t b, TelnetEvents &events)
{
    if (b >= kWill && b <= kDont) {
        verb_ = b;
        state_ = State::Option;
    } else if (b == kSb) {
        state_ = State::SubOption;
    } else {
        // IAC IAC is handed on by the caller as data; every other byte is a command of its own.
        state_ = State::Data;
        events.TelnetCommand(b);
    }
}

void TelnetStage::Feed(const uint8_t *data, size_t len, TelnetEvents &events)
{
    const uint8_t *p = data;
    const uint8_t *const end = data + len;
    while (p < end) {
        switch (state_) {
        case State::Data: {
            const auto *iac = static_cast<const uint8_t *>(std::memchr(p, kIac, size_t(end - p)));
            const uint8_t *runEnd = iac ? iac : end;
            if (runEnd > p) events.TelnetData(p, size_t(runEnd - p));
            if (!iac) return;
            p = iac + 1;
            state_ = State::Iac;
            break;
        }
        case State::Iac:
            if (*p == kIac) {
                state_ = State::Data;
                events.TelnetData(p, 1); // the second of the pair: one data byte 0xFF
            } else {
                AfterIac(*p, events);
            }
            ++p;
            break;
        case State::Option:
            state_ = State::Data;
            events.TelnetOption(verb_, *p++);
            break;
        case State::SubOption:
            subOption_ = *p++;
            subLen_ = 0;
            state_ = State::Sub;
            break;
        case State::Sub: {
            const auto *iac = static_cast<const uint8_t *>(std::memchr(p, kIac, size_t(end - p)));
            const uint8_t *runEnd = iac ? iac : end;
            for (; p < runEnd; ++p, ++subLen_)
                if (subLen_ < kSubKept) subKept_[subLen_] = *p;
            if (iac) {
                p = iac + 1;
                state_ = State::SubIac;
            }
            break;
        }
        case State::SubIac: {
            const uint8_t b = *p++;
            if (b == kIac) { // a parameter byte 0xFF
                if (subLen_ < kSubKept) subKept_[subLen_] = b;
                ++subLen_;
                state_ = State::Sub;
            } else if (b == kSe) {
                state_ = State::Data;
                events.TelnetSubnegotiation(subOption_, subKept_, subLen_ < kSubKept ? subLen_ : kSubKept, subLen_);
            } else {
                // IAC and another byte cannot stand inside a subnegotiation: the host lost its
                // end. The subnegotiation is dropped unanswered and the byte read as a command.
                AfterIac(b, events);
            }
            break;
        }
        }
    }
}

void AppendTelnetData(std::string &out, const uint8_t *data, size_t len)
{
    const uint8_t *p = data;
    const uint8_t *const end = data + len;
    while (p < end) {
        const auto *iac = static_cast<const uint8_t *>(std::memchr(p, kIac, size_t(end - p)));
        const uint8_t *runEnd = iac ? iac + 1 : end;
        out.append(reinterpret_cast<const char *>(p), size_t(runEnd - p));
        if (iac) out.push_back(char(kIac));
        p = runEnd;
    }
}

} // namespace vetra
