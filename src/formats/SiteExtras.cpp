/*
 * Turns a site's extra settings into `key=value` lines and back, and wraps those lines in a marked
 * section of a binary file. SiteExtrasFields drives both directions: the writer compares each
 * field's text with the base's, the reader offers each line's key to every field, and the ToText
 * and FromText overloads do the conversion by type. Because only differences from the base are
 * written, the reader must be given an `e` that already holds the same base, or omitted fields
 * come out wrong. Lines that no field could take travel along in `unknown`.
 */
#include "formats/SiteExtras.h"

#include <algorithm>

#include "formats/ByteIO.h"

namespace vetra {

namespace {

constexpr std::string_view kSectionMark = "VetraExt";

// Line ends must be escaped because ParseSiteExtras splits at '\n' and strips a trailing '\r'. A
// comma is escaped only in a list, where a bare one separates items.
void Escape(std::string &out, std::string_view text, bool inList)
{
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        case ',':
            if (inList) out += '\\';
            out += ',';
            break;
        default: out += c;
        }
    }
}

// Unescapes `text`; with `items` set, unescaped commas split it into list items.
std::string Unescape(std::string_view text, std::vector<std::string> *items = nullptr)
{
    // With `items` set, `a\,b,c` gives "a,b" and "c": the backslash step takes the comma along
    // with it, so the split test does not see it. The returned string is of use only without
    // `items`.
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ',' && items) {
            items->push_back(std::move(cur));
            cur.clear();
            continue;
        }
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c == '\\' && i + 1 < text.size()) {
            switch (text[++i]) {
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case '0': c = '\0'; break;
            default: c = text[i]; // "\\", "\,", and anything else as itself
            }
        }
        cur += c;
    }
    // The last item has no comma after it, so it is added here; "a," therefore gives "a" and an
    // empty text.
    if (items) items->push_back(std::move(cur));
    return cur;
}

// Each stored type: to text, and from text (false: the text is not a value of the type). Types
// no field uses yet are kept ready for the fields to come.
[[maybe_unused]] std::string ToText(bool v) { return v ? "1" : "0"; }
[[maybe_unused]] bool FromText(std::string_view t, bool &v)
{
    if (t != "0" && t != "1") return false;
    v = t == "1";
    return true;
}

[[maybe_unused]] std::string ToText(int32_t v) { return std::to_string(v); }
[[maybe_unused]] bool FromText(std::string_view t, int32_t &v)
{
    // Eleven characters are enough for "-2147483648", and so few digits cannot overflow the 64-bit
    // sum before the range test below.
    if (t.empty() || t.size() > 11) return false;
    std::size_t i = t[0] == '-' ? 1 : 0;
    // A '-' without digits is not a number.
    if (i == t.size()) return false;
    int64_t n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        n = n * 10 + (t[i] - '0');
    }
    if (t[0] == '-') n = -n;
    if (n < INT32_MIN || n > INT32_MAX) return false;
    v = int32_t(n);
    return true;
}

[[maybe_unused]] std::string ToText(const std::string &v) { return EncodeExtrasText(v); }
[[maybe_unused]] bool FromText(std::string_view t, std::string &v)
{
    v = DecodeExtrasText(t);
    return true;
}

[[maybe_unused]] std::string ToText(const std::vector<std::string> &v) { return EncodeExtrasList(v); }
[[maybe_unused]] bool FromText(std::string_view t, std::vector<std::string> &v)
{
    v = DecodeExtrasList(t);
    return true;
}

std::string ToText(SiteCodePage v) { return std::string(CodePageName(v)); }
bool FromText(std::string_view t, SiteCodePage &v)
{
    const auto p = ParseCodePageName(t);
    if (p) v = *p;
    return p.has_value();
}

} // namespace

std::string EncodeExtrasText(std::string_view text)
{
    std::string out;
    Escape(out, text, false);
    return out;
}

std::string DecodeExtrasText(std::string_view stored) { return Unescape(stored); }

std::string EncodeExtrasList(const std::vector<std::string> &items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        Escape(out, items[i], true);
    }
    return out;
}

std::vector<std::string> DecodeExtrasList(std::string_view stored)
{
    std::vector<std::string> items;
    // Unescape adds an item even for empty input, so the empty list has to be caught before the
    // call.
    if (!stored.empty()) Unescape(stored, &items);
    return items;
}

std::string SerializeSiteExtras(const SiteExtras &e, const SiteExtras &base)
{
    // Values are compared in their text form, which each type gives one way.
    std::vector<std::pair<std::string_view, std::string>> baseText;
    // Both passes visit the fields in the same order, so the running index `i` pairs each field of
    // `e` with the base's text.
    SiteExtrasFields([&](std::string_view key, const auto &v) { baseText.emplace_back(key, ToText(v)); }, base);
    std::string out;
    std::vector<std::string_view> written;
    std::size_t i = 0;
    SiteExtrasFields(
        [&](std::string_view key, const auto &v) {
            std::string text = ToText(v);
            // The index advances in the comparison itself, before the early return, so an
            // unchanged field cannot put the later ones out of step. With a base highlightColour
            // of 4, a 4 writes nothing and a 7 writes `highlightcolour=7`.
            if (text == baseText[i++].second) return;
            out.append(key).append("=").append(text).append("\n");
            written.push_back(key);
        },
        e);
    for (const auto &[key, raw] : e.unknown) {
        // A known key whose value this version could not read goes back only while the field
        // itself is as the base has it; a value set here stands alone.
        if (std::find(written.begin(), written.end(), key) != written.end()) continue;
        // A line the base keeps alike is left out, as a reader starting from that base has it
        // already.
        if (std::find(base.unknown.begin(), base.unknown.end(), std::pair(key, raw)) != base.unknown.end()) continue;
        out.append(key).append("=").append(raw).append("\n");
    }
    return out;
}

void ParseSiteExtras(std::string_view text, SiteExtras &e)
{
    while (!text.empty()) {
        // Without a final newline find gives npos, and the line runs to the end of the text; the
        // clamp two lines down then empties `text` and ends the loop.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1); // a file edited elsewhere
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        // The first '=' splits the line, so a value may contain more of them unescaped.
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        bool used = false;
        SiteExtrasFields(
            [&](std::string_view k, auto &field) {
                if (k != key) return;
                // Parsing goes into a copy, so a value that cannot be read leaves the field as it
                // was.
                auto v = field;
                if (FromText(value, v)) {
                    field = std::move(v);
                    used = true;
                }
            },
            e);
        // Whatever was kept for this key is replaced by the new line: `downloads=x` followed by
        // `downloads=1` sets the field to 1 and leaves nothing in `unknown`.
        auto &kept = e.unknown;
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const auto &p) { return p.first == key; }),
                   kept.end());
        if (!used) kept.emplace_back(std::string(key), std::string(value));
    }
}

void WriteSiteExtrasSection(ByteWriter &w, const SiteExtras &e, const SiteExtras &base)
{
    const std::string text = SerializeSiteExtras(e, base);
    if (text.empty()) return;
    w.bytes(kSectionMark);
    w.u32(static_cast<uint32_t>(text.size()));
    w.bytes(text);
}

void ReadSiteExtrasSection(ByteReader &r, SiteExtras &e)
{
    std::string mark, text;
    uint32_t len = 0;
    if (!r.bytes(kSectionMark.size(), mark) || mark != kSectionMark) return;
    // The length is checked against the limit before the text is read, and `e` is changed only
    // once the whole section is there.
    if (!r.u32(len) || len > kSiteExtrasLimit || !r.bytes(len, text)) return;
    ParseSiteExtras(text, e);
}

} // namespace vetra
