#include "conn/KeyMap.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/AppPaths.h"
#include "core/CodePage.h"
#include "formats/WholeFile.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;

constexpr size_t kEntrySize = sizeof(KeyMapEntry);

// Every map some connection holds; LoadKeyMap shares from here.
std::vector<std::unique_ptr<KeyMap>> &Loaded()
{
    static std::vector<std::unique_ptr<KeyMap>> maps;
    return maps;
}

std::string_view Cut(std::string_view name) { return name.substr(0, std::min(name.size(), kKeyMapNameMax)); }

bool SameName(std::string_view a, std::string_view b) { return Cut(a) == Cut(b); }

// A name must stay a plain file inside "keyboard/": no folder separator, nothing hidden or empty.
bool IsUsableName(std::string_view name)
{
    const std::string onDisk = GbkToUtf8(Cut(name));
    return !onDisk.empty() && onDisk[0] != '.' && onDisk.find('/') == std::string::npos &&
           onDisk.find('\0') == std::string::npos;
}

std::string KeyboardDir() { return Paths().programDir + "keyboard/"; }

} // namespace

std::string_view KeyMapEntry::bytes() const { return std::string_view(text, strnlen(text, kKeyTextMax)); }

void KeyMapEntry::setBytes(std::string_view b)
{
    std::memset(text, 0, sizeof text);
    b = b.substr(0, std::min(b.size(), kKeyTextMax));
    if (size_t nul = b.find('\0'); nul != std::string_view::npos) b = b.substr(0, nul);
    std::memcpy(text, b.data(), b.size());
}

std::optional<std::string_view> KeyMap::Lookup(uint16_t vk, bool extended, bool shift, bool ctrl) const
{
    uint8_t flags = 0;
    if (vk::IsNavigationKey(vk) && !extended) flags |= kKeyKeypad;
    if (shift) flags |= kKeyShift;
    if (ctrl) flags |= kKeyCtrl;
    constexpr uint8_t kMatched = kKeyKeypad | kKeyShift | kKeyCtrl; // Alt never matters
    for (const KeyMapEntry &e : entries)
        if (e.vk == vk && (e.flags & kMatched) == flags) return e.bytes();
    return std::nullopt;
}

std::string_view KeyMap::LineEnd() const
{
    if (auto text = Lookup(vk::kReturn, false, false, false)) return *text;
    return "\r";
}

std::string KeyMapPath(std::string_view name) { return KeyboardDir() + GbkToUtf8(Cut(name)); }

std::vector<KeyMapEntry> ParseKeyMapFile(std::string_view data)
{
    if (data.size() < 2) return {};
    const auto *p = reinterpret_cast<const uint8_t *>(data.data());
    std::vector<KeyMapEntry> entries(size_t(p[0] | p[1] << 8));
    size_t at = 2;
    for (KeyMapEntry &e : entries) {
        if (at >= data.size()) break;
        // A short file gives what it holds; the rest of the entry stays zero.
        uint8_t raw[kEntrySize] = {};
        const size_t n = std::min(data.size() - at, kEntrySize);
        std::memcpy(raw, p + at, n);
        at += n;
        e.vk = uint16_t(raw[0] | raw[1] << 8);
        e.flags = raw[2];
        std::memcpy(e.text, raw + 3, kKeyTextMax);
        e.text[kKeyTextMax] = 0; // a damaged entry may lack its terminator
    }
    return entries;
}

std::string SerializeKeyMap(const std::vector<KeyMapEntry> &entries)
{
    const size_t count = std::min<size_t>(entries.size(), 0xFFFF);
    std::string out(2 + count * kEntrySize, '\0');
    auto *p = reinterpret_cast<uint8_t *>(out.data());
    p[0] = uint8_t(count);
    p[1] = uint8_t(count >> 8);
    for (size_t i = 0; i < count; ++i) {
        uint8_t *rec = p + 2 + i * kEntrySize;
        const KeyMapEntry &e = entries[i];
        rec[0] = uint8_t(e.vk);
        rec[1] = uint8_t(e.vk >> 8);
        rec[2] = e.flags;
        const std::string_view b = e.bytes(); // the rest of the record stays zero
        std::memcpy(rec + 3, b.data(), b.size());
    }
    return out;
}

KeyMap *FindLoadedKeyMap(std::string_view name)
{
    for (auto &m : Loaded())
        if (SameName(m->name, name)) return m.get();
    return nullptr;
}

KeyMap *LoadKeyMap(std::string_view name)
{
    if (KeyMap *m = FindLoadedKeyMap(name)) {
        ++m->refCount;
        return m;
    }
    auto map = std::make_unique<KeyMap>();
    map->name = std::string(Cut(name));
    map->refCount = 1;
    std::string data;
    if (IsUsableName(name) && ReadWholeFile(KeyMapPath(name), kKeyMapLimit, data)) map->entries = ParseKeyMapFile(data);
    Loaded().push_back(std::move(map));
    return Loaded().back().get();
}

void ReleaseKeyMap(KeyMap *map)
{
    if (!map || --map->refCount > 0) return;
    auto &maps = Loaded();
    maps.erase(std::remove_if(maps.begin(), maps.end(), [map](const auto &m) { return m.get() == map; }), maps.end());
}

bool SaveKeyMap(const KeyMap &map)
{
    if (!IsUsableName(map.name)) return false;
    (void)MakePrivateFolders(KeyboardDir()); // a folder that cannot be made fails the write below
    return WriteWholeFile(KeyMapPath(map.name), SerializeKeyMap(map.entries));
}

bool DeleteKeyMapFile(std::string_view name)
{
    if (!IsUsableName(name) || FindLoadedKeyMap(name)) return false;
    std::error_code ec;
    return fs::remove(KeyMapPath(name), ec);
}

bool RenameKeyMapFile(std::string_view oldName, std::string_view newName)
{
    if (!IsUsableName(oldName) || !IsUsableName(newName)) return false;
    if (SameName(oldName, newName)) return true;
    std::error_code ec;
    // Never replace another map's file, nor leave two loaded maps answering to one name.
    if (fs::exists(KeyMapPath(newName), ec) || FindLoadedKeyMap(newName)) return false;
    fs::rename(KeyMapPath(oldName), KeyMapPath(newName), ec);
    if (ec) return false;
    if (KeyMap *m = FindLoadedKeyMap(oldName)) m->name = std::string(Cut(newName));
    return true;
}

KeyMap MakeKeyMapFromDefault(std::string_view name)
{
    KeyMap map;
    map.name = std::string(Cut(name));
    if (const KeyMap *def = FindLoadedKeyMap("Default")) {
        map.entries = def->entries;
    } else if (std::string data; ReadWholeFile(KeyMapPath("Default"), kKeyMapLimit, data)) {
        map.entries = ParseKeyMapFile(data);
    }
    return map;
}

std::vector<std::string> ListKeyMapNames()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(KeyboardDir(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.empty() || file[0] == '.' || it->is_directory(ec)) continue;
        names.push_back(Utf8ToGbk(file));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vetra
