#pragma once
#include <string>

namespace vetra {

// The address and connection histories of the main window, fed on every successful connect.
class HistoryHooks {
public:
    virtual ~HistoryHooks() = default;
    // "s" + name + TAB + host[:port] + TAB + site folder.
    virtual void AddConnectionHistory(const std::string &entry) = 0;
    // "telnet://" + host, then ":" and the port when the port is not 23.
    virtual void AddVisitedAddress(const std::string &address) = 0;
    virtual void ShowAddress(const std::string &address) = 0; // in the address bar
};

} // namespace vetra
