// What a WebSocket gateway (or an SSH host) sends is held for the connection in a TransportInbox:
// messages of any size in any order, as Qt hands them over, read in pieces of any size. The bytes
// must come out whole and in order, the bound must refuse exactly what would pass it, and the
// memory held must stay near what is unread.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "conn/TransportInbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const size_t limit = in.ConsumeIntegralInRange<size_t>(0, 1 << 18);
    vetra::TransportInbox inbox(limit);
    std::string expected; // unread bytes, oldest first
    std::vector<uint8_t> buffer;
    while (in.remaining_bytes() > 0) {
        if (in.ConsumeBool()) {
            // A message: its length from the input (small ones common, now and then large), its
            // bytes a repeated pattern so that long messages cost no input.
            const size_t length = in.ConsumeBool() ? in.ConsumeIntegralInRange<size_t>(0, 64)
                                                   : in.ConsumeIntegralInRange<size_t>(0, 1 << 17);
            const char fill = char(in.ConsumeIntegral<uint8_t>());
            std::string message(length, fill);
            for (size_t i = 0; i < length; i += 97) message[i] = char(i);
            const bool fits = message.size() <= limit - std::min(limit, expected.size());
            if (inbox.Take(message) != fits) std::abort();
            if (fits) expected += message;
        } else {
            const size_t want = in.ConsumeIntegralInRange<size_t>(0, 1 << 17);
            buffer.resize(want);
            const size_t n = inbox.Read(buffer.data(), want);
            if (n != std::min(want, expected.size())) std::abort();
            if (expected.compare(0, n, reinterpret_cast<const char *>(buffer.data()), n) != 0) std::abort();
            expected.erase(0, n);
        }
        if (inbox.unread() != expected.size() || inbox.unread() > limit) std::abort();
        // Joined small messages and one partly read block: never much more than twice what waits.
        if (inbox.held() > 2 * expected.size() + 2 * vetra::TransportInbox::kBlockMax + 4096) std::abort();
    }
    return 0;
}
