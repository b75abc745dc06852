#include "options/HotKeyModel.h"

#include <algorithm>
#include <set>

#include "conn/KeyMap.h"
#include "core/CodePage.h"
#include "core/ScreenText.h"
#include "core/UiText.h"

namespace vetra {
namespace {

bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The bytes of the character at `at` (two for a double-byte character).
size_t CharWidth(std::string_view text, size_t at)
{
    return (BeginsPair(uint8_t(text[at])) && at + 1 < text.size()) ? 2 : 1;
}

void AddEntries(const MenuNode &node, int parent, int depth, std::vector<HotKeyEntry> &out)
{
    for (const MenuNode &child : node.children) {
        out.push_back({child.flags, child.isSubmenu() ? uint16_t(0) : child.command, child.style, child.text, parent, depth});
        if (child.isSubmenu()) AddEntries(child, int(out.size()) - 1, depth + 1, out);
    }
}

} // namespace

std::string HotKeyText(HotKey key) { return Utf8ToGbk(KeyStrokeText(key.vk, key.modifiers & kAccelKeyMods)); }

void HotKeyModel::Load(const MenuFile &file)
{
    auto question = std::move(ask);
    *this = HotKeyModel();
    ask = std::move(question);
    AddEntries(file.root, -1, 0, entries_);
    for (int e = 0; e < int(entries_.size()); ++e) {
        const HotKeyEntry &entry = entries_[size_t(e)];
        if (!entry.isItem()) continue;
        const CommandKey blank{entry.flags, entry.command, entry.style, e, {}};
        bool first = true;
        for (const MenuAccel &a : file.accels) {
            if (a.command != entry.command) continue;
            CommandKey record = blank;
            record.key = {uint8_t(a.modifiers & kAccelKeyMods), a.vk};
            records_.push_back(record);
            first = false;
        }
        if (first) records_.push_back(blank);
    }
    for (int e = 0; e < int(entries_.size()); ++e) Recompute(e);
}

std::vector<int> HotKeyModel::RecordsOf(int entry) const
{
    std::vector<int> out;
    for (int r = 0; r < int(records_.size()); ++r)
        if (records_[size_t(r)].entry == entry) out.push_back(r);
    return out;
}

std::vector<int> HotKeyModel::EntriesOf(uint16_t command) const
{
    std::vector<int> out;
    for (int e = 0; e < int(entries_.size()); ++e)
        if (entries_[size_t(e)].isItem() && entries_[size_t(e)].command == command) out.push_back(e);
    return out;
}

int HotKeyModel::HolderOf(HotKey key) const
{
    if (key.none()) return -1;
    for (int r = 0; r < int(records_.size()); ++r)
        if (records_[size_t(r)].key == key) return r;
    return -1;
}

void HotKeyModel::FillKeyList()
{
    keyList_.clear();
    keyListSelection_ = -1;
    if (selected_ < 0 || !entries_[size_t(selected_)].isItem()) return;
    const uint16_t command = entries_[size_t(selected_)].command;
    for (const CommandKey &r : records_)
        if (r.command == command && !r.key.none() && std::find(keyList_.begin(), keyList_.end(), r.key) == keyList_.end())
            keyList_.push_back(r.key);
    if (!keyList_.empty()) keyListSelection_ = 0;
}

void HotKeyModel::Select(int entry)
{
    if (entry < 0 || entry >= int(entries_.size())) return;
    selected_ = entry;
    FillKeyList();
    captured_ = {};
    holderText_.clear();
    letter_.clear();
    const HotKeyEntry &e = entries_[size_t(entry)];
    if (e.isSeparator()) return;
    const std::string_view caption = MenuCaption(e.text);
    const size_t amp = caption.find('&');
    if (amp != std::string_view::npos && amp + 1 < caption.size())
        letter_ = std::string(caption.substr(amp + 1, CharWidth(caption, amp + 1)));
}

void HotKeyModel::SelectKeyLine(int line)
{
    if (line >= 0 && line < int(keyList_.size())) keyListSelection_ = line;
}

bool HotKeyModel::keyEnabled() const
{
    // Command 0 (the favorites menus' fixed captions) runs nothing; a key for it would silently go
    // to every other such item as well.
    return selected_ >= 0 && entries_[size_t(selected_)].isItem() && entries_[size_t(selected_)].command != 0;
}

bool HotKeyModel::letterEnabled() const
{
    return selected_ >= 0 && !entries_[size_t(selected_)].isSeparator() && entries_[size_t(selected_)].shown();
}

void HotKeyModel::CaptureKey(HotKey key)
{
    captured_ = {uint8_t(key.modifiers & kAccelKeyMods), key.vk};
    const int holder = HolderOf(captured_);
    holderText_ = holder >= 0 ? entries_[size_t(records_[size_t(holder)].entry)].text : Utf8ToGbk(VETRA_TR_NOOP("vetra", "未指定"));
}

void HotKeyModel::SetAccessLetter(std::string_view typed)
{
    if (typed.empty()) letter_.clear();
    else if (IsLetterOrDigit(typed[0])) letter_ = std::string(1, typed[0]);
}

std::string HotKeyModel::CaptionWithLetter(std::string caption) const
{
    const size_t amp = caption.find('&');
    if (amp == std::string::npos) {
        if (!letter_.empty()) caption += " (&" + letter_ + ")";
    } else if (!letter_.empty()) {
        const size_t at = amp + 1;
        caption.replace(at, at < caption.size() ? CharWidth(caption, at) : 0, letter_);
    } else if (amp > 0 && caption[amp - 1] == '(') {
        // Removes a suffix " (&X)" (or "(&X)") together with what follows it.
        size_t cut = amp - 1;
        if (cut > 0 && caption[cut - 1] == ' ') --cut;
        caption.resize(cut);
    } else {
        // A letter inside the caption ("E&xit"): cutting there would lose the caption itself.
        caption.erase(amp, 1);
    }
    return caption;
}

void HotKeyModel::Recompute(int entry)
{
    HotKeyEntry &e = entries_[size_t(entry)];
    if (e.isSeparator()) return;
    std::string text(MenuCaption(e.text));
    if (entry == selected_ && e.shown()) text = CaptionWithLetter(std::move(text));
    if (e.isItem()) {
        const std::vector<int> own = RecordsOf(entry);
        if (!own.empty() && !records_[size_t(own[0])].key.none()) text += "\t" + HotKeyText(records_[size_t(own[0])].key);
    }
    e.text = std::move(text);
}

void HotKeyModel::TakeKeyFrom(uint16_t command, HotKey key)
{
    for (int e : EntriesOf(command)) {
        std::vector<int> own = RecordsOf(e);
        // An entry keeps one record at least: its last one only loses the key.
        for (auto it = own.rbegin(); it != own.rend(); ++it) {
            if (records_[size_t(*it)].key != key) continue;
            if (RecordsOf(e).size() > 1) records_.erase(records_.begin() + *it);
            else records_[size_t(*it)].key = {};
        }
        Recompute(e);
    }
}

bool HotKeyModel::Apply()
{
    if (selected_ < 0) return false;
    if (captured_.none()) {
        Recompute(selected_);
        return true;
    }
    if (!keyEnabled()) return false;
    const uint16_t command = entries_[size_t(selected_)].command;
    const HotKey key = captured_;
    auto otherHolder = [&] {
        for (const CommandKey &r : records_)
            if (r.key == key && r.command != command) return int(r.command);
        return -1;
    };
    for (int other = otherHolder(); other >= 0; other = otherHolder()) {
        if (ask && !ask(Utf8ToGbk(VETRA_TR_NOOP("vetra", "此热键原本指定给其他功能，若继续则\n\n原功能的热键会被取消，是否继续?")))) return false;
        TakeKeyFrom(uint16_t(other), key);
    }
    keyList_.erase(std::remove(keyList_.begin(), keyList_.end(), key), keyList_.end());
    for (int e : EntriesOf(command)) {
        const std::vector<int> own = RecordsOf(e);
        const bool has = std::any_of(own.begin(), own.end(), [&](int r) { return records_[size_t(r)].key == key; });
        if (has) continue;
        CommandKey &first = records_[size_t(own.front())];
        if (first.key.none()) first.key = key;
        else records_.push_back({first.flags, first.command, first.style, e, key});
    }
    keyList_.insert(keyList_.begin(), key);
    keyListSelection_ = 0;
    for (int e : EntriesOf(command)) Recompute(e);
    holderText_ = entries_[size_t(selected_)].text;
    return true;
}

bool HotKeyModel::RemoveSelectedKey()
{
    if (!keyEnabled() || keyListSelection_ < 0 || keyListSelection_ >= int(keyList_.size())) return false;
    if (ask && !ask(Utf8ToGbk(VETRA_TR_NOOP("vetra", "确实要删除?")))) return false;
    const HotKey key = keyList_[size_t(keyListSelection_)];
    TakeKeyFrom(entries_[size_t(selected_)].command, key);
    keyList_.erase(keyList_.begin() + keyListSelection_);
    keyListSelection_ = keyList_.empty() ? -1 : std::min(keyListSelection_, int(keyList_.size()) - 1);
    captured_ = {};
    return true;
}

MenuFile HotKeyModel::Result() const
{
    MenuFile file;
    std::set<std::pair<uint8_t, uint16_t>> seen;
    for (const CommandKey &r : records_) {
        if (r.key.none()) continue;
        const uint8_t mods = uint8_t(r.key.modifiers | kAccelVirtKey | kAccelNoInvert);
        if (seen.insert({mods, r.key.vk}).second) file.accels.push_back({mods, r.key.vk, r.command});
    }
    // Entries are in depth-first order, so every parent is made before its children.
    std::vector<std::vector<int>> children(entries_.size() + 1);
    for (int e = 0; e < int(entries_.size()); ++e) children[size_t(entries_[size_t(e)].parent + 1)].push_back(e);
    std::function<void(MenuNode &, int)> build = [&](MenuNode &node, int index) {
        for (int c : children[size_t(index + 1)]) {
            const HotKeyEntry &e = entries_[size_t(c)];
            node.children.push_back({e.flags, e.command, e.style, e.isSeparator() ? std::string() : e.text, {}});
            if (e.isSubmenu()) build(node.children.back(), c);
        }
    };
    build(file.root, -1);
    return file;
}

std::string ShownCaption(std::string_view caption)
{
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') shown += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == '&') shown += caption[++i];
    }
    return shown;
}

} // namespace vetra
