#pragma once
// "FUS" in the data folder: the frequently used strings, in named pages. Little-endian: a 2-byte
// page count; per page its name as a stored string, a 2-byte string count, then per string a
// 4-byte option word and the text as a stored string. Nothing follows the last page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/WholeFile.h"

namespace vetra {

inline constexpr std::size_t kStringsFileLimit = 4 * kMiB; // pages of texts typed by hand

// Option word: bits 0-15 the hot key's virtual key (0: none), 16-23 its modifiers (4 Shift,
// 8 Ctrl, 16 Alt), bit 30 control-string text, bit 31 ANSI colour codes.
inline constexpr uint32_t kStringControlText = 1u << 30;
inline constexpr uint32_t kStringAnsiColours = 1u << 31;

struct StoredString {
    uint32_t options = 0;
    std::string text;

    uint16_t key() const { return uint16_t(options & 0xFFFF); }
    uint8_t modifiers() const { return uint8_t((options >> 16) & 0xFF); }
    uint8_t kindBits() const { return uint8_t(options >> 24); } // 0x40 control, 0x80 ANSI
    bool operator==(const StoredString &) const = default;
};

inline uint32_t StringOptions(uint16_t key, uint8_t modifiers, bool control, bool ansi)
{
    return key | uint32_t(modifiers) << 16 | (control ? kStringControlText : 0) | (ansi ? kStringAnsiColours : 0);
}

struct StringPage {
    std::string name;
    std::vector<StoredString> strings;
    bool operator==(const StringPage &) const = default;
};

// The pages the bytes hold. A count beyond what follows or a length past the end ends the read:
// `pages` keeps every string read before the damage, and the result is false.
bool ParseStringsFile(std::string_view bytes, std::vector<StringPage> &pages);
std::string SerializeStringsFile(const std::vector<StringPage> &pages);

enum class StringsFileState { Missing, Read, Damaged, Unreadable };
// A missing file is no pages. `file` remembers what was found, for the save.
StringsFileState LoadStringsFile(const std::string &path, std::vector<StringPage> &pages, DataFileState &file);
StringsFileState LoadStringsFile(const std::string &path, std::vector<StringPage> &pages);
// Through a temporary file renamed over the old one; false (the old file as it was) when it could
// not be written. A file that was read damaged is first kept beside it, so what could not be read
// is never lost; one that could not be read at all is never replaced.
bool SaveStringsFile(DataFileState &file, const std::vector<StringPage> &pages);
bool SaveStringsFile(const std::string &path, const std::vector<StringPage> &pages);

// The hot-key table: every string with a key, over all pages in file order, gets the command
// 6001, 6002, ...; position n of the table answers command 6001 + n.
struct StringHotKey {
    uint16_t command;
    uint16_t key;
    uint8_t modifiers;
    std::string text;
    uint8_t kindBits;
};
inline constexpr uint16_t kFirstStringCommand = 6001;
inline constexpr uint16_t kLastStringCommand = 8000;
std::vector<StringHotKey> BuildStringHotKeys(const std::vector<StringPage> &pages);

} // namespace vetra
