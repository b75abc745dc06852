#include "formats/UrlFile.h"

#include <algorithm>

#include "core/ScreenText.h"

namespace vetra {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::string ShortcutUrl(std::string_view bytes, std::size_t limit)
{
    bool inSection = false;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = Trim(bytes.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line.front() == '[') {
            std::size_t close = line.find(']');
            inSection = close != std::string_view::npos && SameIgnoringCase(Trim(line.substr(1, close - 1)), "InternetShortcut");
            continue;
        }
        std::size_t eq = line.find('=');
        if (!inSection || eq == std::string_view::npos || !SameIgnoringCase(Trim(line.substr(0, eq)), "URL")) continue;
        std::string_view value = Trim(line.substr(eq + 1));
        return std::string(value.substr(0, std::min(limit, value.size())));
    }
    return {};
}

bool IsImportableAddress(std::string_view url)
{
    constexpr std::string_view kSchemes[] = {"http://", "https://", "ftp://", "telnet:", "bbs:", "ssh://", "ws://", "wss://"};
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false; // would split a tree file line
    for (std::string_view scheme : kSchemes)
        if (url.size() > scheme.size() && SameIgnoringCase(url.substr(0, scheme.size()), scheme)) {
            std::string_view rest = url.substr(scheme.size());
            return rest.find_first_not_of('/') != std::string_view::npos; // "http:///" names nothing
        }
    return false;
}

std::string ShortcutFileContent(std::string_view url)
{
    std::string out = "[InternetShortcut]\r\nURL=";
    out += url;
    return out;
}

std::string ShortcutFileName(std::string_view name)
{
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (BeginsPair(static_cast<unsigned char>(out[i]))) {
            ++i; // a double-byte character: its second byte may look like '\\' or '|'
            continue;
        }
        if (std::string_view("\"*/:<>?\\|").find(out[i]) != std::string_view::npos) out[i] = '-';
    }
    return out;
}

std::string WithoutExtension(std::string_view fileName)
{
    std::size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

} // namespace vetra
