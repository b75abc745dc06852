#pragma once
// The address book's commands in the running program: the site list (32771), the connect dialog
// (32772), the favorites menus (500-6000, 32786, 32848), the browser favorites import and export
// (32908, 32916), the older version's settings (32907) and the site-list updater (32884).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/AppConfig.h"

namespace vetra {

class Commands;
class ConnectDialog;
class FavoritesMenus;
class MainFrame;
class PasswordAsker;
struct ConnContext;

struct SiteCommandHost {
    MainFrame &frame;
    AppConfig &config;
    ConnContext &context;
    PasswordAsker *asker = nullptr;
    std::function<void(const std::string &line, const std::string &folderPrefix)> openEntry;
    // The site list this version ships (the install's, or the portable folder's "BBSList.shipped").
    std::string shippedSiteList;
};

class SiteCommands {
public:
    explicit SiteCommands(SiteCommandHost host);
    ~SiteCommands();
    void addTo(Commands &commands);

    // The site list from `initialSelection`; its final selection.
    std::string showSiteList(const std::string &initialSelection);
    void newConnection();
    // Both favorites menus, after the main menu was (re)built.
    void rebuildFavorites();
    FavoritesMenus &favorites() { return *favorites_; }

    void importIeFavorites(bool offered);
    void exportIeFavorites();
    void importBrowserBookmarks();
    void exportBrowserBookmarks();
    void importOlderSettings();

private:
    void updateSiteList();
    SiteCommandHost host_;
    std::unique_ptr<ConnectDialog> connect_;
    std::unique_ptr<FavoritesMenus> favorites_;
};

} // namespace vetra
