#pragma once
// What the main window reads of a tab object. Connections, editor documents and web pages answer
// these; the frame looks no further inside them.
#include <cstdint>
#include <string>

#include "platform/TabHost.h"

namespace vetra {

enum TabState : uint8_t {
    kStateConnected = 1,
    kStateConnecting = 2,
    kStateClosed = 4,
    kStateResolving = 8,
    kStateAbandoned = 16,
    kStateLocal = 32,
    kStateWebPage = 128,
};
constexpr uint8_t kStateUp = kStateConnected | kStateLocal; // "up": connected or an editor

class FrameTab : public TabObject {
public:
    virtual uint8_t tabState() const = 0;
    virtual std::string tabName() const = 0;
    // BBS: "telnet://" + host; web: the URL; editor: the file path.
    virtual std::string tabAddress() const = 0;
    virtual std::string tabPort() const { return "23"; }
    virtual int64_t connectedSeconds() const { return 0; }
    virtual bool editorInsertMode() const { return false; }
    virtual std::string settingsPath() const { return {}; } // a BBS site's own settings file
};

inline bool IsWebState(uint8_t s) { return s == kStateWebPage; }
inline bool IsEditorState(uint8_t s) { return s == kStateLocal; }
inline bool IsConnState(uint8_t s) { return s != 0 && s != kStateWebPage; }

} // namespace vetra
