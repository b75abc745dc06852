#pragma once
// What a tab of the main window holds: a BBS connection, an ANSI editor document or a web page.
//
// This is the one description of a tab object. The main window (and any other tab host: the
// headless tab list of vetra-cli and the tests) reads a tab only through these members and looks no
// further inside it. TelnetConn implements it for BBS and editor tabs; a web page implements it
// for its tab.
//
// Writing a new kind of tab:
//   - answer tabState() with the kind's state (kStateWebPage for a web page, kStateLocal for an
//     editor document, the connection's life state otherwise), tabName() with the text the tab
//     shows and tabAddress() with what the address bar shows;
//   - override the optional members the kind has (port, connected time, insert mode, settings
//     file);
//   - create the object with new, then hand it to TabHost::addTab (or, with a window of its own,
//     return it in a MadeTab from the frame's maker); from then on the tab owns it;
//   - when the tab closes, the host calls tabClosed() exactly once and forgets the object. The
//     default deletes it; an object that must outlive its tab for a while (a connection still
//     waiting for its host-name lookup) overrides it and deletes itself later.
// Everything is called on the user-interface thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/SiteCodePage.h"

namespace vetra {

// A tab object's state byte. It is tested both by value and as bits (masks of several states),
// so the numbers are fixed.
enum TabState : uint8_t {
    kStateConnected = 1,
    kStateConnecting = 2,
    kStateClosed = 4,
    kStateResolving = 8,  // created; its host-name lookup may be running
    kStateAbandoned = 16, // its tab closed during a lookup; destroyed when the lookup reports
    kStateLocal = 32,     // no host: an ANSI editor document
    kStateWebPage = 128,
};
constexpr uint8_t kStateUp = kStateConnected | kStateLocal; // "up": connected, or an editor

inline bool IsWebState(uint8_t s) { return s == kStateWebPage; }
inline bool IsEditorState(uint8_t s) { return s == kStateLocal; }
// A BBS connection or an editor document: the kinds the terminal view shows.
inline bool IsConnState(uint8_t s) { return s != 0 && s != kStateWebPage; }

// Tab images: indices into the tab icon strip "Icons.bmp".
enum TabImage : int {
    kTabConnected = 0,
    kTabClosed = 1,
    kTabNewData = 2,
    kTabBell = 5,
    kTabLocal = 6,
    kTabConnecting = 7,
    kTabWebPage = 8,
};

// The icon a tab starts with: 6 for an editor document, 8 for a web page, 7 otherwise.
inline int TabIconByKind(uint8_t state)
{
    if (IsEditorState(state)) return kTabLocal;
    if (IsWebState(state)) return kTabWebPage;
    return kTabConnecting;
}

class TabObject {
public:
    virtual ~TabObject() = default;

    virtual uint8_t tabState() const = 0;
    // The text shown on the tab (program code page); the tab cuts its label, not the name.
    virtual std::string tabName() const = 0;
    // A BBS connection: "telnet://" + host; a web page: its URL; an editor document: its file
    // path, empty while it has none.
    virtual std::string tabAddress() const = 0;
    // Decimal port text of a BBS connection ("23" when none was given).
    virtual std::string tabPort() const { return "23"; }
    // Seconds since the connection was made (the status bar's connected time).
    virtual int64_t connectedSeconds() const { return 0; }
    // A closed BBS connection waiting to try again by itself: the seconds until it does, else -1.
    virtual int reconnectCountdown() const { return -1; }
    // Why a closed BBS connection was ended on this side (UTF-8), empty when the host closed.
    virtual std::string closeReason() const { return {}; }
    // An editor document types over (false) or inserts (true).
    virtual bool editorInsertMode() const { return false; }
    // A BBS connection's code page (the status bar shows it); nothing for other kinds.
    virtual std::optional<SiteCodePage> tabCodePage() const { return std::nullopt; }
    // A BBS site's own settings file, empty for a site on the defaults (the exit log keeps it).
    virtual std::string tabSettingsPath() const { return {}; }
    // A kind that searches itself (a web page) looks for `text` (program code page) from its
    // current match on and reports later, through `found`, whether there was one; false for kinds
    // the terminal view searches.
    virtual bool findInPage(const std::string &text, bool matchCase, bool down, std::function<void(bool)> found)
    {
        (void)text, (void)matchCase, (void)down, (void)found;
        return false;
    }

    // The tab holding this object was closed. The host never touches the object afterwards.
    virtual void tabClosed() { delete this; }
};

} // namespace vetra
