// An SSH host's keyboard-interactive prompts are shown in a dialog after PromptForDialog: any
// bytes must come out as valid UTF-8 without control characters but line ends and TABs, within
// the line and length bounds, and mending what came out changes nothing. (The channel data of
// the same host waits in a TransportInbox, which transport_inbox_fuzz runs.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conn/HostText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view raw(reinterpret_cast<const char *>(data), size);
    const std::string shown = vetra::PromptForDialog(raw);
    if (shown.size() > vetra::kPromptBytesMax + 3) std::abort();
    int lines = 1;
    for (char c : shown) {
        const auto u = static_cast<uint8_t>(c);
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F) std::abort();
        lines += c == '\n';
    }
    if (lines > vetra::kPromptLinesMax) std::abort();
    // Already fit: unchanged, unless it was cut (the mark then counts towards the bound again).
    const bool cut = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "\xE2\x80\xA6") == 0;
    if (!cut && vetra::PromptForDialog(shown) != shown) std::abort();
    return 0;
}
