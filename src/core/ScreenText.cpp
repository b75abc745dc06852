/*
 * Converts text between the double-byte screen forms, Unicode and UTF-8, and measures how many
 * cells a character takes. Decoding goes through DecodePair and DecodeSingle, except that GB text
 * goes to GbkToUnicode in one call; encoding goes through ScreenCodeOf, where 0 means no code, and
 * each caller picks its own substitute. Utf8ToScreen chains both directions for received data:
 * Feed assembles a character from bytes, and Put writes its code. It keeps an unfinished sequence
 * between calls, so one object must see a stream in order, with Finish at its end.
 */
#include "core/ScreenText.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/Big5UaoData.h"
#include "core/CodePage.h"

namespace vetra {

namespace {

constexpr uint16_t kBig5Square = 0xA1BC; // □
constexpr uint16_t kGbSquare = 0xA1F5;   // □

char32_t Big5Pair(uint8_t lead, uint8_t trail)
{
    // The bounds check must come before the lookup, since both bytes index the table directly.
    if (lead < kBig5FirstLead || lead > kBig5LastLead || trail < kBig5FirstTrail || trail > kBig5LastTrail)
        return kReplacementChar;
    const uint16_t c = kBig5UaoDecode[lead - kBig5FirstLead][trail - kBig5FirstTrail];
    return c ? char32_t(c) : kReplacementChar;
}

// Character -> Big5-UAO code: the lowest code of each character, then what the mapping's own
// encoding table says where it says otherwise. Built on the first encode.
const std::array<uint16_t, 65536> &Big5Reverse()
{
    static const std::array<uint16_t, 65536> table = [] {
        std::array<uint16_t, 65536> t{};
        // Both loops run downwards so that the lowest code is written last and wins when a
        // character has several. Entries never written stay 0, which callers read as no code.
        for (int lead = kBig5LastLead; lead >= kBig5FirstLead; --lead)
            for (int trail = kBig5LastTrail; trail >= kBig5FirstTrail; --trail)
                if (const uint16_t c = kBig5UaoDecode[lead - kBig5FirstLead][trail - kBig5FirstTrail])
                    t[c] = uint16_t(lead << 8 | trail);
        for (std::size_t i = 0; i < kBig5UaoEncodeCount; ++i) t[kBig5UaoEncode[i].ch] = kBig5UaoEncode[i].code;
        return t;
    }();
    return table;
}

// Both ends are inclusive. InWide searches by halves, so a table of these must stay sorted and
// free of overlaps.
struct Range {
    char32_t first, last;
};
// East Asian wide and fullwidth characters (besides the ambiguous ones of the generated table).
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

bool InWide(char32_t c)
{
    const Range *end = kWide + std::size(kWide);
    // Finds the first range starting after c, so only the one before it can hold c. For 0x2330
    // that is 0x2329 to 0x232A, which ends too early, so the answer is false. The test against
    // kWide covers characters below the first range, where r[-1] would not exist.
    const Range *r = std::upper_bound(kWide, end, c, [](char32_t v, const Range &x) { return v < x.first; });
    return r != kWide && c <= r[-1].last;
}

bool InAmbiguous(char32_t c)
{
    const AmbiguousRange *end = kAmbiguousWidth + kAmbiguousWidthCount;
    const AmbiguousRange *r =
        std::upper_bound(kAmbiguousWidth, end, c, [](char32_t v, const AmbiguousRange &x) { return v < x.first; });
    return r != kAmbiguousWidth && c <= r[-1].last;
}

void AppendCode(std::string &out, uint16_t code)
{
    if (code < 0x100) {
        out += char(code);
    } else {
        out += char(code >> 8);
        out += char(code & 0xFF);
    }
}


} // namespace

bool IsPairLeadAt(const uint8_t *cells, int n, int col)
{
    if (col < 0 || col >= n) return false;
    // The walk has to start at column 0, because a byte that looks like a lead may be the second
    // half of a pair. With a pair in cells 0 and 1, asking for column 1 steps i from 0 to 2, past
    // col, and gives false.
    int i = 0;
    while (i < col) i += BeginsPair(cells[i]) ? 2 : 1;
    return i == col && BeginsPair(cells[col]);
}

char32_t DecodePair(ScreenForm form, uint8_t lead, uint8_t trail)
{
    return form == ScreenForm::Big5 ? Big5Pair(lead, trail) : DecodeGbkPair(lead, trail);
}

char32_t DecodeSingle(ScreenForm form, uint8_t b)
{
    if (b < 0x80) return b;
    return form == ScreenForm::Big5 ? kReplacementChar : DecodeGbkByte(b);
}

int DecodeCells(ScreenForm form, const uint8_t *cells, int n, CellChar *out)
{
    int count = 0;
    for (int col = 0; col < n;) {
        const uint8_t b = cells[col];
        if (BeginsPair(b)) {
            if (col + 1 < n) {
                // Two cells are taken even when the pair decodes to U+FFFD, so the columns after
                // it stay aligned.
                out[count++] = {col, 2, DecodePair(form, b, cells[col + 1])};
                col += 2;
            } else {
                out[count++] = {col, 1, b == 0 ? U'\0' : kReplacementChar};
                ++col;
            }
            continue;
        }
        out[count++] = {col, 1, char32_t(b)};
        ++col;
    }
    return count;
}

std::u32string ScreenToUnicode(ScreenForm form, std::string_view bytes)
{
    if (form == ScreenForm::Gb) return GbkToUnicode(bytes);
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const uint8_t b = uint8_t(bytes[i]);
        if (b >= kBig5FirstLead && i + 1 < bytes.size()) {
            // A failed pair consumes only its first byte. A lead followed by a line feed gives
            // U+FFFD, and the line feed is then decoded by itself.
            if (const char32_t c = Big5Pair(b, uint8_t(bytes[i + 1])); c != kReplacementChar) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += DecodeSingle(form, b);
        ++i;
    }
    return out;
}

std::string ScreenToUtf8(ScreenForm form, std::string_view bytes) { return UnicodeToUtf8(ScreenToUnicode(form, bytes)); }

uint16_t ScreenCodeOf(ScreenForm form, char32_t ch)
{
    if (ch < 0x80) return uint16_t(ch);
    // Keeps the index within the 65536 entries of the Big5 table.
    if (ch > 0xFFFF) return 0;
    if (form == ScreenForm::Big5) return Big5Reverse()[ch];
    const uint16_t code = GbkCodeOf(ch);
    return code >= 0x100 ? code : 0; // GBK's lone 0x80 (the euro sign) would pair with the next byte
}

std::string EncodeForScreen(ScreenForm form, std::u32string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    const uint16_t square = form == ScreenForm::Big5 ? kBig5Square : kGbSquare;
    for (char32_t c : text) {
        const uint16_t code = ScreenCodeOf(form, c);
        // U+0000 also has code 0, so it is tested separately and stays a zero byte instead of
        // becoming a square.
        AppendCode(out, code || c == 0 ? code : square);
    }
    return out;
}

std::string EncodeForHost(SiteCodePage page, std::u32string_view text)
{
    if (IsUtf8Host(page)) return UnicodeToUtf8(text);
    return EncodeForScreen(ScreenFormOf(page), text);
}

int BoardWidth(char32_t ch)
{
    if (ch < 0x80) return 1;
    return InAmbiguous(ch) || InWide(ch) ? 2 : 1;
}

void Utf8ToScreen::Put(char32_t ch, std::string &out) const
{
    if (const uint16_t code = ScreenCodeOf(form_, ch)) {
        AppendCode(out, code);
        return;
    }
    // The substitute is as wide as the character it replaces, so the rest of the host's line keeps
    // its columns. U+1F600 is wide and has no code, so it becomes the two-byte square.
    if (BoardWidth(ch) == 2) AppendCode(out, form_ == ScreenForm::Big5 ? kBig5Square : kGbSquare);
    else out += '?';
}

void Utf8ToScreen::Feed(const uint8_t *data, std::size_t len, std::string &out)
{
    out.reserve(out.size() + len);
    std::size_t i = 0;
    while (i < len) {
        if (heldLen_ == 0) {
            // ASCII runs go across eight bytes at a time.
            std::size_t j = i;
            while (j + 8 <= len) {
                uint64_t w;
                std::memcpy(&w, data + j, 8);
                // A set top bit in any of the eight bytes stops the block step; the byte loop then
                // finds exactly where the ASCII run ends.
                if (w & 0x8080808080808080ull) break;
                j += 8;
            }
            while (j < len && data[j] < 0x80) ++j;
            if (j > i) {
                out.append(reinterpret_cast<const char *>(data + i), j - i);
                i = j;
                continue;
            }
            const uint8_t b = data[i++];
            // Other bytes cannot start a sequence: 80 to BF only continue one, C0 and C1 would be
            // overlong, and F5 upwards lies beyond U+10FFFF.
            if (b >= 0xC2 && b <= 0xF4) {
                held_[0] = b;
                heldLen_ = 1;
            } else {
                out += '?';
            }
            continue;
        }
        const uint8_t lead = held_[0];
        const int need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const uint8_t b = data[i];
        uint8_t lo = 0x80, hi = 0xBF; // the second byte's range is narrower after some leads
        // These limits reject overlong forms after E0 and F0, surrogates after ED, and values
        // above U+10FFFF after F4.
        if (heldLen_ == 1) {
            if (lead == 0xE0) lo = 0xA0;
            else if (lead == 0xED) hi = 0x9F;
            else if (lead == 0xF0) lo = 0x90;
            else if (lead == 0xF4) hi = 0x8F;
        }
        // The index does not advance here, so the offending byte can start a new sequence or be
        // plain ASCII. E4 B8 41 gives two question marks and then A.
        if (b < lo || b > hi) {
            out.append(std::size_t(heldLen_), '?'); // the byte itself is looked at afresh
            heldLen_ = 0;
            continue;
        }
        held_[heldLen_++] = b;
        ++i;
        if (heldLen_ < need) continue;
        // The lead gives its low bits and each later byte adds six. E4 B8 AD goes 0x4, 0x138,
        // 0x4E2D.
        char32_t c = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
        for (int k = 1; k < need; ++k) c = c << 6 | (held_[k] & 0x3F);
        heldLen_ = 0;
        Put(c, out);
    }
}

void Utf8ToScreen::Finish(std::string &out)
{
    out.append(std::size_t(heldLen_), '?');
    heldLen_ = 0;
}

} // namespace vetra
