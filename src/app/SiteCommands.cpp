#include "SiteCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "core/DataFile.h"
#include "formats/SiteTree.h"
#include "formats/ConfigFile.h"
#include "formats/OlderConfig.h"
#include "formats/WholeFile.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "sites/EntryDialogs.h"
#include "sites/FavoritesMenus.h"
#include "sites/BrowserBookmarks.h"
#include "sites/IeFavorites.h"
#include "sites/OlderImport.h"
#include "sites/SiteListDialog.h"

namespace vetra {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
CurrentTabFacts FactsOf(const TabObject *tab)
{
    CurrentTabFacts f;
    if (!tab) return f;
    const uint8_t state = tab->tabState();
    f.kind = IsWebState(state) ? CurrentTabFacts::Web : IsEditorState(state) ? CurrentTabFacts::Editor : CurrentTabFacts::Bbs;
    f.name = tab->tabName();
    f.address = tab->tabAddress();
    f.port = tab->tabPort();
    return f;
}

} // namespace

SiteCommands::SiteCommands(SiteCommandHost host) : host_(std::move(host))
{
    FavoritesHost h;
    h.config = &host_.config;
    h.dataDir = Paths().dataDir;
    h.sharedFolder = Paths().programDir + "Favorites/";
    h.menuBar = [this] { return host_.frame.menuBar(); };
    h.dispatch = [this](uint16_t command) { host_.frame.commands().dispatch(command); };
    h.openEntry = host_.openEntry;
    h.organize = [this](const std::string &selection) { showSiteList(selection); }; // the stored selection stays
    h.currentTab = [this] { return FactsOf(host_.frame.currentTab()); };
    h.askWebPage = [this](const WebPageFields &start) { return AskWebPage(&host_.frame, start); };
    h.offerImport = [this] { importIeFavorites(true); };
    h.openFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    favorites_ = std::make_unique<FavoritesMenus>(std::move(h));
}

SiteCommands::~SiteCommands() = default;

void SiteCommands::addTo(Commands &c)
{
    c.addHandler(kCmdSiteList, [this] { host_.config.siteListSelection = showSiteList(host_.config.siteListSelection); });
    c.addHandler(kCmdNewConnection, [this] { newConnection(); });
    c.addRangeHandler(kCmdFavoritesFirst, kCmdFavoritesLast, [this](uint16_t id) { favorites_->onFavoritesCommand(id); });
    c.addHandler(kCmdAddToFavorites, [this] { favorites_->addCurrentToFavorites(); });
    c.addHandler(kCmdAddToHomePage, [this] { favorites_->addCurrentToHomePage(); });
    c.addHandler(kCmdImportIeFavorites, [this] { importIeFavorites(false); });
    c.addHandler(kCmdExportIeFavorites, [this] { exportIeFavorites(); });
    c.addHandler(kCmdImportBrowserBookmarks, [this] { importBrowserBookmarks(); });
    c.addHandler(kCmdExportBrowserBookmarks, [this] { exportBrowserBookmarks(); });
    c.addHandler(kCmdImportOldSettings, [this] { importOlderSettings(); });
    c.addHandler(kCmdUpdateSiteList, [this] { updateSiteList(); });
}

// The shipped site list of the installed version merged into the user's: new entries are added in
// their folders, the user's own are left as they are.
void SiteCommands::updateSiteList()
{
    const std::string mine = Paths().programDir + "BBSList";
    std::string shippedBytes;
    if (host_.shippedSiteList.empty() || !ReadWholeFile(host_.shippedSiteList, kTreeFileLimit, shippedBytes)) {
        QMessageBox::warning(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "错误"), QCoreApplication::translate("vetra::SiteCommands", "找不到本版本附带的站点列表。"));
        return;
    }
    SiteEntry list, shipped;
    std::string bytes;
    // A list that is there but cannot be read is not written over with less than it holds.
    if (std::filesystem::exists(mine) && !ReadWholeFile(mine, kTreeFileLimit, bytes)) {
        QMessageBox::warning(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "错误"), QCoreApplication::translate("vetra::SiteCommands", "无法读取站点列表，没有更新。"));
        return;
    }
    ParseTreeFile(bytes, list);
    ParseTreeFile(shippedBytes, shipped);
    const int added = MergeShippedSiteList(list, shipped);
    if (added > 0 && !saveTreeFile(list, mine)) {
        QMessageBox::warning(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "错误"), QCoreApplication::translate("vetra::SiteCommands", "无法保存站点列表，原来的文件保持不变。"));
        return;
    }
    if (added > 0) rebuildFavorites();
    QMessageBox::information(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "更新站点列表"),
                             added > 0 ? QCoreApplication::translate("vetra::SiteCommands", "已添加 %1 个新站点。").arg(added) : QCoreApplication::translate("vetra::SiteCommands", "站点列表已是最新，没有要添加的站点。"));
}

std::string SiteCommands::showSiteList(const std::string &initialSelection)
{
    SiteListHooks hooks;
    hooks.openEntry = host_.openEntry;
    hooks.rebuildFavorites = [this] { rebuildFavorites(); };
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
    const std::string url = f->takenUrl();
    OpenConnection(host_.context, url, f->name.empty() ? AddressTabName(url, f->takenPort()) : f->name, f->takenPort(), {});
}

void SiteCommands::rebuildFavorites() { favorites_->rebuildAll(); }

void SiteCommands::importIeFavorites(bool offered)
{
    if (QMessageBox::question(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "导入 .url 快捷方式文件夹"),
                              QCoreApplication::translate("vetra::SiteCommands", "将用 Favorites 文件夹里的 .url 快捷方式替换\nVetra 的 Web收藏夹，您确实要继续?\n(本功能仅在 Web收藏夹不存为 .url 快捷方式时有用)"),
                              QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    int skipped = 0;
    const std::string bytes = ImportFavoritesFolder(Paths().programDir + "Favorites/", &skipped);
    if (!WriteWholeFile(Paths().dataDir + "WebFavorites", bytes)) return; // cannot be created: no message
    if (skipped == 0) QMessageBox::warning(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "完成"), QCoreApplication::translate("vetra::SiteCommands", "导入完成"));
    else
        QMessageBox::warning(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "完成"),
                             QCoreApplication::translate("vetra::SiteCommands", "导入完成，跳过了 %1 个不是网页或 BBS 地址的快捷方式").arg(skipped));
    // The offer comes from inside a web menu build, which reads the new file next.
    if (!offered && !host_.config.shareIeFavorites) favorites_->rebuildWebFavorites();
}

void SiteCommands::exportIeFavorites()
{
    const std::string folder = Paths().programDir + "Favorites/";
    const int written = ExportFavorites(favorites_->web().items, folder);
    QMessageBox::information(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "完成"),
                             QCoreApplication::translate("vetra::SiteCommands", "导出完成，在 %1 写入了 %2 个快捷方式。")
                                 .arg(QString::fromStdString(folder))
                                 .arg(written));
}

void SiteCommands::importBrowserBookmarks()
{
    const QString title = QCoreApplication::translate("vetra::SiteCommands", "导入浏览器书签");
    const QString file = QFileDialog::getOpenFileName(&host_.frame, title, QDir::homePath(),
                                                      QCoreApplication::translate("vetra::SiteCommands", "书签文件 (*.html *.htm);;所有文件 (*)"));
    if (file.isEmpty()) return;
    const WebFavoritesPlace place{host_.config.shareIeFavorites, Paths().programDir + "Favorites/", Paths().dataDir + "WebFavorites"};
    const BookmarkImportReport r = ImportBrowserBookmarks(file.toStdString(), place);
    QString text;
    switch (r.outcome) {
    case BookmarkImportReport::Imported:
        text = QCoreApplication::translate("vetra::SiteCommands", "导入完成，添加了 %1 个书签。").arg(r.added);
        if (r.present > 0) text += "\n" + QCoreApplication::translate("vetra::SiteCommands", "%1 个书签已在Web收藏夹中，没有重复添加。").arg(r.present);
        if (r.skipped > 0) text += "\n" + QCoreApplication::translate("vetra::SiteCommands", "跳过了 %1 个不是网页或 BBS 地址的书签。").arg(r.skipped);
        if (r.added > 0) favorites_->rebuildWebFavorites();
        QMessageBox::information(&host_.frame, title, text);
        return;
    case BookmarkImportReport::Unreadable: text = QCoreApplication::translate("vetra::SiteCommands", "无法读取这个文件，没有导入。"); break;
    case BookmarkImportReport::TooLarge: text = QCoreApplication::translate("vetra::SiteCommands", "这个文件超过 64 MB，不是书签文件，没有导入。"); break;
    case BookmarkImportReport::NotBookmarks: text = QCoreApplication::translate("vetra::SiteCommands", "这不是浏览器导出的书签文件，没有导入。"); break;
    case BookmarkImportReport::TooDeep: text = QCoreApplication::translate("vetra::SiteCommands", "书签文件的文件夹超过 32 层，没有导入。"); break;
    case BookmarkImportReport::TooMany: text = QCoreApplication::translate("vetra::SiteCommands", "书签文件里的书签超过十万个，没有导入。"); break;
    case BookmarkImportReport::SaveFailed: text = QCoreApplication::translate("vetra::SiteCommands", "无法保存Web收藏夹，原来的收藏夹保持不变。"); break;
    }
    QMessageBox::warning(&host_.frame, title, text);
}

void SiteCommands::exportBrowserBookmarks()
{
    const QString title = QCoreApplication::translate("vetra::SiteCommands", "导出浏览器书签");
    const QString file = QFileDialog::getSaveFileName(&host_.frame, title, QDir::homePath() + "/vetra-bookmarks.html",
                                                      QCoreApplication::translate("vetra::SiteCommands", "书签文件 (*.html *.htm);;所有文件 (*)"));
    if (file.isEmpty()) return;
    if (!ExportBrowserBookmarks(favorites_->web().items, file.toStdString())) {
        QMessageBox::warning(&host_.frame, title, QCoreApplication::translate("vetra::SiteCommands", "无法写入 %1，没有导出。").arg(file));
        return;
    }
    QMessageBox::information(&host_.frame, title, QCoreApplication::translate("vetra::SiteCommands", "导出完成，书签已写入 %1。").arg(file));
}

void SiteCommands::importOlderSettings()
{
    const QString folder = QFileDialog::getExistingDirectory(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "请选择Vetra 2003设置数值所在文件夹"));
    if (folder.isEmpty()) return;
    const OlderImportResult r =
        ImportOlderFolder(folder.toStdString() + "/", Paths().dataDir, host_.config, favorites_->bbs().items);
    switch (r.kind) {
    case OlderImportResult::NothingToImport:
        QMessageBox::information(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "导入旧版设置"), QCoreApplication::translate("vetra::SiteCommands", "这个文件夹里没有可导入的旧版设置，现有设置没有改动"));
        return;
    case OlderImportResult::BackupFailed:
        QMessageBox::warning(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "导入旧版设置"), QCoreApplication::translate("vetra::SiteCommands", "无法备份现有设置，导入已取消，现有设置没有改动"));
        return;
    case OlderImportResult::Imported:
        break;
    }
    QString text = QCoreApplication::translate("vetra::SiteCommands", "导入完成");
    if (!r.backup.empty()) text += QCoreApplication::translate("vetra::SiteCommands", "\n原来的设置已备份到：%1").arg(QString::fromStdString(r.backup));
    if (!r.favoritesBackup.empty()) text += QCoreApplication::translate("vetra::SiteCommands", "\n原来的 BBS 最爱已备份到：%1").arg(QString::fromStdString(r.favoritesBackup));
    if (r.favorites > 0) favorites_->rebuildBbsFavorites();
    QMessageBox::information(&host_.frame, QCoreApplication::translate("vetra::SiteCommands", "导入旧版设置"), text);
}

} // namespace vetra
