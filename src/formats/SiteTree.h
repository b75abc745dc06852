#pragma once
// The address book: folders, BBS sites and web pages under four fixed roots, each root kept in a
// tree file ("WebFavorites", "BBSFavorites", "BBSList", "Homepage").
//
// A tree file is text in the program code page, every line ending in CR LF: a kind letter and the
// entry text ('d' folder name, 's' name TAB host[:port], 'w' name TAB URL); the lines after a 'd'
// line up to the matching empty line are that folder's children; an empty line ends the root's
// own list too, so an empty root is just CR LF.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/UiText.h"

namespace vetra {

enum class EntryKind : char { Folder = 'd', Site = 's', Web = 'w' };

// Icon indices in "Icons.bmp".
inline constexpr int kFolderIcon = 3;
inline constexpr int kSiteIcon = 4;
inline constexpr int kWebIcon = 8;
int EntryIcon(char kindLetter); // -1 for anything that is not a kind letter

// Root texts in GBK, in the order the roots are shown.
inline constexpr const char *kWebFavoritesRoot = "Web\xCA\xD5\xB2\xD8\xBC\xD0";       // "Web收藏夹"
inline constexpr const char *kBbsFavoritesRoot = "BBS\xCA\xD5\xB2\xD8\xBC\xD0";       // "BBS收藏夹"
inline constexpr const char *kSiteListRoot = "BBS\xD5\xBE\xB5\xE3\xC1\xD0\xB1\xED";  // "BBS站点列表"
inline constexpr const char *kHomePageRoot = "\xD6\xF7\xD2\xB3";                      // "主页"
// The roots' names for translation: stored and compared in GBK above, shown translated.
inline constexpr const char *kRootNames[] = {VETRA_TR_NOOP("vetra", "Web收藏夹"), VETRA_TR_NOOP("vetra", "BBS收藏夹"),
                                             VETRA_TR_NOOP("vetra", "BBS站点列表"), VETRA_TR_NOOP("vetra", "主页")};

struct SiteEntry {
    EntryKind kind = EntryKind::Folder;
    std::string text;
    std::vector<std::unique_ptr<SiteEntry>> children; // folders only
    SiteEntry *parent = nullptr;
    bool cutMark = false; // cut-and-paste only, never stored

    SiteEntry() = default;
    SiteEntry(EntryKind k, std::string t) : kind(k), text(std::move(t)) {}

    bool isFolder() const { return kind == EntryKind::Folder; }
    std::string name() const; // the text up to its first TAB
    // Inserts as child `index` (clamped; -1 last) and returns it.
    SiteEntry *insert(std::unique_ptr<SiteEntry> child, int index = -1);
    std::unique_ptr<SiteEntry> take(SiteEntry *child); // removes it from the children
    int indexOf(const SiteEntry *child) const;         // -1 when it is not a child
    // The entry as a tree-file line: kind letter and text.
    std::string line() const { return static_cast<char>(kind) + text; }
};

// 更新站点列表: every entry of `shipped` that `mine` lacks is added to `mine`, in its folder
// (made when missing) and after what is there. An entry is new when `mine` has no entry of the
// same folder path and name (the text before the TAB); entries `mine` has are left as they are,
// whatever their address. Returns the sites and pages added (folders made on the way not counted).
int MergeShippedSiteList(SiteEntry &mine, const SiteEntry &shipped);

// Lines of at most this many bytes are read by the site list reader; a longer one is cut.
inline constexpr std::size_t kTreeLineLimit = 2048;
inline constexpr std::size_t kEntryPathLimit = 2047;

// The site list reader's lines: a line ends at LF, or at CR together with the byte after it,
// whatever that is; a line longer than the limit gives its first kTreeLineLimit bytes as one line
// and the rest as the next.
std::vector<std::string> TreeFileLines(std::string_view bytes);
// The favorites menus' and home page list's lines: whole lines of any length, ending at LF with a
// CR before it removed. A last line without LF counts when it is not empty.
std::vector<std::string> WholeLines(std::string_view bytes);

// Appends the file's entries to `root`'s children in file order. Lines starting with anything but
// a kind letter are skipped; end of input closes every open folder.
void ParseTreeFile(std::string_view bytes, SiteEntry &root);
std::string SerializeTreeFile(const SiteEntry &root);
// A missing or unreadable file leaves the root as it was.
void loadTreeFile(SiteEntry &root, const std::string &path);
// Through a temporary file renamed over the old one; false (old file untouched) on failure.
[[nodiscard]] bool saveTreeFile(const SiteEntry &root, const std::string &path);

// The four roots under one top node whose children they are.
struct SiteTree {
    SiteEntry top;
    SiteEntry *addRoot(const char *text) { return top.insert(std::make_unique<SiteEntry>(EntryKind::Folder, text)); }
    SiteEntry *root(std::string_view text) const; // null when not shown
    static bool isRoot(const SiteEntry *e) { return e && e->parent && !e->parent->parent; }
};

// The root text and the whole entry texts from the top down, joined by ';'.
std::string selectionPathOf(const SiteEntry &entry);
// Each component compared case-insensitively (ASCII) with the children's texts at its level, the
// first match taken; null when a component is not found.
SiteEntry *findBySelectionPath(const SiteTree &tree, std::string_view path);

// The folder prefix of entries inside `folder`: the data folder, then the root text and folder
// names each followed by ';'. The tree part is GBK in memory and UTF-8 on disk, so the prefix is a
// disk path; empty when a name cannot be part of a file name or the path grows too long.
std::string folderPrefixOf(const SiteEntry &folder, const std::string &dataDir);
// The file of a site's own settings: folder prefix + name on disk. Empty (no stored settings) for
// entries that are not BBS sites, and for names holding '/' or NUL, which would leave the data
// folder or cut the name.
std::string settingsPathOf(const SiteEntry &entry, const std::string &dataDir);
// Prefix (a disk path from folderPrefixOf or a stored history entry) + GBK name; empty when the
// prefix is empty or the name cannot be a file name.
std::string settingsPathIn(std::string_view folderPrefix, std::string_view name);
bool UsableInFileName(std::string_view name);

struct HostPort {
    std::string host;
    std::string port;
};
// Split at the last ':'; no ':' gives port "23". Parameters after a '#' stay with the host
// (composeSiteText puts the port before them again).
HostPort splitAddress(std::string_view address);
// name TAB host, and ':' port only when the port is not exactly "23".
std::string composeSiteText(std::string_view name, std::string_view host, std::string_view port);

// What opening an entry line (kind letter first) amounts to.
struct EntryTarget {
    enum Kind { None, Bbs, Web } kind = None;
    std::string name;
    std::string host, port;   // Bbs
    std::string url;          // Web
    std::string settingsPath; // Bbs: prefix + name, empty when none
};
EntryTarget ParseEntryLine(std::string_view line, std::string_view folderPrefix);

} // namespace vetra
