// Tree files are user-edited text read whenever the site list opens or a favorites menu is built.
// Any bytes must read without a crash, and what was read must write and read back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/SiteTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    vetra::SiteEntry root(vetra::EntryKind::Folder, vetra::kSiteListRoot);
    vetra::ParseTreeFile(bytes, root);
    (void)vetra::WholeLines(bytes);

    // Entry texts never hold line ends once written by the program; only those trees round-trip.
    const std::string once = vetra::SerializeTreeFile(root);
    vetra::SiteEntry again(vetra::EntryKind::Folder, vetra::kSiteListRoot);
    vetra::ParseTreeFile(once, again);
    bool clean = true;
    for (const std::string &line : vetra::TreeFileLines(once))
        if (line.size() >= vetra::kTreeLineLimit) clean = false;
    if (clean && vetra::SerializeTreeFile(again) != once) std::abort();

    for (const auto &child : root.children) {
        (void)vetra::selectionPathOf(*child);
        (void)vetra::settingsPathOf(*child, "/data/");
        (void)vetra::ParseEntryLine(child->line(), "/data/x;");
    }
    return 0;
}
