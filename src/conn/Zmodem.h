#pragma once
// What the connection itself knows of ZMODEM: how a transfer starts in the host's data, and how
// to stop one. The protocol is lrzsz's; these are only its edges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileTransfer.h"

namespace vetra {

// ZPAD ZPAD ZDLE 'B' '0', then '0' for ZRQINIT (the host's sz) or '1' for ZRINIT (the host's rz):
// the start of the hex header that opens every lrzsz session.
inline constexpr std::string_view kZmodemStartPrefix = "**\x18" "B0";
inline constexpr size_t kZmodemStartLength = 6;

// The end of a session: lrzsz's own cancel, the CANs that end one on either side; the
// backspaces wipe them from a shell that was reading a line meanwhile.
inline constexpr std::string_view kZmodemAbort =
    "\x18\x18\x18\x18\x18\x18\x18\x18\x18\x18\b\b\b\b\b\b\b\b\b\b";
// To a sending host that has offered a file: a ZABORT hex header in front. lrzsz's sz, once it
// has offered one, reads past everything but a header until its own timeout, so a refused name
// was offered again and again and the host's prompt came late. Before its first offer sz takes
// the header for noise and ignores the CANs after it for a while: then the CANs alone.
inline constexpr std::string_view kZmodemAbortOffered =
    "**\x18" "B0700000000" "67d4"
    "\x18\x18\x18\x18\x18\x18\x18\x18\x18\x18\b\b\b\b\b\b\b\b\b\b";

// Finds a hex header of one of the given types ('0' ZRQINIT, '1' ZRINIT, '8' ZFIN) in a stream fed
// in runs of any size, a header split between runs included. By default: a transfer's start.
class ZmodemScanner {
public:
    explicit ZmodemScanner(std::string_view types = "01") : types_(types) {}
    struct Found {
        bool found = false;
        char type = 0;
        TransferDirection direction = TransferDirection::Download; // of a start: '0' or '1'
        size_t end = 0; // index in this run just past the sequence
    };
    Found Scan(const uint8_t *data, size_t len);
    void Reset() { tailLen_ = 0; }

private:
    void KeepTail(const uint8_t *data, size_t len);
    bool Match(const uint8_t *p, Found &f) const;

    std::string_view types_;
    uint8_t tail_[kZmodemStartLength - 1] = {}; // the stream's last bytes before this run
    size_t tailLen_ = 0;
};

// How many of the last bytes of data (at most kZmodemStartLength - 1) are the first bytes of a
// start: the rest of it may come in the next receive.
size_t ZmodemStartPrefixAtEnd(const uint8_t *data, size_t len);

// The whole start sequence of a direction, as the local program must see it first.
std::string_view ZmodemStartBytes(TransferDirection direction);

} // namespace vetra
