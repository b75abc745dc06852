#include "sites/FavoritesList.h"

#include <algorithm>

#include "formats/OlderConfig.h"
#include "platform/CommandIds.h"

namespace vetra {

namespace {

// Ids that closing one open folder takes ('-', a, o, e and the empty text), and the top level
// ('-', a, o, e, h).
constexpr int kCloseIds = 5;

std::string UpToTab(const std::string &caption) { return caption.substr(0, caption.find('\t')); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool LessIgnoringCase(const std::string &a, const std::string &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Upper(x)) < static_cast<unsigned char>(Upper(y));
    });
}

class Builder {
public:
    Builder(const FavoritesCaptions &c, const FavoritesLayout &l) : captions_(c), layout_(l), id_(l.base) {}

    bool fits(int depth) const { return id_ + kCloseIds * (depth + 1) <= layout_.last; }

    FavoritesItem &add(std::vector<FavoritesItem> &menu, int &column, FavoritesItem::Kind kind, std::string text, int command)
    {
        FavoritesItem item{kind, text, id_, command, false, {}};
        if (kind != FavoritesItem::Separator) {
            if (layout_.wrap && column + layout_.itemHeight > layout_.screenLimit) {
                item.newColumn = true;
                column = 0;
            }
            column += layout_.itemHeight;
        }
        out.items.push_back(std::move(text));
        ++id_;
        menu.push_back(std::move(item));
        return menu.back();
    }
    // A folder's closing texts: '-', then its add / open all / organize items.
    void closeFixed(std::vector<FavoritesItem> &menu, int &column, bool top)
    {
        add(menu, column, FavoritesItem::Separator, "-", 0);
        addFixedItems(menu, column, top, true);
    }
    void addFixedItems(std::vector<FavoritesItem> &menu, int &column, bool top, bool sharedOrSub)
    {
        const bool whole = top;
        add(menu, column, FavoritesItem::Fixed, "a" + (whole ? captions_.add : UpToTab(captions_.add)),
            top && !sharedOrSub ? kCmdAddToFavorites : id_);
        add(menu, column, FavoritesItem::Fixed, "o" + (whole ? captions_.openAll : UpToTab(captions_.openAll)), id_);
        add(menu, column, FavoritesItem::Fixed, "e" + (whole ? captions_.organize : UpToTab(captions_.organize)), id_);
    }
    void endSub()
    {
        out.items.emplace_back(); // an id, no menu item
        ++id_;
    }
    void addHome(std::vector<FavoritesItem> &menu, int &column)
    {
        add(menu, column, FavoritesItem::Fixed, "h" + captions_.home, kCmdAddToHomePage);
    }

    FavoritesMenu out;
    const FavoritesCaptions &captions_;
    const FavoritesLayout &layout_;
    int id_;
};

void BuildShared(Builder &b, const SharedFolder &folder, std::vector<FavoritesItem> &menu, int depth, bool sort)
{
    std::vector<const SharedFolder::Entry *> entries;
    for (const auto &e : folder.entries) entries.push_back(&e);
    if (sort)
        std::stable_sort(entries.begin(), entries.end(),
                         [](auto *a, auto *b) { return LessIgnoringCase(a->text, b->text); });
    int column = 0;
    for (const SharedFolder::Entry *e : entries) {
        if (!b.fits(depth + (e->folder >= 0 ? 1 : 0))) break;
        if (e->folder >= 0 && e->folder < int(folder.folders.size())) {
            FavoritesItem &sub = b.add(menu, column, FavoritesItem::Folder, e->text, b.id_);
            std::vector<FavoritesItem> children;
            BuildShared(b, folder.folders[e->folder], children, depth + 1, sort);
            // `menu` did not grow meanwhile, so `sub` still names the item
            sub.children = std::move(children);
        } else {
            b.add(menu, column, FavoritesItem::Entry, e->text, b.id_);
        }
    }
    b.add(menu, column, FavoritesItem::Separator, "-", 0);
    // In the shared mode the add item of the top level takes its running id, and the sub-folder
    // captions are used there too.
    b.add(menu, column, FavoritesItem::Fixed, "a" + UpToTab(b.captions_.add), b.id_);
    b.add(menu, column, FavoritesItem::Fixed, "o" + UpToTab(b.captions_.openAll), b.id_);
    b.add(menu, column, FavoritesItem::Fixed, "e" + UpToTab(b.captions_.organize), b.id_);
    if (depth == 0) b.addHome(menu, column);
    else b.endSub();
}

} // namespace

FavoritesMenu BuildFavoritesMenu(const std::vector<std::string> &lines, const FavoritesCaptions &captions,
                                 const FavoritesLayout &layout)
{
    Builder b(captions, layout);
    struct Level {
        std::vector<FavoritesItem> *menu;
        int column;
    };
    std::vector<Level> stack{{&b.out.top, 0}};
    bool topClosed = false, cut = false;
    for (const std::string &line : lines) {
        Level &level = stack.back();
        const int depth = int(stack.size()) - 1;
        if (line.empty()) {
            if (depth == 0) {
                b.add(*level.menu, level.column, FavoritesItem::Separator, "-", 0);
                topClosed = true;
                break; // lines after the top level's end are ignored
            }
            b.closeFixed(*level.menu, level.column, false);
            b.endSub();
            stack.pop_back();
            continue;
        }
        const bool folder = line[0] == 'd';
        if (!b.fits(depth + (folder ? 1 : 0))) {
            cut = true; // the id range is full
            break;
        }
        FavoritesItem &item = b.add(*level.menu, level.column, folder ? FavoritesItem::Folder : FavoritesItem::Entry, line, b.id_);
        if (folder) stack.push_back({&item.children, 0});
    }
    // Folders the file left open are closed, so that saving writes them whole.
    while (stack.size() > 1) {
        b.closeFixed(*stack.back().menu, stack.back().column, false);
        b.endSub();
        stack.pop_back();
    }
    Level &top = stack.back();
    if (cut && !topClosed) {
        // cut at the id limit: close the top level as a file would
        b.add(*top.menu, top.column, FavoritesItem::Separator, "-", 0);
    }
    b.addFixedItems(*top.menu, top.column, true, false);
    b.addHome(*top.menu, top.column);
    return std::move(b.out);
}

FavoritesMenu BuildSharedFavoritesMenu(const SharedFolder &root, const FavoritesCaptions &captions,
                                       const FavoritesLayout &layout, bool sort)
{
    Builder b(captions, layout);
    BuildShared(b, root, b.out.top, 0, sort);
    return std::move(b.out);
}

FolderOfItem FolderOf(const std::vector<std::string> &items, int index, const std::string &root, char separator)
{
    FolderOfItem f;
    int skip = 0;
    for (int j = std::min(index, int(items.size())) - 1; j >= 0; --j) {
        const std::string &t = items[j];
        if (t.empty()) ++skip;
        else if (t[0] == 'd') {
            if (skip == 0) {
                f.path = t.substr(1) + separator + f.path;
                if (f.folderIndex < 0) f.folderIndex = j;
            } else {
                --skip;
            }
        }
    }
    f.path = root + separator + f.path;
    return f;
}

namespace {

// Walks the folder's own texts; `visit` gets each index at depth 0 and stops the walk with true.
template <class F> int WalkFolder(const std::vector<std::string> &items, int folderIndex, F visit)
{
    int depth = 0;
    for (int j = folderIndex + 1; j < int(items.size()); ++j) {
        const std::string &t = items[j];
        if (t == "-") {
            if (depth == 0) return j;
            continue;
        }
        if (t.empty()) {
            --depth;
            continue;
        }
        if (depth == 0) visit(j);
        if (t[0] == 'd') ++depth;
    }
    return -1;
}

} // namespace

std::vector<int> DirectEntries(const std::vector<std::string> &items, int folderIndex)
{
    std::vector<int> out;
    WalkFolder(items, folderIndex, [&](int j) {
        if (items[j][0] == 's' || items[j][0] == 'w') out.push_back(j);
    });
    return out;
}

int ClosingSeparator(const std::vector<std::string> &items, int folderIndex)
{
    return WalkFolder(items, folderIndex, [](int) {});
}

std::string SerializeFavorites(const std::vector<std::string> &items)
{
    std::string out;
    const int n = int(items.size()) - 4;
    for (int i = 0; i < n; ++i) {
        if (items[i] == "-") {
            i += 3;
            continue;
        }
        out += items[i];
        out += "\r\n";
    }
    out += "\r\n";
    return out;
}

std::string WithOlderFavorites(std::vector<std::string> items, std::string_view favoritesDat)
{
    if (items.size() < 4) items = {"-", "a", "o", "e", "h"}; // an empty top level
    int at = ClosingSeparator(items, -1);
    if (at < 0) at = int(items.size()) - 4; // a file without its closing line: before the fixed items
    const std::vector<std::string> added = OlderFavoriteLines(favoritesDat);
    items.insert(items.begin() + at, added.begin(), added.end());
    return SerializeFavorites(items);
}

FavoritesCaptions CaptionsFrom(const std::vector<std::string> &items, const FavoritesCaptions &previous)
{
    if (items.size() < 4) return previous;
    auto after = [&](std::size_t fromEnd) {
        const std::string &t = items[items.size() - fromEnd];
        return t.empty() ? std::string() : t.substr(1);
    };
    return {after(4), after(3), after(2), after(1)};
}

std::string ItemLabel(std::string_view text)
{
    if (text.empty()) return {};
    if (text[0] == 's' || text[0] == 'w') {
        std::size_t tab = text.find('\t');
        return std::string(text.substr(1, tab == std::string_view::npos ? std::string_view::npos : tab - 1));
    }
    return std::string(text.substr(1));
}

char MnemonicOf(std::string_view text)
{
    std::size_t amp = text.find('&'), tab = text.find('\t');
    if (amp != std::string_view::npos && amp < tab && amp + 1 < text.size()) return Upper(text[amp + 1]);
    return text.size() > 1 ? Upper(text[1]) : 0;
}

} // namespace vetra
