#pragma once
// The BBS and web favorites menus at positions 3 and 4 of the menu bar: built from "BBSFavorites"
// and "WebFavorites" (or the shared favorites folder), their commands 500-6000, adding the
// current tab (32786) and adding it to the home page list (32848).
#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "formats/AppConfig.h"
#include "sites/EntryDialogs.h"
#include "sites/FavoritesList.h"

class QMenu;
class QMenuBar;

namespace vetra {

// The current tab as the favorites see it.
struct CurrentTabFacts {
    enum Kind { None, Bbs, Web, Editor } kind = None;
    std::string name;    // BBS: the connection's name; web: the page title
    std::string address; // BBS: host without "telnet://"; web: the URL
    std::string port = "23";
};

struct FavoritesHost {
    AppConfig *config = nullptr;
    std::string dataDir;
    std::string sharedFolder; // the shared favorites folder (disk path, ends with '/')
    std::function<QMenuBar *()> menuBar;
    std::function<void(uint16_t command)> dispatch;
    std::function<void(const std::string &line, const std::string &folderPrefix)> openEntry;
    std::function<void(const std::string &selection)> organize; // the site list on that folder
    std::function<CurrentTabFacts()> currentTab;
    std::function<std::optional<WebPageFields>(const WebPageFields &)> askWebPage;
    std::function<void()> offerImport; // "WebFavorites" is missing while not sharing
    std::function<void(const QString &folder)> openFolder; // organize while sharing
};

class FavoritesMenus : public QObject {
public:
    explicit FavoritesMenus(FavoritesHost host);

    void rebuildBbsFavorites();
    void rebuildWebFavorites();
    void rebuildAll()
    {
        rebuildBbsFavorites();
        rebuildWebFavorites();
    }

    void onFavoritesCommand(int id);
    void addCurrentToFavorites();
    void addCurrentToHomePage();

    const FavoritesMenu &bbs() const { return bbs_; }
    const FavoritesMenu &web() const { return web_; }
    QMenu *bbsMenu() const { return bbsMenu_; }
    QMenu *webMenu() const { return webMenu_; }

    static constexpr int kBbsPosition = 3;
    static constexpr int kWebPosition = 4;

private:
    bool sharing() const { return host_.config->shareIeFavorites; }
    FavoritesCaptions captionsFor(int position, const FavoritesMenu &list, FavoritesCaptions &kept);
    QMenu *buildMenu(const std::vector<FavoritesItem> &items, QWidget *parent);
    FavoritesLayout measure(int base, int last);
    void breakColumn(QMenu *menu, QAction *columnFirst);
    void place(int position, QMenu *menu, QMenu *&slot);
    void addToFolder(bool bbsList, int index);
    void saveList(bool bbsList);

    FavoritesHost host_;
    FavoritesMenu bbs_, web_;
    FavoritesCaptions bbsCaptions_, webCaptions_;
    QMenu *bbsMenu_ = nullptr;
    QMenu *webMenu_ = nullptr;
    int columnBottom_ = 0; // where Qt ends a column of items on this screen; 0 when it never does
};

// Reads the shared favorites folder: sub-folders and shortcut files, hidden entries skipped.
SharedFolder ReadSharedFolder(const std::string &folder);
// The home page line of the current tab, without its line end; empty when there is none.
std::string HomePageLine(const CurrentTabFacts &tab);
// "Homepage" with `line` added unless it holds it already: its non-empty lines and the new one.
// Nothing (empty) when it is there.
std::optional<std::string> HomePageWithLine(const std::string &old, const std::string &line);

} // namespace vetra
