#pragma once
// The browsers' bookmark file (formats/BookmarkFile.h) taken into the web favorites and written
// from them, wherever they live: "WebFavorites", or the shared folder of ".url" shortcuts.
#include <string>
#include <vector>

namespace vetra {

struct WebFavoritesPlace {
    bool sharing = false;     // the favorites are the shortcuts of `sharedFolder`
    std::string sharedFolder; // disk path ending with '/'
    std::string treeFile;     // "WebFavorites", when not sharing
};

struct BookmarkImportReport {
    enum Outcome { Imported, Unreadable, TooLarge, NotBookmarks, TooDeep, TooMany, SaveFailed } outcome = Imported;
    int added = 0;   // new pages in the favorites
    int present = 0; // pages of the file the favorites had already (same folder and name)
    int skipped = 0; // pages left out for their address
};

// Adds the file's folders and pages to the favorites: what is new goes into its folder (made when
// missing), what is there is left as it is, so importing a file twice adds nothing. A file that
// cannot be taken whole changes nothing.
BookmarkImportReport ImportBrowserBookmarks(const std::string &file, const WebFavoritesPlace &place);

// The web favorites menu's list (FavoritesMenu::items) as a bookmark file at `file`, through a
// temporary file renamed over it. False when it cannot be written.
bool ExportBrowserBookmarks(const std::vector<std::string> &webItems, const std::string &file);

} // namespace vetra
