#pragma once
// The rules of the hot-key dialog ("自定义操作热键"): the menu tree with every command's keys, moving
// a key between commands, further keys for a command, access letters, and the "UI" that OK writes.
// Plain C++; the Qt dialog binds its tree, list and fields to it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/MenuFile.h"

namespace vetra {

struct HotKey {
    uint8_t modifiers = 0; // kAccelShift, kAccelCtrl, kAccelAlt
    uint16_t vk = 0;       // 0: none
    bool operator==(const HotKey &) const = default;
    bool none() const { return vk == 0; }
};

// One hot key of one tree entry (an entry without a key keeps one record with none).
struct CommandKey {
    uint8_t flags = 0;
    uint16_t command = 0;
    uint16_t style = 0;
    int entry = -1;
    HotKey key;
};

// One node of the tree as the dialog shows it, in depth-first order (the root is not an entry).
struct HotKeyEntry {
    uint8_t flags = 0;
    uint16_t command = 0;
    uint16_t style = 0;
    std::string text; // program code page: caption, and a tab and the key text when it has a key
    int parent = -1;  // -1: a top-level menu
    int depth = 0;

    bool isSeparator() const { return flags == 0; }
    bool isSubmenu() const { return (flags & kMenuSubmenu) != 0; }
    bool shown() const { return (flags & kMenuShown) != 0; }
    bool isItem() const { return !isSeparator() && !isSubmenu(); }
};

class HotKeyModel {
public:
    // Asks the user a question (program code page text); true for OK.
    std::function<bool(const std::string &question)> ask;

    void Load(const MenuFile &file);

    const std::vector<HotKeyEntry> &entries() const { return entries_; }
    const std::vector<CommandKey> &records() const { return records_; }

    // Selecting an entry: fills the key list, clears the key field, shows the access letter.
    void Select(int entry);
    int selected() const { return selected_; }
    const std::vector<HotKey> &keyList() const { return keyList_; }
    int keyListSelection() const { return keyListSelection_; }
    void SelectKeyLine(int line);
    bool keyEnabled() const;
    bool letterEnabled() const;

    // The key field captured a key: the holder line follows it.
    void CaptureKey(HotKey key);
    HotKey capturedKey() const { return captured_; }
    // The entry text of the command that has exactly this key (sub-menus excluded), or "未指定".
    std::string holderText() const { return holderText_; }

    // Typing into the access-letter field: a letter or digit replaces its content, anything else
    // is ignored; an empty text clears it.
    void SetAccessLetter(std::string_view typed);
    std::string accessLetter() const { return letter_; }

    // "应用这个热键". False when the user declined moving a key held by another command.
    bool Apply();
    // "删除选定的热键". False when nothing was removed.
    bool RemoveSelectedKey();

    // What OK writes: the accelerators from the records in order, each pair once, and the tree.
    MenuFile Result() const;

private:
    std::vector<int> RecordsOf(int entry) const;
    std::vector<int> EntriesOf(uint16_t command) const;
    int HolderOf(HotKey key) const; // a record index, or -1
    void TakeKeyFrom(uint16_t command, HotKey key);
    void Recompute(int entry);
    std::string CaptionWithLetter(std::string caption) const;
    void FillKeyList();

    std::vector<HotKeyEntry> entries_;
    std::vector<CommandKey> records_;
    int selected_ = -1;
    std::vector<HotKey> keyList_;
    int keyListSelection_ = -1;
    HotKey captured_;
    std::string holderText_;
    std::string letter_;
};

// The text of a key as the menu shows it after the tab (program code page).
std::string HotKeyText(HotKey key);

// A menu caption as the menu shows it: the access marks ("&F") gone, "&&" a plain "&". The
// stored caption keeps them.
std::string ShownCaption(std::string_view caption);

} // namespace vetra
