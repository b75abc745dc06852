#pragma once
// The texts a connection derives from its url, port and settings path.
#include <optional>
#include <string>
#include <string_view>

#include "core/SiteCodePage.h"

namespace vetra {

inline constexpr std::string_view kTelnetPrefix = "telnet://";
inline constexpr std::string_view kDefaultPort = "23";

// Every form of address may end in "#" and parameters of the client's own, "&" between them;
// "codepage=gb|big5|utf8-gb|utf8-big5" gives the connection's code page over its site's.
std::optional<SiteCodePage> CodePageOfUrl(std::string_view url);
// url with its code page parameter set (GB: taken away).
std::string WithCodePage(std::string_view url, SiteCodePage page);

// The url without its "telnet://" (the first 9 characters) and without its parameters.
std::string HostOfUrl(std::string_view url);
// A dotted IPv4 address ("127.0.0.1"), connected without a lookup.
bool IsDottedIPv4(std::string_view host);
// The port text as a number; 0 when it is not a port.
int PortNumber(std::string_view port);
// url, then ":" and the port when the port is not "23" (before the url's parameters); for the
// other ways in, the port after the host when it is not the scheme's default.
std::string AddressText(std::string_view url, std::string_view port);
// The recent-connections entry: "s" name TAB address-without-"telnet://" TAB settings folder.
std::string ConnectionHistoryEntry(std::string_view name, std::string_view url, std::string_view port,
                                   std::string_view settingsPath);


// The other ways in, carried in the address text: "ssh://[user@]host" (port 22, user "bbs") and
// "ws://host/path", "wss://host/path" (ports 80, 443). The url keeps the scheme, user, host, path
// and query; the port lives apart as for telnet, so every stored form keeps its fields.
struct BbsTransport {
    int kind = 0; // TransportKind
    std::string host, user, path;
    int port = 23;
    bool secure = false;
    // WebSocket parameters after the url's "#" (a fragment is never sent to the gateway):
    // "origin", "protocol" and "telnet" ("0": the gateway passes the board's bytes without telnet).
    std::string origin, subprotocol;
    // On unless "telnet=0": a gateway mostly bridges to the board's telnet port and passes its
    // negotiation on, which taken as text would litter the screen; a gateway without telnet loses
    // little to the layer, as GB and Big5 text holds no 0xFF (only a window change then sends it
    // telnet's bytes).
    bool telnetLayer = true;
};
// host as the address bar, a site entry or a history gives it: a scheme url unchanged, else
// "telnet://" + host.
std::string BbsUrl(const std::string &host);
// True when url (any case) starts with "ssh://", "ws://" or "wss://".
bool HasTransportScheme(std::string_view url);
// url and port as a connection holds them: for a scheme url, an explicit port in the text moves
// into port, a port of "23" (the telnet default other parts fill in) becomes the scheme's default,
// and a port cut from the text at its last ":" (a site entry's split) is joined back first.
// Anything else gets "telnet://" in front when it has no scheme. False: not an address.
bool CanonicalBbsAddress(std::string &url, std::string &port);
// The parts of a canonical url and port; false for a telnet url.
bool ParseBbsTransport(std::string_view url, std::string_view port, BbsTransport &out);
// The host a tab is named after: "bbs.example.org" for every form.
std::string HostNameOfUrl(std::string_view url);
// The name of a tab opened from an address without a site: the host, with ":port" when the port
// is not the way's default, and the scheme in front for the ways other than telnet, so three
// tabs on one host are told apart ("127.0.0.1", "127.0.0.1:2323", "ssh://127.0.0.1").
std::string AddressTabName(std::string url, std::string port);

} // namespace vetra
