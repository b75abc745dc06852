#pragma once
// The one top-level window ("VetraC"): bar host, tab strip, work area and status bar. It owns the
// tabs, keeps one current, keeps title, address bar and status bar in step and runs the exit.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/AppConfig.h"
#include "platform/HistoryHooks.h"
#include "platform/MainWindowHooks.h"
#include "platform/MadeTab.h"
#include "platform/TabHost.h"
#include "shell/frame/AddressTarget.h"
#include "shell/commands/Commands.h"
#include "shell/frame/TabModel.h"

class QComboBox;
class QToolBar;
class QMenu;
class QMenuBar;

namespace vetra {

class BarHost;
class Commands;
class StatusLine;
class TabBar;
class ToolbarOrderModel;

inline const char kProductTitle[] = "Vetra 2004 Plexa";

// What the frame asks of the rest of the program. Every member may be left unset.
struct FrameServices {
    std::function<MadeTab(const BbsAddress &)> makeBbs;
    std::function<MadeTab(const std::string &url)> makeWeb;
    std::function<MadeTab(const std::string &path)> makeEditor; // object null: not an ANSI file
    // Unsaved work in a tab about to close (by the user or at exit): nullopt when it has none;
    // otherwise whether closing goes on (the user saved or discarded it) or stops.
    std::function<std::optional<bool>(TabObject &)> askToSave;
    std::function<void(const std::string &)> addAddressHistory; // typed or opened addresses
    std::function<void(const std::string &)> addConnectionHistory;
    std::function<void(const std::string &)> addVisitedAddress;
    std::function<void()> saveHistory;
    std::function<void()> saveConfig;
    std::function<void()> releaseHotKey;
    std::function<void(const std::vector<const TabObject *> &)> writeExitLog; // strip order
    std::function<void(TabObject &, const std::string &)> navigateWeb;        // the current web page
};

class MainFrame : public QMainWindow, public TabHost, public MainWindowHooks, public HistoryHooks {
    Q_OBJECT
public:
    MainFrame(AppConfig &config, FrameServices services, QWidget *parent = nullptr);
    ~MainFrame() override;

    AppConfig &config() { return config_; }
    const TabModel &tabs() const { return tabs_; }
    Commands &commands() { return *commands_; }

    // The terminal view shown in the work area for BBS and editor tabs (a placeholder until set).
    void setTerminalView(QWidget *view);
    QWidget *terminalView() const { return view_; }

    // The tab operations (TabHost): what tab objects and the rest of the program call.
    int addTab(TabObject &object, int index = -1) override;
    int tabCount() const override { return tabs_.count(); }
    int tabIndexOf(const TabObject &object) const override { return tabs_.indexOf(&object); }
    int tabIcon(int index) const override;
    void setTabIcon(int index, int icon) override;
    void renameTab(int index, const std::string &name) override;
    void switchToTab(int index) override;
    void closeTab(int index) override;
    // addTab for a maker's result: the frame takes over the window too (hidden until its tab is
    // current). The index, or -1 when nothing was made.
    int addMadeTab(const MadeTab &made, int index = -1);
    // Closes the tab holding `object` later, from the event loop (pages that close themselves).
    void postCloseTab(TabObject *object);
    void moveTab(int from, int to);
    TabObject *currentTab() const { return tabs_.current; }
    TabObject *currentConn() const; // the current tab when the terminal view shows it
    TabObject *tabAt(int index) const { return tabs_.valid(index) ? tabs_.at(index).object : nullptr; }

    void updateStatusText();
    // Appended to a connected tab's status text (the scripts running on it).
    std::function<QString(TabObject *)> statusSuffix;
    // A passing message in the status bar, in place of the tab's text for a few seconds.
    void showStatusNotice(const QString &text);
    void updateTitleAndAddress();
    void recalcLayout();
    void openAddress(const std::string &text);
    // openAddress for a BBS address alone, without bringing the window to the front; false (and
    // nothing done) when the text names a page or a file.
    bool openBbsAddress(const std::string &text);
    // How openAddress sorts a text (a file's name is looked for on disk).
    static AddressTarget classifyAddress(const std::string &text);
    // Before the window first shows: what its tabs' sockets already have (a connection made, a
    // host's first screen) is taken in, so the first frame holds it. Nothing is waited for.
    void takeInArrived();
    // Runs `work` once the window's first frame is on the screen: what that frame does not show
    // waits for it. At once when it has been shown; a window that is never exposed (started
    // minimized) runs it after kFirstFrameWaitMs all the same. In the order given.
    void afterFirstFrame(std::function<void()> work);
    static constexpr int kFirstFrameWaitMs = 500;
    QRect workArea() const { return workArea_; }

    // Commands of the frame.
    void nextTab();
    void previousTabCommand();
    void lastTab();
    void goToTab(int index);
    void returnToPrevious();
    void closeCurrentTab(); // with the confirmation of a tab that is up
    void toggleFullScreen();
    void toggleBar(uint16_t command);
    void toggleTabsAtBottom();
    // After the options sheet: labels redone from the first tab; tab style and label colour as
    // the settings now say.
    void relabelTabs()
    {
        tabs_.numbered = config_.numberTabs;
        relabelFrom(0);
    }
    void applyTabStyle();
    void focusAddressBar(const QString &text, bool replace);
    void navigate();
    bool barFlag(uint16_t command) const;

    // Runs the exit sequence; false when the user cancelled.
    bool exitProgram();
    // The exit sequence without the question (a request to end from outside), then closes.
    void terminate();
    // firstStart: no placement was stored, so a normal rectangle that shows the terminal at a
    // readable size replaces the stored default.
    void applyPlacement(bool firstStart = false);

    // MainWindowHooks
    bool IsForeground() override;
    void BringToFront() override;
    void FlashTitle() override;
    // HistoryHooks
    void AddConnectionHistory(const std::string &entry) override;
    void AddVisitedAddress(const std::string &address) override;
    void ShowAddress(const std::string &address) override;

    // Used by tests and the bar code.
    TabBar *tabStrip() const { return strip_; }
    QComboBox *addressBar() const { return address_; }
    bool ansiBarFilled() const;
    QToolBar *ansiBar() const { return ansiBar_; } // band 3: the editor puts its colour bar here
    QMenu *editorMenu() const { return editorMenu_; } // the menu file's sixth submenu
    StatusLine *statusLine() const { return status_; }
    BarHost *barHost() const { return bars_; }
    QMenu *tabMenuFor(int index); // the right-click menu of that tab, built for the moment
    // Sub-menu `item` of top-level menu `position` of the menu bar (-1: that menu), or null.
    QMenu *menuBarSubmenu(int position, int item) const;
    // Menu bar and accelerators from "UI"; false (and nothing changed) when it cannot be opened.
    bool buildMainMenu();
    // The connection history menu shown under the title of the menu file's position 5; items
    // run kCmdHistoryFirst, kCmdHistoryFirst + 1, ... from the top.
    void setHistoryMenu(const std::vector<std::pair<std::string, int>> &namesAndIcons);
    QMenu *historyMenu() const { return historyMenu_; }
    // The accelerators of the frequently used strings, after those of "UI".
    void setStringAccelerators(std::vector<Accelerator> accelerators);
    // Asked before a close of a connected tab and before exit; tests answer for the user.
    std::function<bool(const QString &question)> confirm;
    // The address bar's drop-down list (program code page), keeping the field's text.
    void setAddressList(const std::vector<std::string> &items);
    // Customizing the main (false) or web (true) tool bar; tests drive the model in place of the dialog.
    void customizeToolbar(bool web);
    std::function<void(ToolbarOrderModel &)> customizeDialog;
    QToolBar *mainToolbar() const { return mainBar_; }
    // True while the address bar's completion pop-up is showing (it then takes Down).
    std::function<bool()> completionShowing;
    // Told the BBS or editor tab to show (null for none or a web page) on every switch, and null
    // before the shown one is destroyed.
    std::function<void(TabObject *)> showConnection;
    // Fills the drop-down menu of a tool bar button whose menu is not taken from the menu bar
    // (the history lists of back and forward).
    std::function<void(uint16_t command, QMenu *menu)> fillDropDown;
    // A web tab on `url`, made current when `switchTo`.
    void openWebTab(const std::string &url, bool switchTo);

signals:
    void tabsChanged();

protected:
    void closeEvent(QCloseEvent *) override;
    bool event(QEvent *) override;
    void changeEvent(QEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void moveEvent(QMoveEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createBars();
    void offerCustomizing(QToolBar *bar, bool web);
    void rebuildToolbar(bool web);
    QToolBar *createMainToolbar();
    QToolBar *createWebToolbar();
    QToolBar *createCloseBar();
    QWidget *createAddressBand();
    void relabelFrom(int index);
    void syncStripTab(int index);
    void showTabMenu(int index, QPoint globalPos);
    bool ask(const QString &question);
    void destroyObject(TabObject *object);
    void showInView(TabObject *object);
    void storeWindowState();
    WindowPlacement firstStartPlacement();
    bool addressKey(QKeyEvent *key);
    void addressChosen(int row);
    void openBbs(const BbsAddress &address);
    void openWeb(const std::string &url);

    AppConfig &config_;
    FrameServices services_;
    TabModel tabs_;
    std::map<const TabObject *, QWidget *> windows_; // web pages' windows
    // Posted closes not yet run; a tab closed meanwhile leaves, so a later object at its address
    // is not closed by the old request.
    std::set<const TabObject *> closeRequests_;
    Commands *commands_ = nullptr;
    QWidget *client_ = nullptr;
    BarHost *bars_ = nullptr;
    TabBar *strip_ = nullptr;
    QWidget *view_ = nullptr;
    StatusLine *status_ = nullptr;
    QString notice_;
    QElapsedTimer noticeAge_;
    QComboBox *address_ = nullptr;
    QToolBar *mainBar_ = nullptr;
    QToolBar *webBar_ = nullptr;
    QToolBar *closeBar_ = nullptr;
    QToolBar *ansiBar_ = nullptr;
    QRect workArea_;
    QPixmap icons_;
    QMenu *editorMenu_ = nullptr;
    QMenu *historyMenu_ = nullptr;
    void placeHistoryMenu();
    TabObject *shown_ = nullptr; // what the terminal view shows
    std::vector<Accelerator> stringAccelerators_;
    bool syncing_ = false;
    bool exiting_ = false;
    bool askOnExit_ = true;
    bool wasMaximized_ = false;
    QRect beforeFullScreen_; // the normal rectangle full-screen mode returns to
    bool flashOn_ = false;
    bool firstFrameShown_ = false;
    std::vector<std::function<void()>> afterFirstFrame_;
    void runAfterFirstFrame();
    QPointer<QWidget> lastFocus_;
};

} // namespace vetra
