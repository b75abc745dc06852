#include "conn/ConnAddress.h"

#include <arpa/inet.h>

#include <cctype>

#include "core/CodePage.h"
#include "platform/Transport.h"

namespace vetra {
namespace {

struct SchemeUrl {
    int kind = 0;
    std::string scheme; // lower case: "ssh", "ws", "wss"
    std::string user;   // ssh: before "@"
    std::string host;
    std::string port;   // explicit in the text, or empty
    std::string rest;   // ws: path, query and fragment ("/" at least)
};

bool StartsNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(uint8_t(text[i])) != prefix[i]) return false;
    return true;
}

bool SplitSchemeUrl(std::string_view url, SchemeUrl &out)
{
    struct Scheme {
        std::string_view prefix;
        int kind;
    };
    constexpr Scheme kSchemes[] = {{"ssh://", int(TransportKind::Ssh)},
                                   {"ws://", int(TransportKind::WebSocket)},
                                   {"wss://", int(TransportKind::WebSocket)}};
    for (const Scheme &s : kSchemes) {
        if (!StartsNoCase(url, s.prefix)) continue;
        out.kind = s.kind;
        out.scheme = std::string(s.prefix.substr(0, s.prefix.size() - 3));
        std::string_view rest = url.substr(s.prefix.size());
        size_t end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        out.rest = end == std::string_view::npos ? std::string() : std::string(rest.substr(end));
        if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
            out.user = std::string(authority.substr(0, at));
            authority = authority.substr(at + 1);
        }
        if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
            out.port = std::string(authority.substr(colon + 1));
            authority = authority.substr(0, colon);
        }
        out.host = std::string(authority);
        if (out.kind == int(TransportKind::Ssh)) {
            // "ssh://host/" names the same host; the parameters stay.
            const size_t hash = out.rest.find('#');
            out.rest = hash == std::string::npos ? std::string() : out.rest.substr(hash);
        } else if (out.rest.empty() || out.rest[0] != '/') {
            out.rest.insert(0, "/");
        }
        return true;
    }
    return false;
}

std::string DefaultPortOf(const SchemeUrl &u)
{
    if (u.kind == int(TransportKind::Ssh)) return "22";
    return u.scheme == "wss" ? "443" : "80";
}

std::string Compose(const SchemeUrl &u, std::string_view port)
{
    std::string text = u.scheme + "://";
    if (!u.user.empty()) text.append(u.user).append("@");
    text += u.host;
    if (!port.empty()) text.append(":").append(port);
    return text + u.rest;
}

std::string PercentDecoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(uint8_t(text[i + 1])) &&
            std::isxdigit(uint8_t(text[i + 2]))) {
            out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

} // namespace

std::string BbsUrl(const std::string &host)
{
    return HasTransportScheme(host) ? host : std::string(kTelnetPrefix) + host;
}

bool HasTransportScheme(std::string_view url)
{
    SchemeUrl u;
    return SplitSchemeUrl(url, u);
}

bool CanonicalBbsAddress(std::string &url, std::string &port)
{
    if (!HasTransportScheme(url)) {
        if (url.find(kTelnetPrefix) == std::string::npos) url.insert(0, kTelnetPrefix);
        return true;
    }
    if (!port.empty() && PortNumber(port) == 0) { // the text was cut at a ":" that is not a port's
        url.append(":").append(port);
        port.clear();
    }
    SchemeUrl u;
    SplitSchemeUrl(url, u);
    if (u.host.empty() || u.host.find_first_of(" \t") != std::string::npos) return false;
    if (!u.port.empty()) port = u.port;
    else if (port.empty() || port == kDefaultPort) port = DefaultPortOf(u);
    if (PortNumber(port) == 0) return false;
    url = Compose(u, {});
    return true;
}

bool ParseBbsTransport(std::string_view url, std::string_view port, BbsTransport &out)
{
    SchemeUrl u;
    if (!SplitSchemeUrl(url, u)) return false;
    out = BbsTransport{};
    out.kind = u.kind;
    out.host = u.host;
    out.port = PortNumber(u.port.empty() ? port : std::string_view(u.port));
    if (out.port == 0) out.port = PortNumber(DefaultPortOf(u));
    if (u.kind == int(TransportKind::Ssh)) {
        out.user = u.user.empty() ? "bbs" : PercentDecoded(u.user);
        return true;
    }
    out.secure = u.scheme == "wss";
    // The fragment never goes to the gateway: it carries the client's own parameters.
    std::string_view rest = u.rest;
    size_t hash = rest.find('#');
    out.path = std::string(rest.substr(0, hash));
    if (hash != std::string_view::npos) {
        std::string_view params = rest.substr(hash + 1);
        while (!params.empty()) {
            size_t amp = params.find('&');
            std::string_view item = params.substr(0, amp);
            size_t eq = item.find('=');
            std::string key(item.substr(0, eq));
            std::string value = eq == std::string_view::npos ? std::string() : PercentDecoded(item.substr(eq + 1));
            if (key == "origin") out.origin = value;
            else if (key == "protocol") out.subprotocol = value;
            else if (key == "telnet") out.telnetLayer = value != "0";
            params = amp == std::string_view::npos ? std::string_view() : params.substr(amp + 1);
        }
    }
    return true;
}

std::string HostNameOfUrl(std::string_view url)
{
    SchemeUrl u;
    if (SplitSchemeUrl(url, u)) return u.host;
    return HostOfUrl(url);
}

std::string AddressTabName(std::string url, std::string port)
{
    if (!CanonicalBbsAddress(url, port)) return HostNameOfUrl(url);
    if (SchemeUrl u; SplitSchemeUrl(url, u))
        return u.scheme + "://" + u.host + (port == DefaultPortOf(u) ? std::string() : ":" + port);
    std::string name = HostOfUrl(url);
    if (!name.empty() && name.back() == '/') name.pop_back();
    return port == kDefaultPort ? name : name + ":" + port;
}

std::string HostOfUrl(std::string_view url)
{
    url = url.substr(0, url.find('#'));
    return std::string(url.size() > kTelnetPrefix.size() ? url.substr(kTelnetPrefix.size()) : std::string_view());
}

namespace {
constexpr std::string_view kCodePageKey = "codepage=";
} // namespace

std::optional<SiteCodePage> CodePageOfUrl(std::string_view url)
{
    const size_t hash = url.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    std::string_view params = url.substr(hash + 1);
    std::optional<SiteCodePage> page;
    while (!params.empty()) {
        const size_t amp = params.find('&');
        const std::string_view item = params.substr(0, amp);
        if (item.substr(0, kCodePageKey.size()) == kCodePageKey)
            if (auto p = ParseCodePageName(item.substr(kCodePageKey.size()))) page = p;
        params = amp == std::string_view::npos ? std::string_view() : params.substr(amp + 1);
    }
    return page;
}

std::string WithCodePage(std::string_view url, SiteCodePage page)
{
    const size_t hash = url.find('#');
    std::string out(url.substr(0, hash));
    std::string params;
    if (hash != std::string_view::npos) {
        std::string_view rest = url.substr(hash + 1);
        while (!rest.empty()) {
            const size_t amp = rest.find('&');
            const std::string_view item = rest.substr(0, amp);
            if (!item.empty() && item.substr(0, kCodePageKey.size()) != kCodePageKey)
                params.append(params.empty() ? "" : "&").append(item);
            rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        }
    }
    if (page != SiteCodePage::Gb) params.append(params.empty() ? "" : "&").append(kCodePageKey).append(CodePageName(page));
    if (!params.empty()) out.append("#").append(params);
    return out;
}

bool IsDottedIPv4(std::string_view host)
{
    in_addr a{};
    return inet_pton(AF_INET, std::string(host).c_str(), &a) == 1;
}

int PortNumber(std::string_view port)
{
    if (port.empty() || port.size() > 5) return 0;
    int n = 0;
    for (char ch : port) {
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + (ch - '0');
    }
    return n <= 65535 ? n : 0;
}

std::string AddressText(std::string_view url, std::string_view port)
{
    if (SchemeUrl u; SplitSchemeUrl(url, u)) return Compose(u, port == DefaultPortOf(u) ? std::string_view() : port);
    const size_t hash = url.find('#');
    std::string text(url.substr(0, hash));
    if (port != kDefaultPort) {
        text += ':';
        text += port;
    }
    if (hash != std::string_view::npos) text += url.substr(hash);
    return text;
}

std::string ConnectionHistoryEntry(std::string_view name, std::string_view url, std::string_view port,
                                   std::string_view settingsPath)
{
    std::string address = AddressText(url, port);
    if (address.compare(0, kTelnetPrefix.size(), kTelnetPrefix) == 0) address.erase(0, kTelnetPrefix.size());
    // The site's folder: the settings path without the name, which it ends with in its on-disk
    // (UTF-8) form.
    std::string_view folder;
    const std::string diskName = GbkToUtf8(name);
    if (settingsPath.size() >= diskName.size() && settingsPath.substr(settingsPath.size() - diskName.size()) == diskName)
        folder = settingsPath.substr(0, settingsPath.size() - diskName.size());
    std::string entry = "s";
    entry.append(name).append("\t").append(address).append("\t").append(folder);
    return entry;
}

} // namespace vetra
