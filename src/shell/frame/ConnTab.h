#pragma once
// A connection as the main window reads it: the few members the frame looks at.
#include "conn/TelnetConn.h"
#include "shell/frame/FrameTab.h"

namespace vetra {

class ConnTab : public FrameTab {
public:
    explicit ConnTab(const TelnetConn &conn) : conn_(conn) {}
    uint8_t tabState() const override { return conn_.state; }
    std::string tabName() const override { return conn_.name; }
    std::string tabAddress() const override { return conn_.url; }
    std::string tabPort() const override { return conn_.port; }
    int64_t connectedSeconds() const override { return conn_.secondsConnected; }
    std::string settingsPath() const override { return conn_.settingsPath; }
    // The adapter never owns the connection; its tab's end is the connection's own.
    void TabClosed() override {}

private:
    const TelnetConn &conn_;
};

} // namespace vetra
