#include "sites/FavoritesMenus.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidgetAction>
#include <filesystem>

#include "core/CodePage.h"
#include "core/DataFile.h"
#include "formats/SiteTree.h"
#include "formats/UrlFile.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "sites/SiteTreeView.h"

namespace vetra {

namespace fs = std::filesystem;

namespace {

constexpr const char *kOwnMenu = "FavoritesMenu";
constexpr int kLabelPixels = 400; // long names end in an ellipsis

// Qt's own access letters: the text's '&' when it has one before any TAB, else its first letter.
QString MenuText(const std::string &text)
{
    std::string label = ItemLabel(text);
    std::size_t amp = label.find('&'), tab = label.find('\t');
    QString shown = FromProgramText(label);
    if (amp == std::string::npos || amp > tab) shown.prepend('&');
    return shown;
}

// A list not written yet is an empty one: its menu still offers to add the current tab (a first
// start has no file). One that is there but cannot be read gets no items, so nothing the menu
// saves can take its place.
FavoritesMenu FavoritesFromFile(const std::string &path, const FavoritesCaptions &captions,
                                const FavoritesLayout &layout)
{
    std::string bytes;
    switch (ReadDataFile(path, kTreeFileLimit, bytes)) {
    case FileRead::Ok: return BuildFavoritesMenu(WholeLines(bytes), captions, layout);
    case FileRead::Missing: return BuildFavoritesMenu(WholeLines("\r\n"), captions, layout); // as an empty list
    default: return {};
    }
}

// A typed letter looks for the next item with that access letter after the highlighted one, round
// to the top: one match runs it (Qt's own handling does that), several select the first of them.
// Qt alone would select the first match from the top when the highlighted item does not match.
class FavoritesPopup : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const QString typed = e->text();
        const bool plain = !(e->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier));
        if (!plain || typed.size() != 1 || !typed[0].isPrint()) return QMenu::keyPressEvent(e);
        const QList<QAction *> items = actions();
        const int start = items.indexOf(activeAction()) + 1;
        QAction *first = nullptr;
        int matches = 0;
        for (int k = 0; k < items.size(); ++k) {
            QAction *a = items[(start + k) % items.size()];
            if (a->isSeparator() || !a->isVisible() || !a->data().isValid()) continue; // fillers have no data
            const QKeySequence letter = QKeySequence::mnemonic(a->text());
            if (letter.isEmpty() || QChar(letter[0].key() & 0xFFFF) != typed[0].toUpper()) continue;
            if (!first) first = a;
            ++matches;
        }
        if (matches < 2) return QMenu::keyPressEvent(e);
        setActiveAction(first);
    }
};

std::string WithoutTelnet(const std::string &address)
{
    return address.rfind("telnet://", 0) == 0 ? address.substr(9) : address;
}

std::string SiteLine(const CurrentTabFacts &tab)
{
    std::string line = "s" + tab.name + "\t" + tab.address;
    if (!tab.port.empty() && tab.port != "23") line += ":" + tab.port;
    return line;
}

} // namespace

FavoritesMenus::FavoritesMenus(FavoritesHost host) : host_(std::move(host)) {}

FavoritesCaptions FavoritesMenus::captionsFor(int position, const FavoritesMenu &list, FavoritesCaptions &kept)
{
    QMenuBar *bar = host_.menuBar ? host_.menuBar() : nullptr;
    QList<QAction *> top = bar ? bar->actions() : QList<QAction *>();
    QMenu *current = position < top.size() ? top[position]->menu() : nullptr;
    if (current && current->objectName() != kOwnMenu) {
        // The menu file's own menu: its last four items name the fixed items.
        QList<QAction *> items = current->actions();
        if (items.size() >= 4) {
            auto caption = [&](int fromEnd) { return ToProgramText(items[items.size() - fromEnd]->text()); };
            kept = {caption(4), caption(3), caption(2), caption(1)};
        }
        return kept;
    }
    kept = CaptionsFrom(list.items, kept);
    return kept;
}

// The item height of these menus, the screen limit, and how far down Qt fills a column before it
// starts the next: measured on a menu of the same items that is taller than the screen.
FavoritesLayout FavoritesMenus::measure(int base, int last)
{
    FavoritesLayout layout{base, last, host_.config->wrapFavoritesMenu};
    QMenuBar *bar = host_.menuBar ? host_.menuBar() : nullptr;
    QScreen *screen = bar && bar->screen() ? bar->screen() : QGuiApplication::primaryScreen();
    if (!screen) return layout;
    const int height = screen->geometry().height();
    QMenu probe;
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    probe.addAction(QIcon(picture), "&Xy");
    const int itemHeight = std::max(1, probe.actionGeometry(probe.actions()[0]).height());
    for (int i = height / itemHeight + 2; i > 0; --i) probe.addAction(QIcon(picture), "&Xy");
    columnBottom_ = 0;
    const QList<QAction *> items = probe.actions();
    for (int i = 1; i < items.size(); ++i) {
        const QRect r = probe.actionGeometry(items[i]), previous = probe.actionGeometry(items[i - 1]);
        if (r.x() != previous.x()) {
            columnBottom_ = previous.y() + previous.height();
            break;
        }
    }
    layout.itemHeight = itemHeight;
    layout.screenLimit = height - 64;
    return layout;
}

// Qt starts a column only where an item would pass the screen's bottom. A disabled empty item
// that fills the rest of the column makes it start one where the layout asked for it.
void FavoritesMenus::breakColumn(QMenu *menu, QAction *columnFirst)
{
    const QList<QAction *> actions = menu->actions();
    if (actions.isEmpty() || !columnFirst || columnBottom_ <= 0) return;
    const QRect last = menu->actionGeometry(actions.back());
    const int fill = columnBottom_ - (last.y() + last.height());
    if (last.x() != menu->actionGeometry(columnFirst).x() || fill <= 0) return; // Qt has broken this column already
    auto *spacer = new QWidgetAction(menu);
    auto *blank = new QWidget;
    blank->setFixedSize(1, fill); // an empty size would leave it out of the layout
    spacer->setDefaultWidget(blank);
    spacer->setEnabled(false);
    menu->addAction(spacer);
}

QMenu *FavoritesMenus::buildMenu(const std::vector<FavoritesItem> &items, QWidget *parent)
{
    auto *menu = new FavoritesPopup(parent);
    menu->setObjectName(kOwnMenu);
    // Without wrapping, a menu taller than the screen scrolls instead of growing columns.
    if (!host_.config->wrapFavoritesMenu) menu->setStyleSheet("QMenu { menu-scrollable: 1; }");
    const std::vector<QIcon> icons = StripIcons(FromProgramText(host_.dataDir + "Icons.bmp"));
    QFontMetrics metrics(menu->font());
    const bool wrapping = host_.config->wrapFavoritesMenu && columnBottom_ > 0;
    QAction *columnFirst = nullptr;
    auto placed = [&](QAction *a) {
        if (!columnFirst) columnFirst = a;
    };
    for (const FavoritesItem &item : items) {
        if (item.kind == FavoritesItem::Separator) {
            menu->addSeparator();
            continue;
        }
        if (wrapping && item.newColumn) {
            breakColumn(menu, columnFirst);
            columnFirst = nullptr;
        }
        const int icon = item.text.empty() ? -1 : EntryIcon(item.text[0]);
        QString text = MenuText(item.text);
        if (item.kind == FavoritesItem::Entry) text = metrics.elidedText(text, Qt::ElideRight, kLabelPixels);
        if (item.kind == FavoritesItem::Folder) {
            QMenu *sub = buildMenu(item.children, menu);
            sub->setTitle(text);
            if (icon >= 0) sub->setIcon(icons[icon]);
            sub->menuAction()->setData(item.id);
            menu->addMenu(sub);
            placed(sub->menuAction());
            continue;
        }
        QAction *a = menu->addAction(text);
        if (icon >= 0) a->setIcon(icons[icon]);
        a->setData(item.id);
        placed(a);
        const uint16_t command = uint16_t(item.command);
        connect(a, &QAction::triggered, this, [this, command] {
            if (host_.dispatch) host_.dispatch(command);
        });
    }
    return menu;
}

void FavoritesMenus::place(int position, QMenu *menu, QMenu *&slot)
{
    QMenuBar *bar = host_.menuBar ? host_.menuBar() : nullptr;
    if (!bar) {
        delete menu;
        return;
    }
    QList<QAction *> top = bar->actions();
    if (position >= top.size()) {
        delete menu;
        return;
    }
    QAction *old = top[position];
    // The caption stays the menu file's (at most 31 bytes of it).
    std::string title = ToProgramText(old->text()).substr(0, 31);
    menu->setTitle(FromProgramText(title));
    bar->insertMenu(old, menu);
    bar->removeAction(old);
    if (QMenu *previous = old->menu(); previous && previous->objectName() == kOwnMenu) previous->deleteLater();
    slot = menu;
}

void FavoritesMenus::rebuildBbsFavorites()
{
    const FavoritesCaptions captions = captionsFor(kBbsPosition, bbs_, bbsCaptions_);
    bbs_ = {};
    const FavoritesLayout layout = measure(kBbsFavoritesBase, kBbsFavoritesLast);
    bbs_ = FavoritesFromFile(host_.dataDir + "BBSFavorites", captions, layout);
    QMenuBar *bar = host_.menuBar ? host_.menuBar() : nullptr;
    place(kBbsPosition, buildMenu(bbs_.top, bar), bbsMenu_);
}

void FavoritesMenus::rebuildWebFavorites()
{
    const FavoritesCaptions captions = captionsFor(kWebPosition, web_, webCaptions_);
    web_ = {};
    const FavoritesLayout layout = measure(kWebFavoritesBase, kWebFavoritesLast);
    if (sharing()) {
        web_ = BuildSharedFavoritesMenu(ReadSharedFolder(host_.sharedFolder), captions, layout, host_.config->sortWebFavorites);
    } else {
        const std::string path = host_.dataDir + "WebFavorites";
        if (!fs::exists(path) && host_.offerImport) host_.offerImport();
        web_ = FavoritesFromFile(path, captions, layout);
    }
    QMenuBar *bar = host_.menuBar ? host_.menuBar() : nullptr;
    place(kWebPosition, buildMenu(web_.top, bar), webMenu_);
}

void FavoritesMenus::onFavoritesCommand(int id)
{
    const bool bbsList = id < kWebFavoritesBase;
    FavoritesMenu &list = bbsList ? bbs_ : web_;
    const int i = id - (bbsList ? kBbsFavoritesBase : kWebFavoritesBase);
    if (i < 0 || i >= int(list.items.size()) || list.items[i].empty()) return;
    const bool shared = !bbsList && sharing();
    // Shared: the folder path is below the shared folder on disk; otherwise below a root's text.
    const std::string root = shared ? std::string() : bbsList ? kBbsFavoritesRoot : kWebFavoritesRoot;
    const FolderOfItem folder = FolderOf(list.items, i, root, shared ? '/' : ';');
    const std::string prefix = shared ? std::string() : host_.dataDir + GbkToUtf8(folder.path);
    const std::string &text = list.items[i];
    switch (text[0]) {
    case 's':
    case 'w':
        if (host_.openEntry) host_.openEntry(text, prefix);
        break;
    case 'o':
        for (int j : DirectEntries(list.items, folder.folderIndex))
            if (host_.openEntry) host_.openEntry(list.items[j], prefix);
        break;
    case 'e':
        if (shared) {
            if (host_.openFolder) host_.openFolder(QString::fromStdString(host_.sharedFolder + GbkToUtf8(folder.path.substr(1))));
            rebuildWebFavorites();
        } else if (host_.organize) {
            host_.organize(folder.path.substr(0, folder.path.size() - 1));
        }
        break;
    case 'a': addToFolder(bbsList, i); break;
    }
}

void FavoritesMenus::addCurrentToFavorites()
{
    CurrentTabFacts tab = host_.currentTab ? host_.currentTab() : CurrentTabFacts{};
    if (tab.kind != CurrentTabFacts::Bbs && tab.kind != CurrentTabFacts::Web) return;
    const bool bbsList = tab.kind == CurrentTabFacts::Bbs;
    const FavoritesMenu &list = bbsList ? bbs_ : web_;
    if (list.items.size() < 4) return;
    addToFolder(bbsList, int(list.items.size()) - 4);
}

void FavoritesMenus::addToFolder(bool bbsList, int index)
{
    CurrentTabFacts tab = host_.currentTab ? host_.currentTab() : CurrentTabFacts{};
    FavoritesMenu &list = bbsList ? bbs_ : web_;
    // The folder's '-' is right before its add item.
    const int separator = index - 1;
    if (separator < 0 || separator >= int(list.items.size()) || list.items[separator] != "-") return;
    if (bbsList) {
        if (tab.kind != CurrentTabFacts::Bbs) return;
        list.items.insert(list.items.begin() + separator, SiteLine({tab.kind, tab.name, WithoutTelnet(tab.address), tab.port}));
        saveList(true);
        rebuildBbsFavorites();
        return;
    }
    if (tab.kind != CurrentTabFacts::Web || !host_.askWebPage) return;
    std::optional<WebPageFields> page = host_.askWebPage({tab.name, tab.address});
    if (!page) return;
    if (!sharing()) {
        list.items.insert(list.items.begin() + separator, "w" + page->name + "\t" + page->url);
        saveList(false);
    } else {
        FolderOfItem folder = FolderOf(list.items, index, "", '/');
        std::string path = host_.sharedFolder + GbkToUtf8(folder.path.substr(1) + ShortcutFileName(page->name)) + ".url";
        (void)WriteWholeFile(path, ShortcutFileContent(page->url)); // a file that cannot be written is skipped
    }
    rebuildWebFavorites();
}

void FavoritesMenus::saveList(bool bbsList)
{
    const FavoritesMenu &list = bbsList ? bbs_ : web_;
    // A favorites file that cannot be written is skipped without a message.
    (void)WriteWholeFile(host_.dataDir + (bbsList ? "BBSFavorites" : "WebFavorites"), SerializeFavorites(list.items));
}

std::string HomePageLine(const CurrentTabFacts &tab)
{
    if (tab.kind == CurrentTabFacts::Web) return "w" + tab.name + "\t" + tab.address;
    if (tab.kind == CurrentTabFacts::Bbs) return SiteLine({tab.kind, tab.name, WithoutTelnet(tab.address), tab.port});
    return {};
}

std::optional<std::string> HomePageWithLine(const std::string &old, const std::string &line)
{
    const std::string withEnd = line + "\r\n";
    if (old.find(withEnd) != std::string::npos) return std::nullopt;
    std::string out;
    for (const std::string &l : WholeLines(old))
        if (!l.empty()) out += l + "\r\n";
    return out + withEnd;
}

void FavoritesMenus::addCurrentToHomePage()
{
    CurrentTabFacts tab = host_.currentTab ? host_.currentTab() : CurrentTabFacts{};
    const std::string line = HomePageLine(tab);
    if (line.empty()) return;
    const std::string path = host_.dataDir + "Homepage";
    std::string old;
    if (ReadDataFile(path, kTreeFileLimit, old) == FileRead::Unreadable) return; // never replaced
    if (std::optional<std::string> bytes = HomePageWithLine(old, line)) (void)WriteWholeFile(path, *bytes);
}

SharedFolder ReadSharedFolder(const std::string &folder)
{
    SharedFolder out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        if (fileName.empty() || fileName[0] == '.') continue; // hidden, and "." / ".."
        const std::string name = Utf8ToGbk(WithoutExtension(fileName));
        if (it->is_directory(ec)) {
            out.entries.push_back({"d" + name, int(out.folders.size())});
            out.folders.push_back(ReadSharedFolder(it->path().string()));
        } else {
            std::string bytes;
            (void)ReadWholeFile(it->path().string(), kTreeFileLimit, bytes);
            const std::string url = ShortcutUrl(bytes, 2047);
            if (!IsImportableAddress(url)) continue; // javascript:, file: and the like never reach a menu
            out.entries.push_back({"w" + name + "\t" + url, -1});
        }
    }
    return out;
}

} // namespace vetra
