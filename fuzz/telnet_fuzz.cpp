// The telnet stage against a plain byte-at-a-time reading of the same rules: any bytes, cut into
// receives anywhere, give the same data and the same commands in the same order. And data sent
// with every 0xFF doubled comes back out of the stage as it was, with no command in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "conn/TelnetStage.h"

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

// Everything the stage reports, as one string: data bytes as they are, each event tagged.
struct Log : vetra::TelnetEvents {
    std::string data, events;
    void TelnetData(const uint8_t *p, size_t n) override
    {
        Check(n > 0);
        data.append(reinterpret_cast<const char *>(p), n);
        events += 'd' + std::to_string(data.size()) + ';';
    }
    void TelnetOption(uint8_t verb, uint8_t option) override
    {
        events += 'o' + std::to_string(verb) + ',' + std::to_string(option) + ';';
    }
    void TelnetSubnegotiation(uint8_t option, const uint8_t *kept, size_t keptLen, size_t total) override
    {
        Check(keptLen <= vetra::TelnetStage::kSubKept && keptLen <= total);
        events += 's' + std::to_string(option) + ',' + std::string(reinterpret_cast<const char *>(kept), keptLen) +
                  ',' + std::to_string(total) + ';';
    }
    void TelnetCommand(uint8_t c) override { events += 'c' + std::to_string(c) + ';'; }
};

// RFC 854/855 read one byte at a time, as plainly as it can be written.
void Reference(const std::string &in, Log &log)
{
    enum { Data, Iac, Option, SubOption, Sub, SubIac } state = Data;
    uint8_t verb = 0, option = 0;
    std::string sub;
    size_t total = 0;
    auto afterIac = [&](uint8_t b) {
        if (b >= 251 && b <= 254) {
            verb = b;
            state = Option;
        } else if (b == 250) {
            state = SubOption;
        } else {
            state = Data;
            log.TelnetCommand(b);
        }
    };
    auto subByte = [&](uint8_t b) {
        if (sub.size() < vetra::TelnetStage::kSubKept) sub += char(b);
        ++total;
    };
    for (unsigned char b : in) {
        switch (state) {
        case Data:
            if (b == 255) state = Iac;
            else log.TelnetData(&b, 1);
            break;
        case Iac:
            if (b == 255) {
                state = Data;
                log.TelnetData(&b, 1);
            } else {
                afterIac(b);
            }
            break;
        case Option:
            state = Data;
            log.TelnetOption(verb, b);
            break;
        case SubOption:
            option = b;
            sub.clear();
            total = 0;
            state = Sub;
            break;
        case Sub:
            if (b == 255) state = SubIac;
            else subByte(b);
            break;
        case SubIac:
            if (b == 255) {
                subByte(b);
                state = Sub;
            } else if (b == 240) {
                state = Data;
                log.TelnetSubnegotiation(option, reinterpret_cast<const uint8_t *>(sub.data()), sub.size(), total);
            } else {
                afterIac(b);
            }
            break;
        }
    }
}

// Data events of the reference come a byte at a time: only the bytes and the places of the
// other events in the data are compared, not where the runs were cut.
std::string WithoutRuns(const std::string &events)
{
    std::string out;
    for (size_t i = 0; i < events.size();) {
        const size_t end = events.find(';', i) + 1;
        if (events[i] != 'd') out += events.substr(i, end - i);
        else if (end >= events.size() || events[end] != 'd') out += events.substr(i, end - i);
        i = end;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool asSent = in.ConsumeBool();
    std::string bytes = in.ConsumeRandomLengthString(4096);
    const std::string original = bytes;
    if (asSent) {
        std::string doubled;
        vetra::AppendTelnetData(doubled, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        std::swap(bytes, doubled);
    }
    Log expected;
    Reference(bytes, expected);
    vetra::TelnetStage stage;
    Log got;
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t n = std::min(bytes.size() - pos, in.ConsumeIntegralInRange<size_t>(1, 64));
        stage.Feed(reinterpret_cast<const uint8_t *>(bytes.data()) + pos, n, got);
        pos += n;
    }
    Check(got.data == expected.data);
    Check(WithoutRuns(got.events) == WithoutRuns(expected.events));
    if (asSent) { // what was sent comes out as it was, and nothing else
        Check(got.data == original);
        Check(got.events.find_first_of("osc") == std::string::npos);
        Check(stage.state() == vetra::TelnetStage::State::Data);
    }
    return 0;
}
