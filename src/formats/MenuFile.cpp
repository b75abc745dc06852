#include "formats/MenuFile.h"

#include <algorithm>

#include "formats/ByteIO.h"
#include "formats/WholeFile.h"

namespace vetra {
namespace {

bool ReadAccels(ByteReader &r, std::vector<MenuAccel> &out)
{
    uint16_t count = 0;
    if (!r.u16(count)) return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t mods = 0, zero = 0;
        MenuAccel a;
        if (!r.u8(mods) || !r.u8(zero) || !r.u16(a.vk) || !r.u16(a.command)) return false;
        a.modifiers = mods;
        out.push_back(a);
    }
    return true;
}

// One node's own fields; `count` is the child count of a sub-menu.
bool ReadNodeHead(ByteReader &r, MenuNode &node, uint16_t &count)
{
    count = 0;
    if (!r.u8(node.flags)) return false;
    if (node.isSeparator()) return true;
    uint16_t id = 0, length = 0;
    std::string text;
    if (!r.u16(id) || !r.u16(node.style) || !r.u16(length) || !r.bytes(length, text)) return false;
    node.text = text.substr(0, text.find('\0'));
    if (node.isSubmenu()) count = id;
    else node.command = id;
    return true;
}

bool ReadChildren(ByteReader &r, MenuNode &parent, uint16_t count, int depth)
{
    for (uint16_t i = 0; i < count; ++i) {
        MenuNode child;
        uint16_t grandchildren = 0;
        if (!ReadNodeHead(r, child, grandchildren)) return false;
        parent.children.push_back(std::move(child));
        if (grandchildren == 0) continue;
        if (depth >= kMenuMaxDepth) return false;
        if (!ReadChildren(r, parent.children.back(), grandchildren, depth + 1)) return false;
    }
    return true;
}

void WriteNode(ByteWriter &w, const MenuNode &node)
{
    w.u8(node.flags);
    if (node.isSeparator()) return;
    w.u16(node.isSubmenu() ? uint16_t(node.children.size()) : node.command);
    w.u16(node.style);
    const std::string_view text = std::string_view(node.text).substr(0, node.text.find('\0'));
    w.u16(uint16_t(text.size() + 1));
    w.bytes(text);
    w.u8(0);
    if (node.isSubmenu())
        for (const MenuNode &child : node.children) WriteNode(w, child);
}

} // namespace

bool ParseMenuFile(std::string_view bytes, MenuFile &out)
{
    out = MenuFile{};
    ByteReader r(bytes);
    if (!ReadAccels(r, out.accels)) return false;
    MenuNode root;
    uint16_t count = 0;
    // Only a sub-menu can be the menu bar; anything else leaves an empty one.
    if (!ReadNodeHead(r, root, count) || !root.isSubmenu()) return false;
    out.root = std::move(root);
    return ReadChildren(r, out.root, count, 1);
}

std::string SerializeMenuFile(const MenuFile &file)
{
    ByteWriter w;
    const size_t count = std::min<size_t>(file.accels.size(), 0xFFFF);
    w.u16(uint16_t(count));
    for (size_t i = 0; i < count; ++i) {
        const MenuAccel &a = file.accels[i];
        w.u8(a.modifiers);
        w.u8(0);
        w.u16(a.vk);
        w.u16(a.command);
    }
    WriteNode(w, file.root);
    return w.take();
}

std::string MenuFileFor(const std::string &dataDir, const std::string &language)
{
    const std::string own = dataDir + "UI";
    if (language.empty()) return own;
    const std::string translated = own + "." + language;
    std::string mine, shipped, other;
    // Unreadable or missing pieces keep the user's file: it is what today's program reads.
    if (!ReadWholeFile(own, kMenuFileLimit, mine) || !ReadWholeFile(own + ".zh_CN", kMenuFileLimit, shipped) ||
        mine != shipped || !ReadWholeFile(translated, kMenuFileLimit, other))
        return own;
    return translated;
}

bool ReadMenuFile(const std::string &path, MenuFile &out)
{
    std::string bytes;
    if (!ReadWholeFile(path, kMenuFileLimit, bytes)) {
        out = MenuFile{};
        return false;
    }
    return ParseMenuFile(bytes, out);
}

bool WriteMenuFile(const std::string &path, const MenuFile &file)
{
    return WriteWholeFile(path, SerializeMenuFile(file));
}

std::string_view MenuCaption(std::string_view text) { return text.substr(0, text.find('\t')); }

} // namespace vetra
