#include "App.h"

#include <filesystem>

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "CloseOnSignal.h"
#include "OptionsCommands.h"
#include "FileReports.h"
#include "ScriptCommands.h"
#include "StringsCommands.h"
#include "SiteCommands.h"
#include "shell/dialogs/FindCommand.h"
#include "conn/ConnAddress.h"
#include "conn/ConnContext.h"
#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "core/CodeConverter.h"
#include "formats/AdFilters.h"
#include "formats/ConfigFile.h"
#include "formats/ExitLog.h"
#include "formats/MenuFile.h"
#include "formats/Password.h"
#include "platform/CommandIds.h"
#include "formats/SiteTree.h"
#include "formats/WholeFile.h"
#include "core/CodePage.h"
#include "platform/Platform.h"
#include "platform/qt/QuietIconStyle.h"
#include "platform/qt/QtNetwork.h"
#include "platform/qt/QtTransportAsker.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtSound.h"
#include "platform/qt/UiLanguage.h"
#include "shell/dialogs/StandardButtonTexts.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/frame/AddressCompleter.h"
#include "desktop/AppFolders.h"
#include "editor/EditorPart.h"
#include "desktop/CallUpHotKey.h"
#include "shell/commands/Commands.h"
#include "desktop/DefaultProgram.h"
#include "shell/history/History.h"
#include "options/HotKeyDialog.h"
#include "shell/frame/MainFrame.h"
#include "web/WebCommands.h"
#include "web/WebPage.h"
#include "web/WebTabs.h"
#include "desktop/SingleInstance.h"
#include "desktop/TrayIcon.h"
#include "shell/frame/ViewBridge.h"
#include "sites/FavoritesMenus.h"
#include "shell/dialogs/WindowLock.h"
#include "transfer/TransferDialogs.h"
#include "view/BbsView.h"

namespace vetra {

// Everything the running program owns. The settings and the platform live here and nowhere
// else; connections get them through `context`.
struct AppParts {
    AppConfig config;
    QtNetwork network;
    QtSound sound;
    QtShell shell;
    PasswordDialogAsker asker;
    QtTransportAsker transportAsker; // SSH host keys and passwords, certificate refusals
    // The main window joins as tab host, window and histories once it exists.
    ConnContext context{config, Platform{&network, nullptr, &sound, nullptr, nullptr, &shell}, &asker};
    History history{config};
    std::unique_ptr<MainFrame> frame;
    std::unique_ptr<ViewBridge> bridge;
    EditorPart *editor = nullptr; // the frame owns it
    BbsView *view = nullptr;      // the work area owns it
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<CallUpHotKey> hotKey;
    std::unique_ptr<InstanceServer> instances;
    std::unique_ptr<WindowTransfers> transfers; // files by ZMODEM, once the window exists
    std::unique_ptr<AddressCompleter> completer;
    std::unique_ptr<StringsCommands> strings;
    std::unique_ptr<ScriptCommands> scripts;
    QTimer tick; // once a second, with or without a terminal view
    std::unique_ptr<SiteCommands> sites;
    bool homePagesOpened = false;
    std::string shippedSiteList; // what 更新站点列表 merges in

    std::unique_ptr<WebTabs> web;
    std::unique_ptr<WebCommands> webCommands;
    DataFileState configFile;
    DataFileState exitLogFile;
    DataFileState adFiltersFile;
    FileReports reports;
    // The old exit log's lines while this start has not finished reopening them: the log written
    // at exit keeps those not open then, so an interrupted start loses none.
    std::vector<std::string> unreopened;
    bool exitRequested = false; // a signal asked the program to end
    bool endedBySignal = false;

    std::string dataFile(const char *name) const { return Paths().dataDir + name; }
    FrameServices services();
    void openEntry(const std::string &line, const std::string &folderPrefix);
    void openHistoryItem(uint16_t command);
    void bindHistory();
    void addCommands();
    bool finishViewStartUp(bool haveAddress);
    void reopenExitLog();
    void openHomePages();
    void listenForInstances();
    void writeExitLog(const std::vector<const TabObject *> &tabs);
    void secondTick();
    void addWebTabs();
    void saveSettings();
};

void AppParts::saveSettings()
{
    reports.noteSave(configFile.path, ConfigFile::save(config, configFile), &configFile);
    // The ad filters are saved with the settings.
    reports.noteSave(adFiltersFile.path, SaveAdFiltersFile(config.adFilters, adFiltersFile), &adFiltersFile);
}

std::vector<OpenTabFacts> OpenFacts(const std::vector<const TabObject *> &tabs)
{
    std::vector<OpenTabFacts> open;
    for (const TabObject *t : tabs)
        if (t) open.push_back({IsWebState(t->tabState()), t->tabName(), t->tabAddress(), t->tabPort(), t->tabSettingsPath()});
    return open;
}

void AppParts::writeExitLog(const std::vector<const TabObject *> &tabs)
{
    std::vector<std::string> lines = ExitLogLines(tabs, [](const TabObject &t) { return t.tabSettingsPath(); });
    for (const ExitLogEntry &e : EntriesToReopen(unreopened, OpenFacts(tabs))) lines.push_back(ExitLogLine(e));
    const std::string path = dataFile("ExitLog");
    std::string bytes = SerializeExitLog(lines);
    bool loaded = exitLogFile.path == path;
    reports.noteSave(path, loaded ? SaveDataFile(exitLogFile, bytes) : WriteDataFile(path, bytes), loaded ? &exitLogFile : nullptr);
}

FrameServices AppParts::services()
{
    FrameServices s;
    s.makeBbs = [this](const BbsAddress &a) {
        OpenConnection(context, a.host, AddressTabName(BbsUrl(a.host), a.port), a.port, {});
        return MadeTab{}; // the connection adds its own tab
    };
    s.makeEditor = [this](const std::string &path) { return editor ? editor->makeEditor(path) : MadeTab{}; };
    s.askToSave = [this](TabObject &tab) { return editor ? editor->askToSave(tab) : std::nullopt; };
    s.makeWeb = [this](const std::string &url) { return web ? web->make(url) : MadeTab{}; };
    s.navigateWeb = [](TabObject &tab, const std::string &text) {
        if (auto *page = dynamic_cast<WebPage *>(&tab)) {
            page->navigate(text);
            page->focusDocument();
        }
    };
    s.addAddressHistory = [this](const std::string &t) { history.addTypedAddress(t); };
    s.addConnectionHistory = [this](const std::string &e) { history.addConnectionHistory(e); };
    s.addVisitedAddress = [this](const std::string &a) { history.addVisitedAddress(a); };
    s.saveHistory = [this] {
        if (completer) completer->close();
        reports.noteSave(dataFile("History"), history.save(dataFile("History")), &history.fileState());
    };
    s.saveConfig = [this] { saveSettings(); };
    s.releaseHotKey = [this] {
        if (hotKey) hotKey->release();
    };
    s.writeExitLog = [this](const std::vector<const TabObject *> &tabs) { writeExitLog(tabs); };
    return s;
}

// An entry line ("s" name TAB host[:port], or "w" name TAB URL) with the folder prefix that,
// followed by the name, locates a site's own settings.
void AppParts::openEntry(const std::string &line, const std::string &folderPrefix)
{
    EntryTarget t = ParseEntryLine(line, folderPrefix);
    if (t.kind == EntryTarget::Web) {
        frame->openWebTab(t.url, true);
    } else if (t.kind == EntryTarget::Bbs) {
        frame->terminalView()->setFocus();
        OpenConnection(context, BbsUrl(t.host), t.name, t.port, t.settingsPath);
    }
}

void AppParts::openHistoryItem(uint16_t command)
{
    if (const std::string *item = history.recentItemOf(command)) {
        RecentItemParts parts = SplitRecentItem(*item);
        openEntry(parts.entryLine, parts.folderPrefix);
    }
}

void AppParts::bindHistory()
{
    history.typedChanged = [this] { frame->setAddressList(history.typedAddresses()); };
    history.recentChanged = [this] {
        std::vector<std::pair<std::string, int>> items;
        for (const std::string &item : history.recentItems()) items.emplace_back(RecentItemName(item), RecentItemIcon(item));
        frame->setHistoryMenu(items);
    };
    history.load(dataFile("History"));
    reports.noteLoaded(history.fileState());
    frame->setAddressList(history.typedAddresses());
    completer = std::make_unique<AddressCompleter>(
        frame->addressBar(), [this]() -> const std::vector<std::string> & { return history.addressHistory(); });
    completer->navigate = [this] { frame->navigate(); };
    frame->completionShowing = [this] { return completer->isShowing(); };
}

void AppParts::addCommands()
{
    Commands &c = frame->commands();
    MainFrame *f = frame.get();
    sites = std::make_unique<SiteCommands>(SiteCommandHost{*frame, config, context, &asker,
                                                           [this](const std::string &line, const std::string &prefix) {
                                                               openEntry(line, prefix);
                                                           },
                                                           shippedSiteList});
    sites->addTo(c);
    c.addHandler(kCmdAbout, [f] { ShowAboutDialog(f); });
    c.addHandler(kCmdDefaultProgram, [f] { RunDefaultProgramCommand(f); });
    c.addHandler(kCmdLockWindow, [this] { LockWindow(*frame, config, &asker, [this] { return exitRequested; }); });
    c.addHandler(kCmdBackupSettings, [this] {
        QString folder = QFileDialog::getExistingDirectory(frame.get(), QCoreApplication::translate("vetra::AppParts", "请选择要把Vetra设置数值备份到哪里?"));
        // The command has no failure box: what could be copied stays in the chosen folder.
        if (!folder.isEmpty()) (void)ConfigFile::backupDataFolder(Paths().dataDir, folder.toStdString());
    });
    c.addHandler(kCmdHotKeys, [this] {
        if (RunHotKeyDialog(dataFile("UI"), frame.get(),
                            MenuFileFor(Paths().dataDir, LanguageSuffix(CurrentLanguage()).toStdString()))) {
            frame->buildMainMenu();
            sites->rebuildFavorites();
            history.recentChanged();
        }
    });
    c.addHandler(kCmdClearHistory, [this] {
        history.clear(
            [this](const char *q) {
                return QMessageBox::question(frame.get(), QCoreApplication::translate("vetra::App", "确认"), UiText(q)) ==
                       QMessageBox::Yes;
            },
            dataFile("History"));
        frame->updateTitleAndAddress();
    });
    for (uint16_t command = kCmdHistoryFirst; command < kCmdHistoryFirst + kMaxRecentItems; ++command)
        c.addHandler(command, [this, command] { openHistoryItem(command); });
}

// The home page list: every entry of "Homepage" in its own tab, in file order.
void AppParts::openHomePages()
{
    std::string bytes; // a list that cannot be read opens nothing, as a missing one
    if (!ReadWholeFile(dataFile("Homepage"), kTreeFileLimit, bytes)) return;
    const std::string prefix = Paths().dataDir + GbkToUtf8(std::string(kHomePageRoot) + ";");
    for (const std::string &line : WholeLines(bytes)) {
        if (exitRequested) return;
        if (!line.empty()) {
            openEntry(line, prefix);
            homePagesOpened = true;
        }
    }
}

void AppParts::reopenExitLog()
{
    std::vector<const TabObject *> tabs;
    for (int i = 0; i < frame->tabs().count(); ++i) tabs.push_back(frame->tabAt(i));
    for (const ExitLogEntry &e : EntriesToReopen(unreopened, OpenFacts(tabs))) {
        // A password dialog of a site may be up when the program is asked to end; the rest stays
        // in the log for the next start.
        if (exitRequested) return;
        if (e.kind == ExitLogEntry::Web) frame->openWebTab(e.address, false);
        else OpenConnection(context, e.address, e.name, e.port, e.settingsPath);
    }
    if (!exitRequested) unreopened.clear();
}

// The view's part of start-up; false when "UI" is missing and the rest is skipped.
bool AppParts::finishViewStartUp(bool haveAddress)
{
    const bool menuBuilt = frame->buildMainMenu();
    // The favourites' items are in no frame until a menu opens; the bar's captions are the menu
    // file's meanwhile.
    if (menuBuilt) frame->afterFirstFrame([this] { sites->rebuildFavorites(); });
    if (!menuBuilt) {
        QMessageBox::critical(frame.get(), QCoreApplication::translate("vetra::AppParts", "错误"), QCoreApplication::translate("vetra::AppParts", "重要文件遗失，请重新安装!"));
        return false;
    }
    history.addVisitedToTyped();
    history.recentChanged();
    view->PrepareBackground();
    if (config.fullScreen) {
        config.fullScreen = false;
        frame->commands().dispatch(kCmdFullScreen);
    }
    if (!haveAddress) openHomePages();
    if (config.reopenLastConnections) reopenExitLog();
    frame->switchToTab(0);
    return true;
}

// Web tabs: the engine module loads with the first of them; its profile keeps cookies and cache
// in the data folder.
void AppParts::addWebTabs()
{
    WebEngineSetup setup;
    setup.storageFolder = QString::fromStdString(dataFile("WebEngine"));
    setup.askSavePath = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(frame.get(), QString(), QDir::home().filePath(suggested));
    };
    web = std::make_unique<WebTabs>(*frame, config, std::move(setup));
    web->addVisitedAddress = [this](const std::string &a) { history.addVisitedAddress(a); };
    web->reportError = [this](const QString &why) {
        QMessageBox::critical(frame.get(), QCoreApplication::translate("vetra::AppParts", "错误"), QCoreApplication::translate("vetra::AppParts", "无法载入网页组件。\n") + why);
    };
    webCommands = std::make_unique<WebCommands>(*web);
    webCommands->install();
    // A frequently used string goes into the page; one of them reloads it instead.
    if (strings)
        strings->webTab = [this](uint16_t command, const std::string &text) {
            WebPage *page = web->currentPage();
            if (!page) return;
            if (command == kCmdStoredStringWebReload) page->reload();
            else page->pasteText(text);
        };
}

void AppParts::listenForInstances()
{
    instances = std::make_unique<InstanceServer>();
    instances->allowsMoreInstances = [this] { return config.allowMultipleInstances; };
    instances->locked = [this] { return config.windowLocked; };
    instances->handOver = [this](const std::string &text) {
        if (!text.empty()) frame->openAddress(text);
        tray->restoreMainWindow();
    };
    instances->listen();
}

// The status bar's connected time, then the connections' work: reconnection, anti-idle, delayed
// replies and the title flash of an unseen message. The terminal view's own timer only blinks.
void AppParts::secondTick()
{
    TickConnections(context);
    scripts->tick();
    // After the tick, so a reconnection countdown shows the seconds it now has.
    if (TabObject *tab = frame->currentTab(); tab && (tab->tabState() == kStateConnected || tab->tabState() == kStateClosed))
        frame->updateStatusText();
}

App::App() : parts_(std::make_unique<AppParts>()) {}

App::~App()
{
    // Whatever still runs after the window is gone (a lookup of an abandoned connection) finds the
    // null tab host, window and histories.
    Platform &platform = parts_->context.platform;
    platform = CompletePlatform({platform.network, nullptr, platform.sound, nullptr, nullptr, platform.shell});
}

namespace {

// Before the first window: every text is translated as it is made. The translations are read from
// the shipped folder, never from the user's copy (seeding leaves them out).
void InstallLanguage(uint8_t setting, const AppFolders &folders)
{
    const UiLanguage language = ChooseLanguage(setting, MessagesLocale());
    const std::string shipped = folders.portable ? folders.paths.programDir : folders.shareDir;
    if (language != UiLanguage::Simplified &&
        InstallTranslations(language, QString::fromStdString(shipped + "translations")))
        return;
    InstallChineseTexts();
}

// The board of the command line is dialled (a name looked up) while the window is built, when it
// will be the first tab; its connection takes the dial over. Addressed the same way as the
// connection addresses it.
void DialCommandLineBoard(QtNetwork &network, const std::string &commandLine)
{
    const AddressTarget target = MainFrame::classifyAddress(commandLine);
    if (target.kind != AddressTarget::Bbs || target.bbs.port.empty()) return;
    std::string url = target.bbs.host, port = target.bbs.port;
    BbsTransport way;
    if (!CanonicalBbsAddress(url, port) || ParseBbsTransport(url, port, way)) return; // SSH, WebSocket: their own
    if (!network.MayGoOnline()) return;
    network.DialEarly(HostOfUrl(url), uint16_t(PortNumber(port)));
}

} // namespace

bool App::initInstance(const std::string &commandLine)
{
    AppParts &p = *parts_;
    // Handing over touches no file, so it comes before the folders are seeded.
    if (HandOverToRunningInstance(commandLine)) return false;
    // A first start has no settings yet: the site list is seeded in the locale's language.
    const AppFolders folders = SetUpAppFolders(QCoreApplication::applicationDirPath().toStdString() + "/",
                                               LanguageSuffix(LanguageForLocale(MessagesLocale())).toStdString());
    TheCodeConverter().SetConvFolder(Paths().programDir + "Conv/");
    // Saves killed between write and rename left their temporary files behind.
    RemoveStaleSaves(Paths());
    const bool firstStart = !std::filesystem::exists(std::filesystem::symlink_status(p.dataFile("Config")));
    // A first start saves its settings with the window's first placement, before the single
    // instance listens: the defaults need no write of their own before the window.
    p.configFile = ConfigFile::load(p.config, p.dataFile("Config"), !firstStart);
    p.reports.noteLoaded(p.configFile);
    InstallLanguage(p.config.language, folders);
    p.context.uiText = [](const char *text) { return UiText(text).toStdString(); };
    // 更新站点列表 merges the shipped list of the interface language: its names are the ones the
    // user's list was seeded with.
    const QString shippedList = QString::fromStdString(folders.portable ? folders.paths.programDir + "BBSList.shipped"
                                                                        : folders.shareDir + "BBSList");
    p.shippedSiteList = FileInLanguage(shippedList, CurrentLanguage()).toStdString();
    if (p.config.reopenLastConnections) {
        p.unreopened = LoadExitLogFile(p.dataFile("ExitLog"), p.exitLogFile);
        p.reports.noteLoaded(p.exitLogFile);
    }
    p.config.adFilters = LoadAdFiltersFile(p.dataFile("AdFilters"), p.adFiltersFile);
    p.reports.noteLoaded(p.adFiltersFile);

    if (!commandLine.empty() && p.unreopened.empty()) DialCommandLineBoard(p.network, commandLine);
    InstallQuietIconStyle();
    p.frame = std::make_unique<MainFrame>(p.config, p.services());
    Platform &platform = p.context.platform;
    platform.tabs = p.frame.get();
    platform.window = p.frame.get();
    platform.history = p.frame.get();
    p.transportAsker.setParent(p.frame.get());
    p.network.asker = &p.transportAsker;
    // A site's answer to "may it send files" is kept with the site, through its connection.
    p.transfers = std::make_unique<WindowTransfers>(p.frame.get(), [](const TransferRequest &request, int32_t downloads) {
        for (TelnetConn *conn : Connections()) {
            if (conn->name != request.siteName || conn->settingsPath != request.settingsPath) continue;
            SiteSettings changed = conn->settings;
            changed.extras.downloads = downloads;
            conn->ChangeSettings(changed, conn->autoReplies);
        }
    });
    p.context.transfers = &p.transfers->transfers();
    p.tray = std::make_unique<TrayIcon>(*p.frame, p.config);
    p.hotKey = std::make_unique<CallUpHotKey>([&p] { p.tray->restoreMainWindow(); });
    p.frame->afterFirstFrame([&p] { p.hotKey->registerKey(p.config.callUpKey, p.config.callUpModifiers); });
    p.view = new BbsView(p.config); // the work area owns the view
    auto *view = p.view;
    p.bridge = std::make_unique<ViewBridge>(*p.frame, *view, &p.shell);
    new FindCommand(*p.frame, *view); // the frame owns it
    p.editor = new EditorPart(*p.frame, *view, p.context);
    p.bindHistory();
    // The host is dialled as soon as a tab can hold it, so its first screen may be here for the
    // window's first frame; only when it is the first tab anyway (nothing is reopened before it)
    // and a BBS (a page or a file needs parts made below).
    const bool openedEarly = !commandLine.empty() && p.unreopened.empty() && p.frame->openBbsAddress(commandLine);
    // A dial no connection took (or a lookup answered after the connection dialled itself) ends.
    p.frame->afterFirstFrame([&p] { p.network.ForgetEarlyDial(); });
    p.addCommands();
    AddOptionsCommands(*p.frame, *view, p.history, *p.hotKey, p.config, p.asker,
                       [&p] { p.sites->favorites().rebuildWebFavorites(); }, [&p] { p.saveSettings(); });
    p.strings = std::make_unique<StringsCommands>(*p.frame, p.config, p.dataFile("FUS"));
    p.scripts = std::make_unique<ScriptCommands>(*p.frame, QString::fromStdString(Paths().programDir + "scripts"));
    CloseOnTerminateSignals(
        *p.frame, [&p] { p.exitRequested = p.endedBySignal = true; }, [&p] { p.frame->terminate(); });
    QObject::connect(&p.tick, &QTimer::timeout, p.frame.get(), [&p] { p.secondTick(); });
    p.tick.start(1000);
    p.addWebTabs();

    const bool viewReady = p.finishViewStartUp(!commandLine.empty());
    if (openedEarly) p.frame->takeInArrived();
    p.frame->applyPlacement(firstStart);
    // Loading wrote the defaults; a start that ends without the exit sequence must not leave the
    // small default rectangle for the next one.
    if (firstStart) p.reports.noteSave(p.configFile.path, ConfigFile::save(p.config, p.configFile), &p.configFile);
    p.frame->repaint();
    if (openedEarly) p.frame->BringToFront();
    else if (!commandLine.empty()) p.frame->openAddress(commandLine);
    // A new user sees where to begin instead of an empty window.
    if (viewReady && firstStart && commandLine.empty() && !p.homePagesOpened)
        QTimer::singleShot(0, p.frame.get(), [&p] { p.frame->commands().dispatch(kCmdSiteList); });
    p.listenForInstances();
    if (!p.exitRequested) p.reports.showUnreadable(p.frame.get());
    ExitMayRunFromNextLoop(*p.frame);
    return true;
}

void App::exitInstance()
{
    AppParts &p = *parts_;
    p.reports.showUnsaved(nullptr, p.endedBySignal);
}

} // namespace vetra
