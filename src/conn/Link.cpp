#include "conn/Link.h"

#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "conn/ConnAddress.h"
#include "core/ScreenText.h"

namespace vetra {
namespace {

constexpr bool IsAsciiAlnum(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Character classes by table: the scan runs over every received line, so it must stay cheap.
enum : uint8_t { kUrlChar = 1, kSchemeChar = 2 };

constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 0x80; ++c) {
        if (IsAsciiAlnum(uint8_t(c))) classes[c] = kUrlChar | kSchemeChar;
    }
    for (const char *p = "!$&'()*+,-./:;=?@_|~%#"; *p; ++p) classes[uint8_t(*p)] |= kUrlChar;
    for (const char *p = "+-."; *p; ++p) classes[uint8_t(*p)] |= kSchemeChar;
    return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

bool IsUrlChar(uint8_t c) { return kClasses[c] & kUrlChar; }

bool IsSchemeChar(uint8_t c) { return kClasses[c] & kSchemeChar; }

// A double-byte character is stepped over whole (the text ends at its first zero byte).
size_t Step(uint8_t c) { return BeginsPair(c) ? 2 : 1; }

uint8_t At(std::string_view t, size_t i) { return uint8_t(t[i]); }

std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

size_t UrlEnd(std::string_view t, size_t from)
{
    while (from < t.size() && IsUrlChar(At(t, from))) ++from;
    return from;
}

LinkSpan Span(size_t from, size_t to) { return {int(from), int(to - from)}; }

// The end of the host part of an address whose at sign is at p, or 0 when it is not acceptable:
// it needs a '.' and must not end with one.
size_t MailEnd(std::string_view t, size_t p)
{
    size_t end = p + 1;
    bool dot = false;
    for (; end < t.size() && IsUrlChar(At(t, end)); ++end) dot = dot || t[end] == '.';
    return (dot && t[end - 1] != '.') ? end : 0;
}

// Where the scan for a link can start: the first '@' or ':' before the text's first zero byte
// (that ends it), or text.size() when there is none. Sixteen bytes at a time where the
// processor has them: this runs over every changed line of every receive.
size_t FirstAtOrColon(std::string_view text)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i at = _mm_set1_epi8('@'), colon = _mm_set1_epi8(':'), zero = _mm_setzero_si128();
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, at), _mm_cmpeq_epi8(v, colon)),
                                         _mm_cmpeq_epi8(v, zero));
        if (const int mask = _mm_movemask_epi8(hit)) {
            i += size_t(__builtin_ctz(unsigned(mask)));
            return text[i] == '\0' ? text.size() : i;
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == '\0') return text.size();
        if (text[i] == '@' || text[i] == ':') return i;
    }
    return text.size();
}

// A mail address needs an at sign and every other link "://"; most lines have neither, and the
// scan runs over every changed line of every receive, so those lines are passed over at once.
bool MayHoldLink(std::string_view t)
{
    for (size_t i = FirstAtOrColon(t); i < t.size(); i = i + 1 + FirstAtOrColon(t.substr(i + 1))) {
        if (t[i] == '@' || t.substr(i, 3) == "://") return true;
    }
    return false;
}

} // namespace

std::optional<LinkSpan> FindEmail(std::string_view text)
{
    const std::string_view t = UpToZero(text);
    size_t i = 0;
    while (i < t.size()) {
        const uint8_t c = At(t, i);
        if (c == '@' || !IsUrlChar(c)) {
            i += Step(c);
            continue;
        }
        const size_t start = i;
        while (i < t.size() && IsUrlChar(At(t, i)) && t[i] != '@') ++i;
        if (i >= t.size() || t[i] != '@') continue;
        // The run holds at least one character before the at sign: step 1 skipped every '@'.
        if (size_t end = MailEnd(t, i)) return Span(start, end);
    }
    return std::nullopt;
}

std::optional<LinkSpan> FindLink(const std::vector<LinkKind> &kinds, std::string_view text)
{
    if (!MayHoldLink(text)) return std::nullopt;
    const std::string_view t = UpToZero(text);
    const std::optional<LinkSpan> email = FindEmail(t);
    size_t i = 0;
    while (i < t.size()) {
        if (!IsSchemeChar(At(t, i))) {
            i += Step(At(t, i));
            continue;
        }
        const size_t run = i;
        while (i < t.size() && IsSchemeChar(At(t, i))) ++i;
        const size_t e = i;
        if (t.substr(e, 3) != "://") continue;
        const size_t end = UrlEnd(t, e + 1);
        if (email && size_t(email->start) < run) return email;
        for (const LinkKind &kind : kinds) {
            const size_t n = kind.scheme.size();
            // An empty scheme (a half-made row) would match everywhere.
            if (n == 0 || n > e - run) continue;
            if (SameIgnoringCase(t.substr(e - n, n), kind.scheme)) return Span(e - n, end);
        }
        return Span(run, end); // any scheme name before "://" makes a link
    }
    return email;
}

std::vector<LinkSpan> FindLinks(const std::vector<LinkKind> &kinds, const uint8_t *chars, int len)
{
    std::vector<LinkSpan> spans;
    if (!chars || len <= 0) return spans;
    const std::string_view line = UpToZero({reinterpret_cast<const char *>(chars), size_t(len)});
    size_t from = 0;
    while (from < line.size()) {
        std::optional<LinkSpan> found = FindLink(kinds, line.substr(from));
        if (!found || found->length <= 0) break;
        spans.push_back({int(from) + found->start, found->length});
        from += size_t(found->start + found->length);
    }
    return spans;
}

bool LineHasLink(const std::vector<LinkKind> &kinds, const uint8_t *chars, int len)
{
    if (!chars || len <= 0) return false;
    return FindLink(kinds, {reinterpret_cast<const char *>(chars), size_t(len)}).has_value();
}

int MailKindIndex(const std::vector<LinkKind> &kinds)
{
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].scheme == "@") return int(i);
    return -1;
}

int KindOf(const std::vector<LinkKind> &kinds, std::string_view link)
{
    const size_t k = link.find("://");
    if (k == std::string_view::npos) return link.find('@') != std::string_view::npos ? MailKindIndex(kinds) : -1;
    // A longer scheme that starts with the same letters matches too, so list order decides.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].scheme.size() >= k && SameIgnoringCase(std::string_view(kinds[i].scheme).substr(0, k), link.substr(0, k)))
            return int(i);
    return -1;
}

bool LinkOpener::SystemOpen(const std::string &target, const std::string &argument, bool)
{
    if (!shell_) return false;
    return argument.empty() ? shell_->OpenUrl(target) : shell_->StartProgram(target, argument);
}

void OpenLink(const std::vector<LinkKind> &kinds, const std::string &link, bool jumpToOpenedLink,
              LinkOpener &opener)
{
    const int i = KindOf(kinds, link);
    std::string target = link;
    std::string argument;
    if (i >= 0 && i == MailKindIndex(kinds)) {
        target = "mailto:" + link;
    } else if (i >= 0 && !kinds[size_t(i)].program.empty()) {
        target = kinds[size_t(i)].program;
        argument = link;
    }
    // Telnet links always become BBS tabs, whatever program is configured for them.
    if (SameIgnoringCase(std::string_view(link).substr(0, 6), "telnet") || HasTransportScheme(link))
        opener.OpenAddress(link);
    else if (target == link && argument.empty()) opener.OpenWebTab(link, jumpToOpenedLink);
    else opener.SystemOpen(target, argument, jumpToOpenedLink);
}

} // namespace vetra
