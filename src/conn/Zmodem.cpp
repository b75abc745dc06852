/*
 * Finds ZMODEM hex headers in received runs. Scan first tries starts that began in the kept tail,
 * then searches the run itself for CAN and has Match check the bytes around it. Without a find,
 * KeepTail saves the last bytes for the next call, so runs must come in stream order.
 */
#include "conn/Zmodem.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vetra {
bool ZmodemScanner::Match(const uint8_t *p, Found &f) const
{
    if (std::memcmp(p, kZmodemStartPrefix.data(), kZmodemStartPrefix.size()) != 0) return false;
    const char type = char(p[kZmodemStartPrefix.size()]);
    if (types_.find(type) == std::string_view::npos) return false;
    f.type = type;
    f.direction = type == '1' ? TransferDirection::Upload : TransferDirection::Download;
    return true;
}

ZmodemScanner::Found ZmodemScanner::Scan(const uint8_t *data, size_t len)
{
    Found f;
    // A start that began in an earlier run: the kept tail and this run's first bytes.
    if (tailLen_ > 0) {
        uint8_t joined[2 * kZmodemStartLength];
        const size_t head = std::min(len, kZmodemStartLength);
        std::memcpy(joined, tail_, tailLen_);
        std::memcpy(joined + tailLen_, data, head);
        for (size_t p = 0; p < tailLen_ && p + kZmodemStartLength <= tailLen_ + head; ++p) {
            if (Match(joined + p, f)) {
                f.found = true;
                // With 5 tail bytes and a match at p 3, two header bytes were in the tail: end is
                // 3 + 6 - 5 = 4.
                f.end = p + kZmodemStartLength - tailLen_;
                tailLen_ = 0;
                return f;
            }
        }
    }
    // CAN is rare in board text, so the search runs at memchr's speed.
    const size_t can = kZmodemStartPrefix.find('\x18');
    // Starting at can keeps i - can from going below zero, and the count stops where a whole
    // header no longer fits: for len 10, the last CAN tried is at 6.
    for (size_t from = can; from + (kZmodemStartLength - can) <= len;) {
        const void *hit = std::memchr(data + from, 0x18, len - from - (kZmodemStartLength - can) + 1);
        if (!hit) break;
        const size_t i = size_t(static_cast<const uint8_t *>(hit) - data);
        if (Match(data + i - can, f)) {
            f.found = true;
            f.end = i - can + kZmodemStartLength;
            tailLen_ = 0;
            return f;
        }
        from = i + 1;
    }
    KeepTail(data, len);
    return f;
}

void ZmodemScanner::KeepTail(const uint8_t *data, size_t len)
{
    constexpr size_t keep = sizeof tail_;
    if (len >= keep) {
        std::memcpy(tail_, data + len - keep, keep);
        tailLen_ = keep;
        return;
    }
    // A short run pushes out the oldest bytes: a full tail of 5 and a run of 2 keep 3 old ones.
    const size_t old = std::min(tailLen_, keep - len);
    std::memmove(tail_, tail_ + tailLen_ - old, old);
    std::memcpy(tail_ + old, data, len);
    tailLen_ = old + len;
}

size_t ZmodemStartPrefixAtEnd(const uint8_t *data, size_t len)
{
    // Longest first, so data ending in both stars gives 2, not 1.
    for (size_t k = std::min(len, kZmodemStartPrefix.size()); k > 0; --k)
        if (std::memcmp(data + len - k, kZmodemStartPrefix.data(), k) == 0) return k;
    return 0;
}

std::string_view ZmodemStartBytes(TransferDirection direction)
{
    return direction == TransferDirection::Download ? std::string_view("**\x18" "B00") : std::string_view("**\x18" "B01");
}

} // namespace vetra
