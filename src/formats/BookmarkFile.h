#pragma once
// The bookmark file browsers import and export (Firefox, Chromium and the others all read and
// write it): HTML whose first line is "<!DOCTYPE NETSCAPE-Bookmark-file-1>", a folder being
// "<DT><H3>name</H3>" followed by its own "<DL>" list, a page "<DT><A HREF="url">name</A>".
#include <cstddef>
#include <string>
#include <string_view>

#include "core/DataFile.h"
#include "formats/SiteTree.h"

namespace vetra {

// Exports with their page icons inlined run to a few megabytes; anything past this is not one.
inline constexpr std::size_t kBookmarkFileLimit = 64 * kMiB;
// Folders within folders deeper than this make the file refused (browsers nest a handful).
inline constexpr int kBookmarkDepthLimit = 32;
// More folders and pages than this make the file refused: no one keeps that many, and each costs
// memory.
inline constexpr std::size_t kBookmarkEntryLimit = 100000;
// Longer addresses are skipped: a page line must fit the tree file's line limit.
inline constexpr std::size_t kBookmarkUrlLimit = 1500;
// Longer names are cut (at a character boundary) to this many bytes.
inline constexpr std::size_t kBookmarkNameLimit = 240;

struct BookmarkRead {
    enum Outcome { Read, NotBookmarks, TooDeep, TooMany } outcome = Read;
    int pages = 0;   // pages taken
    int skipped = 0; // pages left out for their address (IsImportableAddress, kBookmarkUrlLimit)
};

// Appends the file's folders ('d') and pages ('w' name TAB URL) to `root`'s children in file
// order, names in the program code page. Only when the outcome is Read is `root` changed.
BookmarkRead ReadBookmarkFile(std::string_view html, SiteEntry &root);

// The file for `root`'s folders and pages ('s' sites become telnet: addresses), in UTF-8.
std::string BookmarkFileText(const SiteEntry &root);

} // namespace vetra
