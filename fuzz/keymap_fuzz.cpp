// Key map files come from the program folder, where anyone may drop one: the reader must take any
// bytes, and whatever it gives must be usable by lookup, naming, the editor's text form and saving.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conn/KeyMap.h"
#include "core/ControlString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vetra::KeyMap map;
    map.entries = vetra::ParseKeyMapFile(bytes);

    // The count may promise up to 65535 entries that the bytes do not hold: those read as empty.
    // Checked at both ends, then left out, so that the checks below cost the entries the file
    // holds, not 65535 of them a run.
    const size_t held = size < 2 ? 0 : (size - 2 + sizeof(vetra::KeyMapEntry) - 1) / sizeof(vetra::KeyMapEntry);
    if (map.entries.size() > held) {
        for (const vetra::KeyMapEntry *e : {&map.entries[held], &map.entries.back()})
            if (e->vk != 0 || e->flags != 0 || !e->bytes().empty()) std::abort();
        map.entries.resize(held);
    }

    // A count promises up to 65535 entries; lookups of the first few cover every path.
    const size_t checked = std::min<size_t>(map.entries.size(), 64);
    for (size_t i = 0; i < checked; ++i) {
        const vetra::KeyMapEntry &e = map.entries[i];
        if (e.bytes().size() > vetra::kKeyTextMax) std::abort();
        (void)vetra::KeyStrokeText(e.vk, e.flags);
        // What the editor shows must give single-byte text back. Left out: a caret, 0x1E ("^^") and a
        // backslash, which the text form reads as escapes, and high bytes, which take the next byte.
        const std::string shown = vetra::EncodeControlString(e.bytes());
        bool plain = true;
        for (char c : e.bytes()) plain = plain && c != '^' && c != '\\' && c != 0x1E && uint8_t(c) < 0x7F;
        if (plain && vetra::DecodeControlString(shown) != e.bytes()) std::abort();
        (void)map.Lookup(e.vk, e.flags & 1, e.flags & vetra::kKeyShift, e.flags & vetra::kKeyCtrl);
    }
    (void)map.LineEnd();

    // Saving what was read and reading it back gives the same entries.
    const std::string saved = vetra::SerializeKeyMap(map.entries);
    if (vetra::SerializeKeyMap(vetra::ParseKeyMapFile(saved)) != saved) std::abort();

    // The same bytes as control-string text, as a damaged setting would hold them.
    (void)vetra::DecodeControlString(bytes);
    return 0;
}
