#pragma once
// Moving web favorites between "WebFavorites" and the shared favorites folder of ".url" files.
#include <string>
#include <vector>

namespace vetra {

// The folder as a tree file: entries in listing order; a shortcut with a "URL" value becomes a
// 'w' line, a sub-folder a 'd' line (name without extension) followed by its own entries and an
// empty line; the top level ends with an empty line too. A missing folder gives just CR LF.
// Only importable addresses (IsImportableAddress) are taken; `skipped`, when given, counts the
// shortcuts left out for their address.
std::string ImportFavoritesFolder(const std::string &folder, int *skipped = nullptr);

// Writes the web favorites list's folders and pages into `folder`, creating folders as needed.
// An existing file is never overwritten; names that cannot be file names are skipped.
// Returns how many shortcut files were written.
int ExportFavorites(const std::vector<std::string> &webItems, const std::string &folder);

} // namespace vetra
