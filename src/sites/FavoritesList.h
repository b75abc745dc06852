#pragma once
// The favorites menus as data: the list of item texts (one per item, separators and fixed items
// included, so that an item's command id minus the list's base is its index) and the menu tree
// built from it. The Qt menus are drawn from this; tests check it directly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CommandIds.h"

namespace vetra {

inline constexpr int kBbsFavoritesBase = kCmdBbsFavoritesFirst, kBbsFavoritesLast = kCmdBbsFavoritesLast;
inline constexpr int kWebFavoritesBase = kCmdWebFavoritesFirst, kWebFavoritesLast = kCmdWebFavoritesLast;

// The four fixed items' captions, whole (a hot key text may follow a TAB).
struct FavoritesCaptions {
    std::string add, openAll, organize, home;
};

struct FavoritesItem {
    enum Kind { Entry, Folder, Separator, Fixed } kind = Entry;
    std::string text;  // the list text (kind letter first)
    int id = 0;        // the running id: the item's data
    int command = 0;   // what choosing it dispatches (0 for separators)
    bool newColumn = false;
    std::vector<FavoritesItem> children; // Folder
};

struct FavoritesMenu {
    std::vector<std::string> items; // the list, index = id - base
    std::vector<FavoritesItem> top;
};

struct FavoritesLayout {
    int base = kBbsFavoritesBase;
    int last = kBbsFavoritesLast;
    bool wrap = true;
    int screenLimit = 1 << 30; // screen height minus 64
    int itemHeight = 20;
};

// From the whole lines of a tree file (the menus read only the top level: lines after the top level's
// closing empty line are ignored). Lines that would take ids past `last` are left out, keeping
// room for the items that close the open folders.
FavoritesMenu BuildFavoritesMenu(const std::vector<std::string> &lines, const FavoritesCaptions &captions,
                                 const FavoritesLayout &layout);

// A folder of the shared favorites folder as read from disk, in listing order: "d" name (with
// its folder) or "w" name TAB URL.
struct SharedFolder {
    struct Entry {
        std::string text;
        int folder = -1; // index into folders for a "d" entry
    };
    std::vector<Entry> entries;
    std::vector<SharedFolder> folders;
};
FavoritesMenu BuildSharedFavoritesMenu(const SharedFolder &root, const FavoritesCaptions &captions,
                                       const FavoritesLayout &layout, bool sort);

// What an item's index means for the commands: the folder path (root and enclosing folder names,
// each followed by `separator`) and the index of the nearest enclosing 'd' text (-1: top level).
struct FolderOfItem {
    std::string path;
    int folderIndex = -1;
};
FolderOfItem FolderOf(const std::vector<std::string> &items, int index, const std::string &root, char separator);
// The direct 's' and 'w' entries of the folder whose 'd' text is at `folderIndex` (-1: top level).
std::vector<int> DirectEntries(const std::vector<std::string> &items, int folderIndex);
// The index of the '-' text that closes the folder of `folderIndex`, or -1.
int ClosingSeparator(const std::vector<std::string> &items, int folderIndex);

// The tree file again: every text but the last four, a '-' with the three after it skipped, then
// one more line end.
std::string SerializeFavorites(const std::vector<std::string> &items);

// "BBSFavorites" after the older version's favorites list was imported: its sites appended at the
// end of the top level of the menu's list (`items`, empty when there was no file).
std::string WithOlderFavorites(std::vector<std::string> items, std::string_view favoritesDat);

// Captions: the last four texts (each after its letter) when the list has them, else `previous`.
FavoritesCaptions CaptionsFrom(const std::vector<std::string> &items, const FavoritesCaptions &previous);

// The label an item shows: the name for 's' and 'w', the text after the letter otherwise; and its
// access character: after the first '&' that precedes any TAB, else the first character of that.
std::string ItemLabel(std::string_view text);
char MnemonicOf(std::string_view text);

} // namespace vetra
