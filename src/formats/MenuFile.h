#pragma once
// The menu file "UI": the main accelerator table and the menu tree, including entries that are never
// shown so that a command can live behind a hot key alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vetra {

// Modifier byte of an accelerator entry.
inline constexpr uint8_t kAccelVirtKey = 0x01;
inline constexpr uint8_t kAccelNoInvert = 0x02;
inline constexpr uint8_t kAccelShift = 0x04;
inline constexpr uint8_t kAccelCtrl = 0x08;
inline constexpr uint8_t kAccelAlt = 0x10;
inline constexpr uint8_t kAccelKeyMods = kAccelShift | kAccelCtrl | kAccelAlt;

struct MenuAccel {
    uint8_t modifiers = 0;
    uint16_t vk = 0;
    uint16_t command = 0;
    bool operator==(const MenuAccel &) const = default;
};

inline constexpr uint8_t kMenuShown = 0x01;
inline constexpr uint8_t kMenuSubmenu = 0x02;
// A flag byte of 0 is a separator, so an item that is never shown carries this bit instead; the
// reader gives no meaning to it (any non-zero byte without bits 0 and 1 is a hidden item).
inline constexpr uint8_t kMenuHiddenItem = 0x04;

struct MenuNode {
    uint8_t flags = 0;    // 0: separator
    uint16_t command = 0; // items only; a sub-menu stores its child count in that field
    uint16_t style = 0;
    std::string text;     // program code page, without its zero; may hold "&" and a tab + key text
    std::vector<MenuNode> children;

    bool isSeparator() const { return flags == 0; }
    bool isSubmenu() const { return (flags & kMenuSubmenu) != 0; }
    bool shown() const { return (flags & kMenuShown) != 0; }
};

struct MenuFile {
    std::vector<MenuAccel> accels;
    MenuNode root{kMenuShown | kMenuSubmenu, 0, 0, {}, {}};
};

// Sub-menus nested deeper than this are taken as damage; it keeps a hostile file off the stack.
inline constexpr int kMenuMaxDepth = 32;

// Reads what the bytes hold. False when they end early or nest too deep; `out` then keeps
// everything read before the damage (whole entries and nodes only).
[[nodiscard]] bool ParseMenuFile(std::string_view bytes, MenuFile &out);
std::string SerializeMenuFile(const MenuFile &file);

// False when the file cannot be read (then `out` is empty) or is damaged.
[[nodiscard]] bool ReadMenuFile(const std::string &path, MenuFile &out);
// Through a temporary file renamed over the old one.
[[nodiscard]] bool WriteMenuFile(const std::string &path, const MenuFile &file);

// The menu file to read in an interface language ("zh_TW", "en"; empty for simplified) from the
// data folder: its "UI" when the user has edited it (it differs from "UI.zh_CN", the shipped
// simplified one beside it, or that copy is gone), else "UI.<language>" when that exists. Edits
// are always written to "UI", so an edited menu is kept in every language.
std::string MenuFileFor(const std::string &dataDir, const std::string &language);

// The text of a menu item up to any tab (the part without the key text).
std::string_view MenuCaption(std::string_view text);

} // namespace vetra
