#include "shell/frame/AddressTarget.h"

#include <algorithm>
#include <cctype>

#include "conn/ConnAddress.h"

namespace vetra {
namespace {

bool StartsWithNoCase(const std::string &text, const std::string &prefix)
{
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); });
}

bool EndsWithNoCase(const std::string &text, const std::string &suffix)
{
    if (text.size() < suffix.size()) return false;
    return StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The text after a "telnet:" or "bbs:" prefix and the slashes after it, or false without one.
bool StripBbsPrefix(const std::string &text, std::string &rest)
{
    if (HasTransportScheme(text)) { // ssh://, ws://, wss:// keep their scheme
        rest = text;
        return true;
    }
    for (const char *prefix : {"telnet:", "bbs:"}) {
        std::string p = prefix;
        if (!StartsWithNoCase(text, p)) continue;
        std::size_t start = text.find_first_not_of('/', p.size());
        rest = start == std::string::npos ? std::string() : text.substr(start);
        return true;
    }
    return false;
}

} // namespace

BbsAddress SplitBbsAddress(std::string text)
{
    BbsAddress address;
    if (HasTransportScheme(text)) { // the connection takes the port out of the text
        address.host = text;
        return address;
    }
    // The parameters after '#' stay with the host, which becomes the connection's url.
    std::string params;
    if (const std::size_t hash = text.find('#'); hash != std::string::npos) {
        params = text.substr(hash);
        text.resize(hash);
    }
    if (!text.empty() && text.back() == '/') text.pop_back();
    if (!params.empty()) {
        BbsAddress inner = SplitBbsAddress(text);
        inner.host += params;
        return inner;
    }
    std::size_t cut = text.find(':');
    if (cut == std::string::npos) cut = text.find(' ');
    if (cut == std::string::npos) {
        address.host = text;
        return address;
    }
    address.host = text.substr(0, cut);
    address.port = text.substr(cut + 1);
    return address;
}

AddressTarget ClassifyAddress(const std::string &text,
                              const std::function<bool(const std::string &)> &fileExists)
{
    AddressTarget target;
    target.text = text;
    std::string rest;
    if (StripBbsPrefix(text, rest)) {
        target.kind = AddressTarget::Bbs;
        target.bbs = SplitBbsAddress(rest);
        return target;
    }
    bool exists = fileExists(text);
    if (!exists || (text.size() > 4 && !EndsWithNoCase(text, ".ans"))) {
        target.kind = AddressTarget::Web;
        return target;
    }
    target.kind = AddressTarget::AnsiFile;
    // Should the editor fail to open it, the text is taken as a BBS address.
    target.bbs = SplitBbsAddress(text);
    return target;
}

} // namespace vetra
