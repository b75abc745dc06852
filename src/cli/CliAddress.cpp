#include "cli/CliAddress.h"

#include <cctype>
#include <cstring>

#include "cli/CliInput.h"
#include "conn/ConnAddress.h"

namespace vetra::cli {
namespace {

bool StartsWithNoCase(const std::string &s, const char *prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool ParseBbsAddress(std::string text, std::string &host, std::string &port)
{
    port = "23";
    if (HasTransportScheme(text)) {
        host = text;
        std::string url = text, p = port;
        return CanonicalBbsAddress(url, p);
    }
    for (const char *prefix : {"telnet:", "bbs:"}) {
        if (!StartsWithNoCase(text, prefix)) continue;
        size_t i = std::strlen(prefix);
        while (i < text.size() && text[i] == '/') ++i;
        text.erase(0, i);
        break;
    }
    if (!text.empty() && text.back() == '/') text.pop_back();
    size_t split = text.find(':');
    if (split == std::string::npos) split = text.find(' ');
    host = text.substr(0, split);
    if (split != std::string::npos) port = text.substr(split + 1);
    return !host.empty() && ParseInt(port, 1, 65535).has_value();
}

} // namespace vetra::cli
