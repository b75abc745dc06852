#include "core/CodePage.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <mutex>

namespace vetra {
namespace {

// GBK as the Windows code page 936 has it (0x80 is the euro sign); glibc's "CP936".
constexpr const char *kCodePage = "CP936";

// One character from iconv, or 0 when the bytes are not exactly one character of the code page.
char32_t IconvOne(iconv_t cd, const char *in, size_t inLen)
{
    char32_t out[2] = {};
    char *src = const_cast<char *>(in);
    char *dst = reinterpret_cast<char *>(out);
    size_t srcLeft = inLen, dstLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0) return 0;
    return dstLeft == sizeof out - sizeof(char32_t) ? out[0] : 0;
}

// GBK characters as arrays, so decoding is one array read, which the painter needs on every
// repaint. All of GBK lies in the BMP, so 16 bits hold a character. A lead byte's row of pairs
// is asked of iconv the first time a pair of it is decoded (a screen uses a few dozen of the
// 126 rows, and asking for all of them was a third of a short run's start), and the reverse table,
// which needs every row, the first time text is encoded.
class Tables {
public:
    Tables()
    {
        for (int b = 0; b < 0x80; ++b) singles_[b] = char16_t(b);
        for (int b = 0; b < 0x100; ++b) rowDone_[b].store(!IsLead(b), std::memory_order_relaxed);
    }
    Tables(const Tables &) = delete;
    Tables &operator=(const Tables &) = delete;

    char16_t Single(uint8_t b)
    {
        if (b >= 0x80) Open();
        return singles_[b];
    }

    // A character once found is never changed, so a non-zero entry needs no other check.
    char16_t Pair(uint8_t lead, uint8_t trail)
    {
        const int code = lead << 8 | trail;
        if (const char16_t c = LoadPair(code)) return c;
        if (!rowDone_[lead].load(std::memory_order_acquire)) DecodeRows(lead, lead);
        return LoadPair(code);
    }

    const std::array<uint16_t, 65536> &Reverse()
    {
        std::call_once(reverseOnce_, [this] {
            DecodeRows(0x81, 0xFE); // opens iconv, which the singles below need too
            // Lowest code first wins where two codes give one character.
            for (int code = 0xFFFF; code >= 0x100; --code)
                if (const char16_t c = LoadPair(code)) reverse_[c] = uint16_t(code);
            for (int b = 0xFF; b >= 0; --b)
                if (singles_[b]) reverse_[singles_[b]] = uint16_t(b);
        });
        return reverse_;
    }

private:
    static bool IsLead(int b) { return b >= 0x81 && b <= 0xFE; }

    // iconv and its code-page module only when text is more than ASCII.
    void Open()
    {
        std::call_once(openOnce_, [this] {
            cd_ = iconv_open("UTF-32LE", kCodePage);
            if (cd_ == iconv_t(-1)) return;
            for (int b = 0x80; b < 0x100; ++b) {
                const char in = char(b);
                if (char32_t c = IconvOne(cd_, &in, 1); c && c < 0x10000) singles_[b] = char16_t(c);
            }
        });
    }

    void DecodeRows(int first, int last)
    {
        Open();
        const std::lock_guard lock(mutex_);
        for (int lead = first; lead <= last; ++lead) {
            if (rowDone_[lead].load(std::memory_order_relaxed)) continue;
            if (cd_ != iconv_t(-1)) DecodeLeadRow(lead);
            rowDone_[lead].store(true, std::memory_order_release);
        }
    }

    void DecodeLeadRow(int lead);

    std::once_flag openOnce_;
    iconv_t cd_ = iconv_t(-1); // kept open: rows are decoded as they are first needed
    std::mutex mutex_;         // one row decoded at a time, through the one iconv state
    std::array<std::atomic<bool>, 256> rowDone_;
    // The tables below have no initializers: the one Tables lives in T()'s static storage, which
    // is zero before the constructor runs, and zeroing them again would touch 256 KB at start.
    // lead << 8 | trail -> character, 0 none (or its row not decoded yet); written under mutex_,
    // read without it, both through atomic_ref.
    alignas(std::atomic_ref<char16_t>::required_alignment) std::array<char16_t, 65536> pairs_;
    std::array<char16_t, 256> singles_;   // byte -> character, 0 none
    std::once_flag reverseOnce_;
    std::array<uint16_t, 65536> reverse_; // character -> code; below 0x100 a single byte

    char16_t LoadPair(int code) { return std::atomic_ref(pairs_[code]).load(std::memory_order_relaxed); }
    void StorePair(int code, char32_t c)
    {
        std::atomic_ref(pairs_[code]).store(char16_t(c), std::memory_order_relaxed);
    }
};

void Tables::DecodeLeadRow(int lead)
{
    // Every pair of the row in one call, which costs a tenth of a call per pair; a pair that
    // is not a character stops iconv at its lead byte and is skipped. 0x81-0xFE always lead a
    // pair in GBK, so the pairs never fall out of step.
    constexpr int kFirstTrail = 0x40, kTrails = 0xFF - kFirstTrail;
    char in[2 * kTrails];
    for (int t = 0; t < kTrails; ++t) {
        in[2 * t] = char(lead);
        in[2 * t + 1] = char(kFirstTrail + t);
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    for (int t = 0; t < kTrails;) {
        char32_t out[kTrails];
        char *src = in + 2 * t, *dst = reinterpret_cast<char *>(out);
        size_t srcLeft = size_t(2 * (kTrails - t)), dstLeft = sizeof out;
        const bool stopped = iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == size_t(-1);
        const int done = int(src - (in + 2 * t));
        const int made = int((sizeof out - dstLeft) / sizeof(char32_t));
        if (done % 2 != 0 || made != done / 2) { // not one character per pair: ask pair by pair
            for (; t < kTrails; ++t)
                if (char32_t c = IconvOne(cd_, in + 2 * t, 2); c && c < 0x10000)
                    StorePair(lead << 8 | (kFirstTrail + t), c);
            return;
        }
        for (int k = 0; k < made; ++k)
            if (out[k] && out[k] < 0x10000) StorePair(lead << 8 | (kFirstTrail + t + k), out[k]);
        t += made;
        if (stopped) {
            ++t; // the pair iconv stopped at has no character
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

Tables &T()
{
    static Tables tables;
    return tables;
}

void AppendUtf8(std::string &out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// One UTF-8 sequence at s[i]; advances i. Overlong forms, surrogates and stray bytes give U+FFFD
// and consume one byte, so decoding always moves on.
char32_t NextUtf8(std::string_view s, size_t &i)
{
    const uint8_t b = uint8_t(s[i]);
    int len = 0;
    char32_t c = 0, min = 0;
    if (b < 0x80) { ++i; return b; }
    if ((b & 0xE0) == 0xC0) { len = 2; c = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { len = 3; c = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { len = 4; c = b & 0x07; min = 0x10000; }
    else { ++i; return kReplacementChar; }
    if (i + len > s.size()) { ++i; return kReplacementChar; }
    for (int k = 1; k < len; ++k) {
        const uint8_t t = uint8_t(s[i + k]);
        if ((t & 0xC0) != 0x80) { ++i; return kReplacementChar; }
        c = c << 6 | (t & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { ++i; return kReplacementChar; }
    i += len;
    return c;
}

} // namespace

char32_t DecodeGbkPair(uint8_t lead, uint8_t trail)
{
    const char16_t c = T().Pair(lead, trail);
    return c ? char32_t(c) : kReplacementChar;
}

char32_t DecodeGbkByte(uint8_t b)
{
    const char16_t c = T().Single(b);
    return c || b == 0 ? char32_t(c) : kReplacementChar;
}

std::u32string GbkToUnicode(std::string_view gbk)
{
    Tables &t = T();
    std::u32string out;
    out.reserve(gbk.size());
    for (size_t i = 0; i < gbk.size();) {
        const uint8_t b = uint8_t(gbk[i]);
        if (b >= 0x81 && i + 1 < gbk.size()) {
            if (const char16_t c = t.Pair(b, uint8_t(gbk[i + 1]))) {
                out += char32_t(c);
                i += 2;
                continue;
            }
        }
        out += DecodeGbkByte(b);
        ++i;
    }
    return out;
}

std::string GbkToUtf8(std::string_view gbk) { return UnicodeToUtf8(GbkToUnicode(gbk)); }

std::string UnicodeToGbk(std::u32string_view text)
{
    const std::array<uint16_t, 65536> &reverse = T().Reverse();
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        const uint16_t code = c < 0x10000 ? reverse[c] : 0;
        if (c == 0) out += '\0';
        else if (code == 0) out += '?';
        else if (code < 0x100) out += char(code);
        else {
            out += char(code >> 8);
            out += char(code & 0xFF);
        }
    }
    return out;
}

uint16_t GbkCodeOf(char32_t c)
{
    if (c == 0) return 0;
    return c < 0x10000 ? T().Reverse()[c] : 0;
}

std::string Utf8ToGbk(std::string_view utf8) { return UnicodeToGbk(Utf8ToUnicode(utf8)); }

std::u32string Utf8ToUnicode(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) out += NextUtf8(utf8, i);
    return out;
}

std::string UnicodeToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

} // namespace vetra
