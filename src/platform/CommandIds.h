#pragma once
// Every command number of the program by name. The numbers are stored in the "UI" and "FUS" files,
// so they never change; code and tests name them from here and never write them out.
#include <cstdint>

namespace vetra {

using CommandId = uint16_t;

// Ranges of numbered items. Each holds one item per entry of a list built at run time.
inline constexpr CommandId kCmdBbsFavoritesFirst = 500;   // BBS favorites menu: 500 + item index
inline constexpr CommandId kCmdBbsFavoritesLast = 1000;
inline constexpr CommandId kCmdWebFavoritesFirst = 1001;  // web favorites menu: 1001 + item index
inline constexpr CommandId kCmdWebFavoritesLast = 6000;
inline constexpr CommandId kCmdFavoritesFirst = kCmdBbsFavoritesFirst;
inline constexpr CommandId kCmdFavoritesLast = kCmdWebFavoritesLast;
inline constexpr CommandId kCmdStoredStringFirst = 6001;  // frequently used strings by hot key
inline constexpr CommandId kCmdStoredStringLast = 8000;
// On a web tab this stored-string command reloads the page instead of sending its text.
inline constexpr CommandId kCmdStoredStringWebReload = 6005;
inline constexpr CommandId kCmdGoToTabFirst = 8001;       // go to tab 1 .. 10
inline constexpr CommandId kCmdGoToTabLast = 8010;
inline constexpr CommandId kCmdHistoryFirst = 8023;       // connection history menu, from the top
inline constexpr CommandId kCmdHistoryLast = 8037;

constexpr bool IsFavoritesCommand(CommandId c) { return c >= kCmdFavoritesFirst && c <= kCmdFavoritesLast; }
constexpr bool IsStoredStringCommand(CommandId c) { return c >= kCmdStoredStringFirst && c <= kCmdStoredStringLast; }
constexpr bool IsGoToTabCommand(CommandId c) { return c >= kCmdGoToTabFirst && c <= kCmdGoToTabLast; }
constexpr bool IsHistoryCommand(CommandId c) { return c >= kCmdHistoryFirst && c <= kCmdHistoryLast; }

// Items of built-in context menus that are not commands of the main menu.
inline constexpr CommandId kCmdNewSiteBbs = 4;            // home page list "新建 BBS 站点"
inline constexpr CommandId kCmdNewSiteWebPage = 8;        // home page list "新建网页"
inline constexpr CommandId kCmdToolbarMenuCustomize = 1000; // tool bar context menu "自定义工具栏"

inline constexpr CommandId kCmdHelp = 18;

// ANSI colour bar.
inline constexpr CommandId kCmdColourBarBackground = 328;
inline constexpr CommandId kCmdColourBarForeground = 329;
inline constexpr CommandId kCmdColourBarBlink = 330;
inline constexpr CommandId kCmdColourBarSend = 331;
inline constexpr CommandId kCmdColourBarMenu = 332;

// The single commands.
inline constexpr CommandId kCmdSiteList = 32771;
inline constexpr CommandId kCmdNewConnection = 32772;
inline constexpr CommandId kCmdStopOrDisconnect = 32773;
inline constexpr CommandId kCmdCloseTab = 32774;
inline constexpr CommandId kCmdExit = 32775;
inline constexpr CommandId kCmdCopy = 32776;
inline constexpr CommandId kCmdPaste = 32777;
inline constexpr CommandId kCmdSelectScreen = 32778;
inline constexpr CommandId kCmdSendTextFile = 32779;
inline constexpr CommandId kCmdPreviousTab = 32780;
inline constexpr CommandId kCmdNextTab = 32781;
inline constexpr CommandId kCmdFont = 32782;
inline constexpr CommandId kCmdAutoSwitchToMessageTab = 32783;
inline constexpr CommandId kCmdFullScreen = 32784;
inline constexpr CommandId kCmdOptions = 32785;
inline constexpr CommandId kCmdAddToFavorites = 32786;
inline constexpr CommandId kCmdAbout = 32790;
inline constexpr CommandId kCmdPunctuationInput = 32791;
inline constexpr CommandId kCmdReconnectOrReload = 32792;
inline constexpr CommandId kCmdCopyWithColours = 32794;
inline constexpr CommandId kCmdPalette = 32795;
inline constexpr CommandId kCmdNewAnsiFile = 32796;
inline constexpr CommandId kCmdSaveAnsiFile = 32798;
inline constexpr CommandId kCmdOpenAnsiFile = 32799;
inline constexpr CommandId kCmdClearAnsiFile = 32800;
inline constexpr CommandId kCmdAnsiColourBar = 32801;
inline constexpr CommandId kCmdEditorMenu = 32802;
inline constexpr CommandId kCmdInsertMode = 32803;
inline constexpr CommandId kCmdToolbar = 32805;
inline constexpr CommandId kCmdStatusBar = 32806;
inline constexpr CommandId kCmdTabStrip = 32807;
inline constexpr CommandId kCmdAddressBar = 32808;
inline constexpr CommandId kCmdCursorLeft = 32809;
inline constexpr CommandId kCmdCursorRight = 32810;
inline constexpr CommandId kCmdBackspace = 32811;
inline constexpr CommandId kCmdBackground = 32812;
inline constexpr CommandId kCmdNewBlankWebPage = 32814;
inline constexpr CommandId kCmdPageUp = 32815;
inline constexpr CommandId kCmdPageDown = 32816;
inline constexpr CommandId kCmdTabsAtBottom = 32817;
inline constexpr CommandId kCmdWebHome = 32822;
inline constexpr CommandId kCmdGoHttp = 32823;            // address bar with "http://"
inline constexpr CommandId kCmdGoTelnet = 32824;          // address bar with "telnet://"
inline constexpr CommandId kCmdInternetOptions = 32829;
inline constexpr CommandId kCmdAdFilters = 32832;
inline constexpr CommandId kCmdClearHistory = 32833;
inline constexpr CommandId kCmdHotKeys = 32834;
inline constexpr CommandId kCmdDbcsMenu = 32835;
inline constexpr CommandId kCmdScrollBar = 32836;
inline constexpr CommandId kCmdStoredStrings = 32837;
inline constexpr CommandId kCmdDefaultProgram = 32840;
inline constexpr CommandId kCmdCopyAndPaste = 32841;
inline constexpr CommandId kCmdSmoothDrawing = 32844;
inline constexpr CommandId kCmdSaveAnsiFileAs = 32845;
inline constexpr CommandId kCmdAddToHomePage = 32848;
inline constexpr CommandId kCmdSelectAll = 32850;
inline constexpr CommandId kCmdHomeInNewTab = 32852;
inline constexpr CommandId kCmdCurrentPageInNewTab = 32853;
inline constexpr CommandId kCmdFocusAddressBar = 32855;
inline constexpr CommandId kCmdViewSource = 32858;
inline constexpr CommandId kCmdBlockPopups = 32859;
inline constexpr CommandId kCmdNewPageFromAddressBar = 32860;
inline constexpr CommandId kCmdReopenLastConnections = 32861;
inline constexpr CommandId kCmdLastTab = 32862;
inline constexpr CommandId kCmdDbcsArrows = 32870;
inline constexpr CommandId kCmdDbcsMouse = 32871;
inline constexpr CommandId kCmdDbcsBackspace = 32872;
inline constexpr CommandId kCmdDbcsDelete = 32873;
inline constexpr CommandId kCmdConnectionOptions = 32874;
inline constexpr CommandId kCmdCopyLinkAddress = 32876;
inline constexpr CommandId kCmdUpdateSiteList = 32884;
inline constexpr CommandId kCmdLocalAddress = 32885;
inline constexpr CommandId kCmdCustomizeToolbar = 32886;
inline constexpr CommandId kCmdBackupSettings = 32887;
inline constexpr CommandId kCmdOpenSelection = 32888;
inline constexpr CommandId kCmdOpenSelectionHttp = 32889;
inline constexpr CommandId kCmdOpenSelectionAsAddress = 32890;
inline constexpr CommandId kCmdOpenSelectionFtp = 32891;
inline constexpr CommandId kCmdLockWindow = 32892;
inline constexpr CommandId kCmdSendForegroundOnly = 32893; // colour bar send menu
inline constexpr CommandId kCmdSendBackgroundOnly = 32894;
inline constexpr CommandId kCmdSendColourReset = 32895;
inline constexpr CommandId kCmdDropIntoFolder = 32898;    // site tree drop menu
inline constexpr CommandId kCmdDropHere = 32899;
inline constexpr CommandId kCmdWebTextSmallest = 32901;
inline constexpr CommandId kCmdWebTextSmaller = 32902;
inline constexpr CommandId kCmdWebTextMedium = 32903;
inline constexpr CommandId kCmdWebTextLarger = 32904;
inline constexpr CommandId kCmdWebTextLargest = 32905;
inline constexpr CommandId kCmdImportOldSettings = 32907;
inline constexpr CommandId kCmdImportIeFavorites = 32908;
inline constexpr CommandId kCmdWebBack = 32909;
inline constexpr CommandId kCmdWebForward = 32910;
inline constexpr CommandId kCmdCloseButtonBar = 32913;
inline constexpr CommandId kCmdWebToolbar = 32914;
inline constexpr CommandId kCmdCustomizeWebToolbar = 32915;
inline constexpr CommandId kCmdExportIeFavorites = 32916;
inline constexpr CommandId kCmdSaveWebPage = 32917;
inline constexpr CommandId kCmdOpenWebPage = 32918;
inline constexpr CommandId kCmdWebPageSetup = 32919;
inline constexpr CommandId kCmdPrintWebPage = 32920;
inline constexpr CommandId kCmdAddPageToAdFilters = 32921;
inline constexpr CommandId kCmdOpenInSystemBrowser = 32922;
inline constexpr CommandId kCmdReturnToPreviousTab = 32923;
inline constexpr CommandId kCmdSaveWholeArticle = 32924;
inline constexpr CommandId kCmdCopyWholeArticle = 32925;
inline constexpr CommandId kCmdImportBrowserBookmarks = 32926;
inline constexpr CommandId kCmdExportBrowserBookmarks = 32927;
inline constexpr CommandId kCmdRunScript = 32940;
inline constexpr CommandId kCmdStopScript = 32941;
inline constexpr CommandId kCmdFind = 57636;

// Tab states (bits of the tab state) in which a command's item is enabled.
inline constexpr uint8_t kStopEnabledStates = 0x81;      // connected, or a web page
inline constexpr uint8_t kReconnectEnabledStates = 0xA5; // connected, closed, editor or web page

} // namespace vetra
