#include "SiteCommands.h"

#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "platform/CommandIds.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "sites/EntryDialogs.h"
#include "sites/SiteListDialog.h"

namespace vetra {

SiteCommands::SiteCommands(SiteCommandHost host) : host_(std::move(host)) {}
SiteCommands::~SiteCommands() = default;

void SiteCommands::addTo(Commands &c)
{
    c.addHandler(kCmdSiteList, [this] { host_.config.siteListSelection = showSiteList(host_.config.siteListSelection); });
    c.addHandler(kCmdNewConnection, [this] { newConnection(); });
}

std::string SiteCommands::showSiteList(const std::string &initialSelection)
{
    SiteListHooks hooks;
    hooks.openEntry = host_.openEntry;
    hooks.rebuildFavorites = [this] {
        if (favoritesChanged) favoritesChanged();
    };
    hooks.asker = host_.asker;
    SiteListFolders folders{Paths().programDir, Paths().dataDir, host_.config.shareIeFavorites};
    return ShowSiteList(&host_.frame, host_.config, folders, std::move(hooks), initialSelection);
}

void SiteCommands::newConnection()
{
    if (!connect_) connect_ = std::make_unique<ConnectDialog>(&host_.frame);
    std::optional<ConnectFields> f = connect_->ask(host_.config.addressHistory);
    if (!f) return;
    // No settings file: the connection uses the defaults.
    OpenConnection(host_.context, std::string(kTelnetPrefix) + f->host, f->takenName(), f->takenPort(), {});
}

} // namespace vetra
