#pragma once
// The address book's commands in the running program: the site list (32771), the connect dialog
// (32772) and, through FavoritesMenus, the favorites menus and their imports.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/AppConfig.h"

namespace vetra {

class Commands;
struct ConnContext;
class ConnectDialog;
class MainFrame;
class PasswordAsker;

struct SiteCommandHost {
    MainFrame &frame;
    AppConfig &config;
    ConnContext &context;
    PasswordAsker *asker = nullptr;
    std::function<void(const std::string &line, const std::string &folderPrefix)> openEntry;
};

class SiteCommands {
public:
    explicit SiteCommands(SiteCommandHost host);
    ~SiteCommands();
    void addTo(Commands &commands);

    // The site list from `initialSelection`; its final selection.
    std::string showSiteList(const std::string &initialSelection);
    void newConnection();

    // Called when a closing save changed the tree files.
    std::function<void()> favoritesChanged;

private:
    SiteCommandHost host_;
    std::unique_ptr<ConnectDialog> connect_;
};

} // namespace vetra
