#pragma once
// Key maps: what a key combination sends to the host. One file per map in "keyboard/" of the
// program folder; a map is shared by every connection that names it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conn/VirtualKey.h"

namespace vetra {

inline constexpr size_t kKeyMapNameMax = 11; // names compare on this many bytes
inline constexpr size_t kKeyTextMax = 12;    // bytes a key may send

// 16 bytes, exactly as in the file.
struct KeyMapEntry {
    uint16_t vk = 0;
    uint8_t flags = 0;
    char text[kKeyTextMax + 1] = {}; // zero-terminated

    std::string_view bytes() const;
    void setBytes(std::string_view b); // cut to 12 bytes
};
static_assert(sizeof(KeyMapEntry) == 16);

struct KeyMap {
    std::string name; // program code page, at most 11 bytes
    std::vector<KeyMapEntry> entries;
    int refCount = 0;

    // The bytes for a key press, or nothing when no entry matches. `extended` is the key event's
    // extended mark (absent for the keypad's navigation keys). Alt never takes part in the match.
    std::optional<std::string_view> Lookup(uint16_t vk, bool extended, bool shift, bool ctrl) const;
    // What Enter sends: its mapping, else "\r".
    std::string_view LineEnd() const;
};

// The shared map of that name: the loaded one with a count more, else a new one read from
// "keyboard/<name>" (empty when the file is missing or unreadable). Never null.
KeyMap *LoadKeyMap(std::string_view name);
void ReleaseKeyMap(KeyMap *map); // freed when its count reaches 0
// The loaded map of that name, or null; holds no count.
KeyMap *FindLoadedKeyMap(std::string_view name);

// Writes the map's file through a temporary file renamed over the old one.
[[nodiscard]] bool SaveKeyMap(const KeyMap &map);
// Refused while a connection holds the map.
[[nodiscard]] bool DeleteKeyMapFile(std::string_view name);
// Refused when a map of the new name exists; a loaded map takes the new name.
[[nodiscard]] bool RenameKeyMapFile(std::string_view oldName, std::string_view newName);

// A new, unshared map of that name holding a copy of the "Default" map's entries (the loaded one
// when a connection holds it, else its file), for "新建键盘映射" to open the editor on.
KeyMap MakeKeyMapFromDefault(std::string_view name);

// The names of the files in "keyboard/" (program code page), sorted; folders and names starting
// with '.' skipped.
std::vector<std::string> ListKeyMapNames();

// The path of a map's file (the name is stored on disk as UTF-8).
std::string KeyMapPath(std::string_view name);

// The file's bytes <-> entries. Reading never goes past the end: a short file leaves the missing
// entries zero (vk 0, never matched).
std::vector<KeyMapEntry> ParseKeyMapFile(std::string_view data);
std::string SerializeKeyMap(const std::vector<KeyMapEntry> &entries);

// "Ctrl+Shift+A", "Num Up", "F5", or "无" (UTF-8) for nothing.
std::string KeyStrokeText(uint16_t vk, uint8_t flags);

// The other way, for names people type (scripts): the modifiers in any order, letters and names in
// any case. "+", "-" and "/" are the main keyboard's. Nothing for a name KeyStrokeText never gives.
struct KeyStroke {
    uint16_t vk = 0;
    uint8_t flags = 0;
    bool operator==(const KeyStroke &) const = default;
};
std::optional<KeyStroke> ParseKeyStrokeText(std::string_view text);

} // namespace vetra
