#pragma once
// What a transport holds between the host's messages and the connection's reads (WebSocket frames
// as Qt hands them over, SSH channel data from the worker): the bytes in arrival order, read in
// pieces of any size, with a bound past which the host is cut off rather than let fill memory.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace vetra {

class TransportInbox {
public:
    explicit TransportInbox(size_t max) : max_(max) {}

    // Appends a message; false, with nothing taken, when it would put more than the bound unread.
    // Small messages join the last block, so a host of tiny messages costs no more than its bytes.
    bool Take(std::string_view message);
    // Up to `max` bytes into `buffer`, oldest first; how many.
    size_t Read(uint8_t *buffer, size_t max);
    size_t unread() const { return unread_; }
    size_t limit() const { return max_; }
    // Bytes held, read or not (what the blocks take in memory, near enough).
    size_t held() const;

    static constexpr size_t kJoinBelow = 4096;    // messages this small join the last block
    static constexpr size_t kBlockMax = 64 << 10; // while that block is below this

private:
    std::deque<std::string> blocks_;
    size_t frontPos_ = 0, unread_ = 0, max_;
};

// The queues Qt keeps for a WebSocket beyond the connection's own frames: pongs for a gateway's
// pings, written whether or not the gateway reads them. True when they are past `bound`.
// `qtQueued` is what the socket holds to write, `ownUnsent` what the connection handed it.
inline bool GatewayQueueOverBound(int64_t qtQueued, int64_t ownUnsent, int64_t bound)
{
    return qtQueued - (ownUnsent > 0 ? ownUnsent : 0) > bound;
}

} // namespace vetra
