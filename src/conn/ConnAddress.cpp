#include "conn/ConnAddress.h"

#include <arpa/inet.h>

#include "core/CodePage.h"

namespace vetra {

std::string HostOfUrl(std::string_view url)
{
    return std::string(url.size() > kTelnetPrefix.size() ? url.substr(kTelnetPrefix.size()) : std::string_view());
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
    std::string text(url);
    if (port != kDefaultPort) {
        text += ':';
        text += port;
    }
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
