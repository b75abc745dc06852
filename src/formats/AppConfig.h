#pragma once
// The one global settings record, stored in the data folder's "Config" (ConfigFile.h reads and
// writes it). Field order follows the file; every default here is the first-start default.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/LinkKind.h"
#include "formats/SiteSettings.h"

namespace vetra {

// A window placement record (24 bytes stored; the first 4 are reserved).
struct WindowPlacement {
    int32_t showCmd = 1; // 1 normal, 2 minimised, 3 maximised, 5 shown at its last size
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// One bar band record (12 bytes stored). Record i describes the band shown in place i.
struct BandRecord {
    int32_t id = -1;    // 1 main tool bar, 2 address bar, 3 ANSI bar, 4 close bar, 5 web bar; -1 empty
    uint32_t style = 0; // bit 0: the band begins a new row
    int32_t width = 0;
};
constexpr std::size_t kBandCount = 5;
constexpr uint32_t kBandBreak = 1;

// A font record (60 bytes stored). faceName is program code page bytes, at most 31.
struct FontRecord {
    int32_t height = -16; // negative: character height in pixels
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 136;
    uint8_t outPrecision = 3;
    uint8_t clipPrecision = 2;
    uint8_t quality = 1;
    uint8_t pitchAndFamily = 0x31;
    std::string faceName = "\xCB\xCE\xCC\xE5"; // "宋体" in GBK
};
constexpr std::size_t kFaceNameField = 32;

// Colours are 0x00BBGGRR.
constexpr std::array<uint32_t, 16> kDefaultPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

std::vector<LinkKind> DefaultLinkHandlers();
std::vector<uint8_t> IdentityOrder(std::size_t count);

constexpr std::size_t kGeneralBlockSize = 336;
constexpr std::size_t kToolbarButtons = 23;
constexpr std::size_t kWebbarButtons = 5;

struct AppConfig {
    // --- general block (336 bytes) ---
    bool allowMultipleInstances = false;
    bool cycleTabs = false;
    bool confirmExit = true;
    bool dblClickClosesTab = true;
    bool numberTabs = true;
    bool buttonTabs = true;
    bool showToolbar = true;
    bool showStatusBar = true;
    bool showTabStrip = true;
    bool showAddressBar = true;
    bool showCloseBar = true;
    bool showAnsiBar = true;
    bool tabsAtBottom = false;
    bool fullScreen = false;
    bool fsShowToolbar = false;
    bool fsShowStatusBar = false;
    bool fsShowTabStrip = true;
    bool fsShowAddressBar = true;
    bool fsShowCloseBar = true;
    bool fsShowAnsiBar = false;
    bool minimizeToTray = false;
    uint8_t language = 0; // interface language: 0 follows the locale; 1 simplified, 2 traditional, 3 English
    uint16_t callUpKey = 0x00C0;
    uint16_t callUpModifiers = 1; // 1 Alt, 2 Ctrl, 4 Shift
    int32_t historyLimit = 600;
    int32_t editorColumns = 80;
    int32_t editorRows = 24;
    WindowPlacement mainWindowPlacement{3, 50, 50, 690, 530};
    WindowPlacement siteListPlacement{5, 60, 60, 580, 572};
    WindowPlacement stringsPlacement{5, 100, 80, 600, 480};
    std::array<BandRecord, kBandCount> bandLayout{};
    bool underlineLinks = true;    // 4 bytes stored
    bool jumpToOpenedLink = false; // 4 bytes stored
    bool autoDeselect = true;
    bool autoCopy = false;
    bool enterReconnects = true;
    bool enterReopensLast = true;
    bool closeTabOnDisconnect = false;
    bool fontFollowsWindow = true;
    bool confirmCloseConnected = true;
    bool switchToMessageTab = false;
    bool flashOnMessage = true;
    bool smoothDrawing = false;
    std::array<uint32_t, 16> palette = kDefaultPalette;
    FontRecord termFont;
    int32_t backgroundMode = 0; // 0 colour, 1 see-through, 2 tiled, 3 centred, 4 stretched
    int32_t backgroundBrightness = 4;
    uint8_t messageSound = 1; // 0 silent, 1 beep, 2 the WAV file
    bool noCharByCharOutput = true;
    uint32_t activeTabTextColour = 0xA00000;
    bool reopenLastConnections = false;
    bool returnToPreviousTab = false;

    // --- after the general block ---
    SiteSettings defaultSite;
    std::string backgroundPicture;
    std::string wavFile;
    std::string siteListSelection = "BBS\xCA\xD5\xB2\xD8\xBC\xD0"; // "BBS收藏夹" in GBK
    std::vector<uint8_t> toolbarOrder = IdentityOrder(kToolbarButtons);
    std::vector<LinkKind> linkHandlers = DefaultLinkHandlers();
    std::vector<uint8_t> webbarOrder = IdentityOrder(kWebbarButtons);

    // --- web block (8 bytes) ---
    bool newPageFromAddressBar = false;
    bool blockPopups = true;
    bool showWebBar = true;
    bool fsShowWebBar = true;
    bool sortWebFavorites = true;
    bool closeScriptDebugger = true;
    bool shareIeFavorites = true;
    bool wrapFavoritesMenu = true;

    // --- in memory only, never written to "Config" ---
    std::string appPassword;              // asked once per run; never stored, logged or shown
    std::vector<std::string> addressHistory; // "History"
    std::vector<std::string> adFilters;      // "AdFilters"
    bool windowLocked = false;

    // The entry of linkHandlers whose scheme is exactly "@", or null.
    const LinkKind *mailHandler() const;
};

} // namespace vetra
