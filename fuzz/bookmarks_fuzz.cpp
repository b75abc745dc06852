// Bookmark files come from any browser or any web page saved under that name. Any bytes must read
// without a crash; what is read holds only lines the tree file can keep, and written out and read
// back it is the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/BookmarkFile.h"

namespace {

bool Fits(const vetra::SiteEntry &folder, int depth)
{
    if (depth > vetra::kBookmarkDepthLimit) return false;
    for (const auto &c : folder.children) {
        const std::string &t = c->text;
        if (t.size() + 1 >= vetra::kTreeLineLimit) return false;
        for (char ch : t)
            if (ch == '\r' || ch == '\n') return false;
        const std::size_t tab = t.find('\t');
        if (c->isFolder() ? tab != std::string::npos : tab == std::string::npos || t.find('\t', tab + 1) != std::string::npos)
            return false;
        if (c->isFolder() && !Fits(*c, depth + 1)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vetra::SiteEntry root(vetra::EntryKind::Folder, "root");
    const vetra::BookmarkRead r = vetra::ReadBookmarkFile(bytes, root);
    if (r.outcome != vetra::BookmarkRead::Read && !root.children.empty()) std::abort();
    if (!Fits(root, 0)) std::abort();
    const std::string text = vetra::BookmarkFileText(root);
    vetra::SiteEntry again(vetra::EntryKind::Folder, "root");
    if (vetra::ReadBookmarkFile(text, again).outcome != vetra::BookmarkRead::Read) std::abort();
    if (vetra::SerializeTreeFile(again) != vetra::SerializeTreeFile(root)) std::abort();
    return 0;
}
