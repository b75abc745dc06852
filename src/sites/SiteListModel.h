#pragma once
// The rules of the site list dialog (dialog 131 "站点列表"): the tree of the four roots, what each
// command does to it and to the sites' own settings files, and what is enabled. The Qt dialog
// binds a tree control and buttons to it and asks the user; tests drive this class directly.
#include <string>
#include <string_view>

#include "formats/SiteTree.h"

namespace vetra {

struct SiteListFolders {
    std::string programDir; // holds "BBSList"
    std::string dataDir;    // the other tree files and the sites' own settings
    bool shareIeFavorites = false; // the web favorites root is not shown
};

class SiteListModel {
public:
    enum Action {
        Connect,
        NewEntry,
        NewFolder,
        Settings,
        Delete,
        Cut,
        Copy,
        AddToFavorites,
        AddToHomePage,
        PasteHere,
        PasteIntoFolder,
    };

    explicit SiteListModel(SiteListFolders folders);

    // The roots in their order, filled from their files; the initial selection (or the BBS
    // favorites root when it is not found).
    void open(std::string_view initialSelection);

    SiteTree &tree() { return tree_; }
    const SiteListFolders &folders() const { return folders_; }
    SiteEntry *selected() const { return selected_; }
    void select(SiteEntry *e) { selected_ = e; }
    bool modified() const { return modified_; }
    // A drop counts as a change even when its menu is dismissed; a new entry taken away again does not.
    void setModified(bool modified) { modified_ = modified; }
    SiteEntry *marked() const { return marked_; }

    bool available(Action action) const;
    bool underHomePage(const SiteEntry *e) const;
    // The kind a new entry gets outside the home page list.
    EntryKind newEntryKind() const;

    std::string settingsPath(const SiteEntry &e) const { return settingsPathOf(e, folders_.dataDir); }
    std::string fileOf(const SiteEntry &root) const; // a root's tree file

    // New entry: TAB (site) or TAB "http://" (web page), last in a selected folder or right after
    // the selected entry; it becomes the selection. `cancelNewEntry` takes it away again when its
    // settings were cancelled, leaving `modified` as it was.
    SiteEntry *addNewEntry(EntryKind kind);
    static std::string initialText(EntryKind kind);
    void cancelNewEntry(SiteEntry *entry, SiteEntry *previousSelection);

    // Settings of the selected kinds. Each sets `modified`; the settings files follow the names.
    void renameFolder(SiteEntry &folder, std::string name);
    void setWebPage(SiteEntry &page, std::string_view name, std::string_view url);
    // The site's text from its connection page; its file moves to the new name's path, which is
    // returned (empty: the name stores no settings).
    std::string setSite(SiteEntry &site, std::string_view name, std::string_view host, std::string_view port);

    SiteEntry *newFolder(std::string name);
    // The entry and everything below it, with the settings files of its sites.
    void remove(SiteEntry *e);

    void mark(bool cut); // copy or cut of the selected entry
    bool pasteAllowed() const;
    // Paste here, or into the selected folder; the copy, or null when nothing was pasted.
    SiteEntry *paste(bool intoFolder);
    SiteEntry *addToFavorites();
    SiteEntry *addToHomePage();

    // Copy rule: a copy of `source` (and its subtree, and its sites' settings files) inserted into
    // `folder` at `index` (-1 last); with numbering the name gets 2, 3 ... while it repeats.
    SiteEntry *copyEntry(const SiteEntry &source, SiteEntry &folder, int index, bool numbering);

    // Pre-order from the entry after the selection round the whole tree (wrapping at the end, the
    // selection itself last): the first entry whose text holds `keyword` (bytes, case-sensitive),
    // or null.
    SiteEntry *search(std::string_view keyword) const;

    // Drop of `source` on `target`: `before` is whether the target comes first in pre-order,
    // `intoFolder` is the drop menu's choice for a folder target. The moved or copied entry, or
    // null when the drop did nothing.
    bool before(const SiteEntry &target, const SiteEntry &source) const;
    SiteEntry *drop(SiteEntry &source, SiteEntry &target, bool copy, bool intoFolder);

    // Connect: the line and folder prefix `openEntry` takes; empty for anything but a site.
    struct OpenLine {
        std::string line, folderPrefix;
    };
    OpenLine connectLine(const SiteEntry &e) const;

    // The closing save: every shown root to its file. False when nothing had changed.
    bool closingSave();

private:
    void changed() { modified_ = true; }
    bool inside(const SiteEntry *e, const SiteEntry *ancestor) const; // e is ancestor or below it

    SiteListFolders folders_;
    SiteTree tree_;
    SiteEntry *selected_ = nullptr;
    SiteEntry *marked_ = nullptr;
    bool modified_ = false;
};

// "Sample" with siblings "Sample" and "sample2" becomes "Sample3".
std::string NumberedName(const SiteEntry &folder, const std::string &name);

} // namespace vetra
