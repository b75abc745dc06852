#pragma once
// One automatic reply of a site, as stored after its settings in the per-site file. The behaviour
// (matching, sending, pauses) is in conn/AutoReply.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vetra {

constexpr char kProtectedMarker = '*';
constexpr char kPlainMarker = ' ';

struct AutoReply {
    std::string trigger;    // as typed (control-string form)
    std::string reply;      // marker ('*' protected, ' ' plain), then the reply as typed
    uint16_t startAt = 1;   // answer from the startAt-th occurrence on
    uint16_t stopAfter = 0; // replies left before the entry is dropped; 0 = no limit

    bool isProtected() const { return !reply.empty() && reply[0] == kProtectedMarker; }
    std::string_view text() const { return reply.empty() ? std::string_view{} : std::string_view(reply).substr(1); }
};

using AutoReplyList = std::vector<AutoReply>;

} // namespace vetra
