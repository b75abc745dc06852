#include "sites/SiteListModel.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "formats/SiteFile.h"

namespace vetra {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Settings file operations that fail (missing source, existing destination, a name that stores
// nothing) are skipped without a message.
void CopyFile(const std::string &from, const std::string &to)
{
    if (!from.empty() && !to.empty()) (void)copySiteSettingsFile(from, to);
}
void MoveFile(const std::string &from, const std::string &to)
{
    if (!from.empty() && !to.empty() && from != to) (void)moveSiteSettingsFile(from, to);
}
void DeleteFile(const std::string &path)
{
    if (!path.empty()) (void)deleteSiteSettingsFile(path);
}

void ForEachSite(SiteEntry &e, const std::function<void(SiteEntry &)> &f)
{
    if (e.kind == EntryKind::Site) f(e);
    for (auto &c : e.children) ForEachSite(*c, f);
}

// Childless entries before X in pre-order; `found` once X is reached.
int LeavesBefore(const SiteEntry &list, const SiteEntry *x, bool &found)
{
    int n = 0;
    for (const auto &e : list.children) {
        if (e.get() == x) {
            found = true;
            return n;
        }
        if (e->children.empty()) ++n;
        else n += LeavesBefore(*e, x, found);
        if (found) return n;
    }
    return n;
}

const SiteEntry *NextInPreOrder(const SiteEntry *e)
{
    if (!e->children.empty()) return e->children.front().get();
    for (; e && e->parent; e = e->parent) {
        const SiteEntry *p = e->parent;
        int i = p->indexOf(e);
        if (i + 1 < int(p->children.size())) return p->children[i + 1].get();
    }
    return nullptr;
}

} // namespace

std::string NumberedName(const SiteEntry &folder, const std::string &name)
{
    auto taken = [&](const std::string &n) {
        return std::any_of(folder.children.begin(), folder.children.end(), [&](auto &c) { return SameIgnoringCase(c->name(), n); });
    };
    if (!taken(name)) return name;
    for (int i = 2;; ++i)
        if (!taken(name + std::to_string(i))) return name + std::to_string(i);
}

SiteListModel::SiteListModel(SiteListFolders folders) : folders_(std::move(folders)) {}

std::string SiteListModel::fileOf(const SiteEntry &root) const
{
    if (root.text == kWebFavoritesRoot) return folders_.dataDir + "WebFavorites";
    if (root.text == kBbsFavoritesRoot) return folders_.dataDir + "BBSFavorites";
    if (root.text == kSiteListRoot) return folders_.programDir + "BBSList";
    return folders_.dataDir + "Homepage";
}

void SiteListModel::open(std::string_view initialSelection)
{
    modified_ = false;
    marked_ = nullptr;
    tree_.top.children.clear();
    if (!folders_.shareIeFavorites) tree_.addRoot(kWebFavoritesRoot);
    tree_.addRoot(kBbsFavoritesRoot);
    tree_.addRoot(kSiteListRoot);
    tree_.addRoot(kHomePageRoot);
    for (auto &root : tree_.top.children) loadTreeFile(*root, fileOf(*root));
    selected_ = findBySelectionPath(tree_, initialSelection);
    if (!selected_) selected_ = tree_.root(kBbsFavoritesRoot);
}

bool SiteListModel::underHomePage(const SiteEntry *e) const { return inside(e, tree_.root(kHomePageRoot)); }

bool SiteListModel::inside(const SiteEntry *e, const SiteEntry *ancestor) const
{
    if (!ancestor) return false;
    for (; e; e = e->parent)
        if (e == ancestor) return true;
    return false;
}

bool SiteListModel::pasteAllowed() const
{
    const SiteEntry *e = selected_;
    if (!marked_ || !e) return false;
    return !e->isFolder() || (e != marked_ && e->parent != marked_);
}

bool SiteListModel::available(Action action) const
{
    const SiteEntry *e = selected_;
    if (!e) return false;
    const bool root = SiteTree::isRoot(e);
    const SiteEntry *home = tree_.root(kHomePageRoot);
    switch (action) {
    case Connect: return !root && !e->isFolder();
    case NewEntry: return true;
    case NewFolder: return e != home && e->parent != home;
    case Settings:
    case Delete:
    case Cut:
    case Copy: return !root;
    case AddToFavorites: return !root && e->parent != tree_.root(kBbsFavoritesRoot);
    case AddToHomePage: return !root && !e->isFolder() && e->parent != home;
    case PasteHere: return pasteAllowed();
    case PasteIntoFolder: return pasteAllowed() && e->isFolder();
    }
    return false;
}

EntryKind SiteListModel::newEntryKind() const
{
    return inside(selected_, tree_.root(kWebFavoritesRoot)) ? EntryKind::Web : EntryKind::Site;
}

std::string SiteListModel::initialText(EntryKind kind) { return kind == EntryKind::Web ? "\thttp://" : "\t"; }

SiteEntry *SiteListModel::addNewEntry(EntryKind kind)
{
    SiteEntry *e = selected_;
    if (!e) return nullptr;
    auto entry = std::make_unique<SiteEntry>(kind, initialText(kind));
    SiteEntry *added = e->isFolder() ? e->insert(std::move(entry)) : e->parent->insert(std::move(entry), e->parent->indexOf(e) + 1);
    selected_ = added;
    return added;
}

void SiteListModel::cancelNewEntry(SiteEntry *entry, SiteEntry *previousSelection)
{
    if (!entry || !entry->parent) return;
    if (marked_ == entry) marked_ = nullptr;
    entry->parent->take(entry);
    selected_ = previousSelection;
}

void SiteListModel::renameFolder(SiteEntry &folder, std::string name)
{
    std::vector<std::pair<SiteEntry *, std::string>> before;
    ForEachSite(folder, [&](SiteEntry &s) { before.emplace_back(&s, settingsPath(s)); });
    folder.text = std::move(name);
    changed();
    for (auto &[site, oldPath] : before) MoveFile(oldPath, settingsPath(*site));
}

void SiteListModel::setWebPage(SiteEntry &page, std::string_view name, std::string_view url)
{
    page.text = std::string(name) + "\t" + std::string(url);
    changed();
}

std::string SiteListModel::setSite(SiteEntry &site, std::string_view name, std::string_view host, std::string_view port)
{
    const std::string oldPath = settingsPath(site);
    changed();
    site.text = composeSiteText(name, host, port);
    const std::string newPath = settingsPath(site);
    MoveFile(oldPath, newPath);
    return newPath;
}

SiteEntry *SiteListModel::newFolder(std::string name)
{
    SiteEntry *e = selected_;
    if (!e) return nullptr;
    auto folder = std::make_unique<SiteEntry>(EntryKind::Folder, std::move(name));
    SiteEntry *added = e->isFolder() ? e->insert(std::move(folder)) : e->parent->insert(std::move(folder), e->parent->indexOf(e) + 1);
    changed();
    return added;
}

void SiteListModel::remove(SiteEntry *e)
{
    if (!e || SiteTree::isRoot(e) || !e->parent) return;
    ForEachSite(*e, [&](SiteEntry &s) { DeleteFile(settingsPath(s)); });
    if (inside(marked_, e)) marked_ = nullptr;
    if (inside(selected_, e)) selected_ = e->parent;
    e->parent->take(e);
    changed();
}

void SiteListModel::mark(bool cut)
{
    if (marked_) marked_->cutMark = false;
    marked_ = selected_;
    if (marked_) marked_->cutMark = cut;
}

SiteEntry *SiteListModel::copyEntry(const SiteEntry &source, SiteEntry &folder, int index, bool numbering)
{
    auto entry = std::make_unique<SiteEntry>(source.kind, source.text);
    if (numbering) {
        std::size_t tab = source.text.find('\t');
        std::string rest = tab == std::string::npos ? std::string() : source.text.substr(tab);
        entry->text = NumberedName(folder, source.name()) + rest;
    }
    SiteEntry *copy = folder.insert(std::move(entry), index);
    changed();
    if (source.kind == EntryKind::Site) CopyFile(settingsPath(source), settingsPath(*copy));
    for (const auto &child : source.children) copyEntry(*child, *copy, -1, false);
    return copy;
}

SiteEntry *SiteListModel::paste(bool intoFolder)
{
    SiteEntry *e = selected_;
    SiteEntry *m = marked_;
    if (!pasteAllowed() || (intoFolder && !e->isFolder())) return nullptr;
    const bool last = intoFolder || SiteTree::isRoot(e);
    SiteEntry *folder = last ? e : e->parent;
    if (inside(folder, m)) return nullptr; // into itself or below it
    SiteEntry *copy = copyEntry(*m, *folder, last ? -1 : folder->indexOf(e) + 1, false);
    if (m->cutMark && e != m) m->parent->take(m); // its settings files stay where they are
    copy->cutMark = false;
    marked_ = nullptr;
    selected_ = copy;
    return copy;
}

SiteEntry *SiteListModel::addToFavorites()
{
    if (!available(AddToFavorites)) return nullptr;
    return copyEntry(*selected_, *tree_.root(kBbsFavoritesRoot), -1, false);
}

SiteEntry *SiteListModel::addToHomePage()
{
    if (!available(AddToHomePage)) return nullptr;
    return copyEntry(*selected_, *tree_.root(kHomePageRoot), -1, false);
}

SiteEntry *SiteListModel::search(std::string_view keyword) const
{
    // Round the whole tree from the entry after the selection, back to the selection itself: a
    // site above the selection is found as well as one below it.
    const SiteEntry *first = NextInPreOrder(&tree_.top);
    if (!first) return nullptr;
    const SiteEntry *start = selected_ == &tree_.top ? nullptr : selected_;
    const SiteEntry *e = start ? NextInPreOrder(start) : first;
    for (;;) {
        if (!e) {
            if (!start) return nullptr; // once through from the top
            e = first;
        }
        if (e->text.find(keyword) != std::string::npos) return const_cast<SiteEntry *>(e);
        if (e == start) return nullptr;
        e = NextInPreOrder(e);
    }
}

bool SiteListModel::before(const SiteEntry &target, const SiteEntry &source) const
{
    bool found = false;
    int t = LeavesBefore(tree_.top, &target, found);
    found = false;
    int s = LeavesBefore(tree_.top, &source, found);
    return t < s;
}

SiteEntry *SiteListModel::drop(SiteEntry &source, SiteEntry &target, bool copy, bool intoFolder)
{
    if (SiteTree::isRoot(&source) || &source == &target) return nullptr;
    changed();
    const bool isBefore = before(target, source);
    SiteEntry *folder = SiteTree::isRoot(&target) ? &target : target.parent;
    if (target.isFolder() && intoFolder) folder = &target;
    if (inside(folder, &source)) return nullptr;
    int index;
    if (isBefore) index = folder == &target ? 0 : folder->indexOf(&target);
    else index = folder == &target ? -1 : folder->indexOf(&target) + 1;
    const std::string oldPath = selectionPathOf(source);
    SiteEntry *made = copyEntry(source, *folder, index, copy);
    if (!copy) {
        // A move within its folder keeps the path, and the files are already the copy's.
        if (oldPath != selectionPathOf(*made)) ForEachSite(source, [&](SiteEntry &s) { DeleteFile(settingsPath(s)); });
        if (inside(marked_, &source)) marked_ = nullptr;
        source.parent->take(&source);
    }
    selected_ = made;
    return made;
}

SiteListModel::OpenLine SiteListModel::connectLine(const SiteEntry &e) const
{
    if (e.kind != EntryKind::Site || !e.parent) return {};
    return {e.line(), folderPrefixOf(*e.parent, folders_.dataDir)};
}

bool SiteListModel::closingSave()
{
    if (!modified_) return false;
    // A file that cannot be written is skipped without a message; the others are still written.
    for (auto &root : tree_.top.children) (void)saveTreeFile(*root, fileOf(*root));
    return true;
}

} // namespace vetra
