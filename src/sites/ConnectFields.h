#pragma once
// The three fields shared by the connect dialog (167 "连线") and the connection page of the site
// settings sheet: host, port and name, and what they give when taken.
#include <string>
#include <vector>

#include "core/SiteCodePage.h"

namespace vetra {

struct ConnectFields {
    std::string host, port = "23", name;
    SiteCodePage codePage = SiteCodePage::Gb; // the connect dialog's list only

    // An empty name becomes the host, an empty port "23".
    std::string takenName() const { return name.empty() ? host : name; }
    std::string takenPort() const { return port.empty() ? "23" : port; }
    // The connection's url: the host, with the code page chosen other than GB as its parameter.
    std::string takenUrl() const;
};

// The host list offered: every address history entry cut at its last ':'.
std::vector<std::string> HostChoices(const std::vector<std::string> &addressHistory);

} // namespace vetra
