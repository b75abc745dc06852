#pragma once
// The texts a connection derives from its url, port and settings path.
#include <string>
#include <string_view>

namespace vetra {

inline constexpr std::string_view kTelnetPrefix = "telnet://";
inline constexpr std::string_view kDefaultPort = "23";

// The url without its "telnet://" (the first 9 characters).
std::string HostOfUrl(std::string_view url);
// A dotted IPv4 address ("127.0.0.1"), connected without a lookup.
bool IsDottedIPv4(std::string_view host);
// The port text as a number; 0 when it is not a port.
int PortNumber(std::string_view port);
// url, then ":" and the port when the port is not "23".
std::string AddressText(std::string_view url, std::string_view port);
// The recent-connections entry: "s" name TAB address-without-"telnet://" TAB settings folder.
std::string ConnectionHistoryEntry(std::string_view name, std::string_view url, std::string_view port,
                                   std::string_view settingsPath);

} // namespace vetra
