#pragma once
// Qt key events as the Windows virtual-key numbers key maps and menu files store.
#include <Qt>
#include <cstdint>
#include <optional>

namespace vetra {

struct KeyPress {
    uint16_t vk = 0;
    bool extended = true; // false for the numeric keypad's navigation keys
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool repeat = false; // a held key's repeated press

    uint8_t flags() const; // kKeyShift | kKeyCtrl | kKeyAlt | kKeyKeypad, as files store them
};

// Nothing for keys that have no virtual-key number (modifiers alone, media keys).
std::optional<KeyPress> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace vetra
