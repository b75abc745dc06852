/*
 * Queues messages as blocks of bytes: Take fills the back, Read drains the front, and both move
 * unread_, which the bound is checked against.
 */
#include "conn/TransportInbox.h"

#include <algorithm>
#include <cstring>

namespace vetra {

bool TransportInbox::Take(std::string_view message)
{
    // Subtracting from the bound cannot wrap as a sum could: with max_ 10 and unread_ 8, a message
    // of 3 is refused.
    if (message.size() > max_ - std::min(max_, unread_)) return false;
    if (message.empty()) return true;
    if (message.size() < kJoinBelow && !blocks_.empty() && blocks_.back().size() < kBlockMax)
        blocks_.back().append(message);
    else
        blocks_.emplace_back(message);
    unread_ += message.size();
    return true;
}

size_t TransportInbox::Read(uint8_t *buffer, size_t max)
{
    size_t n = 0;
    while (n < max && !blocks_.empty()) {
        const std::string &front = blocks_.front();
        const size_t take = std::min(max - n, front.size() - frontPos_);
        std::memcpy(buffer + n, front.data() + frontPos_, take);
        n += take;
        frontPos_ += take;
        if (frontPos_ == front.size()) {
            blocks_.pop_front();
            frontPos_ = 0;
        }
    }
    unread_ -= n;
    return n;
}

size_t TransportInbox::held() const
{
    size_t n = 0;
    // Capacity, not size: a partly read front block keeps its storage until its last byte is read.
    for (const std::string &b : blocks_) n += b.capacity();
    return n;
}

} // namespace vetra
