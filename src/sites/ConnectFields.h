#pragma once
// The three fields shared by the connect dialog (167 "连线") and the connection page of the site
// settings sheet: host, port and name, and what they give when taken.
#include <string>
#include <vector>

namespace vetra {

struct ConnectFields {
    std::string host, port = "23", name;

    // An empty name becomes the host, an empty port "23".
    std::string takenName() const { return name.empty() ? host : name; }
    std::string takenPort() const { return port.empty() ? "23" : port; }
};

// The host list offered: every address history entry cut at its last ':'.
std::vector<std::string> HostChoices(const std::vector<std::string> &addressHistory);

} // namespace vetra
