#include "formats/BookmarkFile.h"

#include <memory>
#include <vector>

#include "core/CodePage.h"
#include "formats/UrlFile.h"

namespace vetra {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsNoCase(std::string_view s, std::size_t at, std::string_view word)
{
    if (at > s.size() || s.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(s[at + i]) != word[i]) return false;
    return true;
}

std::size_t FindNoCase(std::string_view s, std::size_t from, std::string_view word)
{
    for (std::size_t i = from; i + word.size() <= s.size(); ++i)
        if (StartsNoCase(s, i, word)) return i;
    return std::string_view::npos;
}

void AppendUtf8(std::string &out, uint32_t c)
{
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    out += UnicodeToUtf8(std::u32string(1, char32_t(c)));
}

// Character references: the five named ones browsers write and numeric ones; anything else stays.
std::string DecodeEntities(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const std::size_t semi = s.find(';', i + 1);
        if (semi == std::string_view::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        for (const auto &[n, c] : kNamed)
            if (name == n) {
                out += c;
                done = true;
            }
        if (!done && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            uint32_t v = 0;
            bool ok = name.size() > (hex ? 2u : 1u);
            for (std::size_t k = hex ? 2 : 1; ok && k < name.size(); ++k) {
                const char c = Lower(name[k]);
                const int d = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (d < 0) ok = false;
                else v = v > 0x10FFFF ? v : v * (hex ? 16 : 10) + uint32_t(d);
            }
            if (ok) {
                AppendUtf8(out, v);
                done = true;
            }
        }
        if (!done) {
            out += '&';
            continue;
        }
        i = semi;
    }
    return out;
}

// A name as the tree file can hold it: decoded, no control characters (TAB and line ends would
// break the line), blanks trimmed, cut at a character boundary, in the program code page.
std::string EntryName(std::string_view raw)
{
    std::string text = DecodeEntities(raw);
    for (char &c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::string gbk = Utf8ToGbk(text);
    if (gbk.size() > kBookmarkNameLimit) {
        std::size_t cut = 0;
        for (std::size_t i = 0; i < kBookmarkNameLimit;) {
            const std::size_t step = BeginsPair(static_cast<unsigned char>(gbk[i])) ? 2 : 1;
            if (i + step > kBookmarkNameLimit) break;
            i += step;
            cut = i;
        }
        gbk.resize(cut);
        gbk.erase(gbk.find_last_not_of(' ') + 1); // the cut may end in blanks
    }
    return gbk;
}

// Browsers write addresses with their own characters (UTF-8, blanks); the tree file is in the
// program code page, so they are kept escaped, as every browser reads them alike.
std::string AsciiAddress(std::string_view url)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 || c == ' ') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

struct Tag {
    std::string name; // lower case
    bool closing = false;
    std::string href; // raw value of HREF, when there is one
    bool hasHref = false;
    std::size_t end = 0; // just after '>'
};

// The tag at `at` ('<' there). Quoted attribute values may hold '>'.
Tag ReadTag(std::string_view s, std::size_t at)
{
    Tag t;
    std::size_t i = at + 1;
    if (i < s.size() && s[i] == '/') {
        t.closing = true;
        ++i;
    }
    while (i < s.size() && IsNameChar(s[i])) t.name += Lower(s[i++]);
    while (i < s.size() && s[i] != '>') {
        if (!IsNameChar(s[i])) {
            ++i;
            continue;
        }
        std::string attr;
        while (i < s.size() && (IsNameChar(s[i]) || s[i] == '_' || s[i] == '-')) attr += Lower(s[i++]);
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size() || s[i] != '=') continue;
        ++i;
        while (i < s.size() && s[i] == ' ') ++i;
        std::string_view value;
        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
            const char q = s[i++];
            const std::size_t close = s.find(q, i);
            const std::size_t stop = close == std::string_view::npos ? s.size() : close;
            value = s.substr(i, stop - i);
            i = stop == s.size() ? stop : stop + 1;
        } else {
            const std::size_t start = i;
            while (i < s.size() && s[i] != '>' && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') ++i;
            value = s.substr(start, i - start);
        }
        if (attr == "href" && !t.hasHref) {
            t.href = std::string(value);
            t.hasHref = true;
        }
    }
    t.end = i < s.size() ? i + 1 : s.size();
    return t;
}

} // namespace

BookmarkRead ReadBookmarkFile(std::string_view html, SiteEntry &root)
{
    BookmarkRead r;
    if (FindNoCase(html.substr(0, 4096), 0, "netscape-bookmark-file-1") == std::string_view::npos) {
        r.outcome = BookmarkRead::NotBookmarks;
        return r;
    }
    SiteEntry top;
    // The lists open: the first "<DL>" is the top level's own; a "<DL>" after a folder's "<H3>"
    // is that folder's; any other nests nothing but still has to be closed.
    std::vector<SiteEntry *> open{&top};
    SiteEntry *pendingFolder = nullptr;
    std::size_t entries = 0;
    const auto TooMany = [] {
        BookmarkRead refused;
        refused.outcome = BookmarkRead::TooMany;
        return refused;
    };
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t close = html.find("-->", i + 4);
            if (close == std::string_view::npos) break;
            i = close + 3;
            continue;
        }
        const Tag tag = ReadTag(html, i);
        i = tag.end;
        if (tag.name == "dl") {
            if (tag.closing) {
                if (open.size() > 1) open.pop_back();
                pendingFolder = nullptr;
                continue;
            }
            if (open.size() > std::size_t(kBookmarkDepthLimit) + 1) {
                r = BookmarkRead{};
                r.outcome = BookmarkRead::TooDeep;
                return r;
            }
            open.push_back(pendingFolder ? pendingFolder : open.back());
            pendingFolder = nullptr;
        } else if (!tag.closing && (tag.name == "h3" || tag.name == "a")) {
            const std::size_t textEnd = std::min(html.find('<', i), html.size());
            const std::string name = EntryName(html.substr(i, textEnd - i));
            i = textEnd;
            if (tag.name == "h3") {
                if (++entries > kBookmarkEntryLimit) return TooMany();
                pendingFolder = open.back()->insert(std::make_unique<SiteEntry>(EntryKind::Folder, name));
                continue;
            }
            pendingFolder = nullptr;
            if (!tag.hasHref) continue; // an anchor that is no bookmark
            std::string url = DecodeEntities(tag.href);
            const std::size_t first = url.find_first_not_of(" \t\r\n");
            url = first == std::string::npos ? std::string() : url.substr(first, url.find_last_not_of(" \t\r\n") - first + 1);
            url = AsciiAddress(url);
            if (url.size() > kBookmarkUrlLimit || !IsImportableAddress(url)) {
                ++r.skipped;
                continue;
            }
            if (++entries > kBookmarkEntryLimit) return TooMany();
            const std::string shown = name.empty() ? EntryName(url) : name;
            open.back()->insert(std::make_unique<SiteEntry>(EntryKind::Web, shown + "\t" + url));
            ++r.pages;
        }
    }
    for (auto &child : top.children) root.insert(std::move(child));
    return r;
}

namespace {

std::string Escaped(std::string_view utf8)
{
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void WriteList(const SiteEntry &folder, std::string &out, int depth)
{
    const std::string indent(std::size_t(depth) * 4, ' ');
    out += indent + "<DL><p>\n";
    for (const auto &c : folder.children) {
        const std::string &text = c->text;
        const std::size_t tab = text.find('\t');
        const std::string name = GbkToUtf8(text.substr(0, tab));
        if (c->isFolder()) {
            out += indent + "    <DT><H3>" + Escaped(name) + "</H3>\n";
            WriteList(*c, out, depth + 1);
            continue;
        }
        if (tab == std::string::npos) continue;
        std::string url = text.substr(tab + 1);
        if (c->kind == EntryKind::Site) {
            const HostPort hp = splitAddress(url);
            url = "telnet://" + hp.host + (hp.port == "23" ? std::string() : ":" + hp.port);
        }
        out += indent + "    <DT><A HREF=\"" + Escaped(GbkToUtf8(url)) + "\">" + Escaped(name) + "</A>\n";
    }
    out += indent + "</DL><p>\n";
}

} // namespace

std::string BookmarkFileText(const SiteEntry &root)
{
    std::string out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                      "<TITLE>Bookmarks</TITLE>\n"
                      "<H1>Bookmarks</H1>\n";
    WriteList(root, out, 0);
    return out;
}

} // namespace vetra
