/*
 * Decides from a link's text alone whether it has a picture to preview, and gives the picture's
 * address without any network access. Split cuts the link into scheme, host and path, and both
 * public functions start from its result. A path ending in an image type gives back the link as it
 * came; otherwise the host is looked up in a fixed table, which builds a new address from the
 * path.
 */
#include "board/ImageLinks.h"

#include <algorithm>
#include <cctype>

namespace vetra::board {
namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool EndsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.substr(s.size() - end.size()) == end; }

struct Parts {
    std::string scheme, host, path; // host lower case, without port; path from '/' without query
};

// Gives nullopt without "://", with an empty host, or when a blank, control character, double
// quote, angle bracket or backslash stands anywhere in the link. Bytes above 0x7F pass.
std::optional<Parts> Split(std::string_view link)
{
    const size_t colon = link.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    Parts p;
    p.scheme = Lower(link.substr(0, colon));
    std::string_view rest = link.substr(colon + 3);
    const size_t slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is left whole, port included.
    if (const size_t port = authority.rfind(':'); port != std::string_view::npos && authority.find(']') == std::string_view::npos)
        authority = authority.substr(0, port);
    p.host = Lower(authority);
    if (p.host.empty()) return std::nullopt;
    if (slash != std::string_view::npos && rest[slash] == '/') {
        std::string_view path = rest.substr(slash);
        path = path.substr(0, path.find_first_of("?#"));
        p.path = std::string(path);
    }
    for (char c : link)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\') return std::nullopt;
    return p;
}

constexpr std::string_view kImageTypes[] = {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp"};

bool IdChars(std::string_view id)
{
    return id.size() >= 5 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Image hosts whose page address names the picture: the host, and how the picture's address
// is made from the page's first path segment (the picture's id). {id} stands for it.
struct HostRule {
    std::string_view host;
    std::string_view picture;
};
constexpr HostRule kHostRules[] = {
    {"imgur.com", "https://i.imgur.com/{id}.jpg"},
    {"m.imgur.com", "https://i.imgur.com/{id}.jpg"},
    {"i.imgur.com", "https://i.imgur.com/{id}.jpg"}, // the bare id without a type
    {"ibb.co", "https://i.ibb.co/{id}.jpg"},
};

} // namespace

bool PreviewSchemeAllowed(std::string_view address)
{
    const auto p = Split(address);
    return p && (p->scheme == "http" || p->scheme == "https");
}

std::optional<std::string> PreviewImageAddress(std::string_view link)
{
    const auto p = Split(link);
    if (!p || (p->scheme != "http" && p->scheme != "https")) return std::nullopt;
    const std::string path = Lower(p->path);
    // The size test asks for a name before the type: "/.jpg" (5 > 5) fails, "/a.jpg" (6 > 5)
    // passes.
    for (std::string_view type : kImageTypes)
        if (EndsWith(path, type) && path.size() > type.size() + 1) return std::string(link);
    // A page of a known host: /<id>, with nothing after the id.
    if (p->path.size() < 2 || p->path.find('/', 1) != std::string::npos) return std::nullopt;
    // Taken from the path in its own case, not the lowered copy: /AbCde12 on imgur.com gives a
    // picture address ending in /AbCde12.jpg.
    const std::string id = p->path.substr(1);
    if (!IdChars(id)) return std::nullopt;
    for (const HostRule &r : kHostRules) {
        if (p->host != r.host) continue;
        std::string out(r.picture);
        // Each table entry must hold {id}: without it find gives npos and replace throws.
        out.replace(out.find("{id}"), 4, id);
        return out;
    }
    return std::nullopt;
}

} // namespace vetra::board
