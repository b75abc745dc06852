// The interpreter's paths for x86 processors with AVX-512 byte compress and byte permutes.
#include "core/WideArt.h"

#if VETRA_WIDE_ART
#include <immintrin.h>

#include "core/Sgr.h"

namespace vetra {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kNoChar = 0xFF; // no character of GB or Big5: it stops a run

// The same colour art 64 bytes at a time, with the wide vector instructions of newer x86
// processors (byte compress and byte permutes): every colour change of the window is read at
// once, so no step waits on where the one before ended.
//  - Each CSI's final is the first byte after its '[' that is no parameter byte (0x30-0x3F):
//    adding the bit after each '[' to the mask of parameter bytes carries through the run to it.
//  - Every parameter (after '[' or ';', one or two digits, empty is 0) becomes its mask-and-set
//    step on the logical attribute by table; a prefix over the window composes the steps, so
//    each text byte gets the attribute of all the colour changes before it.
//  - The text bytes, and their attributes, are packed together and stored at the column.
// Takes whole elements (an SGR and the text up to the next ESC) up to the first control byte or
// ESC without '[', or else the window's last ESC, and cuts before the first element it cannot take:
// a final other than 'm', numbers of three digits or more,
// 7 and 38/48 (which depend on or change the inverse state or read sub-parameters). Inverse
// must be off, the text must fit before the margin. Returns where it stopped, p for nothing
// done. Needs 80 bytes readable at p, an ESC '['.
struct WideArtTables {
    uint8_t clear[128], set[128], cut[128]; // a step is x -> (x & ~clear) | set
};

constexpr WideArtTables MakeWideArtTables()
{
    WideArtTables t{};
    for (int n = 0; n < 128; ++n) {
        const LogicalSgrStep e = n < 100 ? kLogicalSgrSteps[size_t(n)] : LogicalSgrStep{};
        t.clear[n] = uint8_t(~e.keep);
        t.set[n] = e.set;
        // 0 sets inverse off, which it already is here
        t.cut[n] = n >= 100 || e.swapIfInverse || e.extended || e.inverseAfter > 0;
    }
    return t;
}

alignas(64) constexpr WideArtTables kWideArt = MakeWideArtTables();


VETRA_WIDE_TARGET inline int HighestBit(uint64_t m) { return 63 - int(_lzcnt_u64(m)); }

// Earlier steps (c1, s1) composed into the later (c, s).
[[gnu::always_inline]] VETRA_WIDE_TARGET inline void ComposeSteps(__m512i &c, __m512i &s, __m512i c1, __m512i s1)
{
    s = _mm512_ternarylogic_epi32(s1, c, s, 0xBA); // (s1 & ~c) | s
    c = _mm512_or_si512(c, c1);
}

// The bytes the windows compare with, each in all 64 lanes. Made opaque to the compiler once
// before the windows, so they stay in registers (as constants, it builds them anew in each).
struct WideBytes {
    __m512i esc, bracket, high4, zeroChar, ten, semi, em, space, noChar;
};

[[gnu::always_inline]] VETRA_WIDE_TARGET inline WideBytes MakeWideBytes()
{
    WideBytes b{_mm512_set1_epi8(char(kEsc)), _mm512_set1_epi8('['), _mm512_set1_epi8(char(0xF0)),
                _mm512_set1_epi8('0'),        _mm512_set1_epi8(10),  _mm512_set1_epi8(';'),
                _mm512_set1_epi8('m'),        _mm512_set1_epi8(0x20), _mm512_set1_epi8(char(kNoChar))};
    asm("" : "+v"(b.esc), "+v"(b.bracket), "+v"(b.high4), "+v"(b.zeroChar), "+v"(b.ten));
    asm("" : "+v"(b.semi), "+v"(b.em), "+v"(b.space), "+v"(b.noChar));
    return b;
}

[[gnu::always_inline]] VETRA_WIDE_TARGET inline const uint8_t *WideArtWindow(uint8_t *chars, uint8_t *attrs, int &x,
                                                                           CharAttr &logical, int cols,
                                                                           const uint8_t *p, const WideBytes &k)
{
    const __m512i v = _mm512_loadu_si512(p);
    const uint64_t esc = _mm512_cmpeq_epi8_mask(v, k.esc);
    const uint64_t bracket = _mm512_cmpeq_epi8_mask(v, k.bracket);
    const uint64_t param =
        _mm512_cmpeq_epi8_mask(_mm512_and_si512(v, k.high4), k.zeroChar);
    const uint64_t digit = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, k.zeroChar), k.ten);
    const uint64_t semi = _mm512_cmpeq_epi8_mask(v, k.semi);
    const uint64_t em = _mm512_cmpeq_epi8_mask(v, k.em);
    const uint64_t stop = _mm512_cmplt_epu8_mask(v, k.space) | _mm512_cmpeq_epi8_mask(v, k.noChar);
    const uint64_t open = esc & (bracket >> 1);
    // A control byte or an ESC without '[' (the one at bit 63 too: its next byte is not looked
    // at) ends the window; bit 0 is an ESC '['.
    const uint64_t ends = (stop & ~esc) | (esc & ~open);
    // The elements end at the next ESC, the last at the first end (its text printable up to
    // there) or, with none in the window, at the last ESC (its text may run past the window).
    const uint64_t opens = ends ? open & ((uint64_t(1) << _tzcnt_u64(ends)) - 1) : open;
    int last = ends ? int(_tzcnt_u64(ends)) : HighestBit(opens);
    if (last == 0) return p;
    const uint64_t finals = (param + (opens << 2)) & ~param;
    // A final that is no 'm' (at the next ESC itself: the sequence has none before it) cuts
    // before its element, at the highest ESC below it.
    const uint64_t upToLast = (uint64_t(2) << last) - 1;
    if (const uint64_t bad = finals & ~em & upToLast) {
        last = HighestBit(opens & ((uint64_t(1) << _tzcnt_u64(bad)) - 1));
        if (last == 0) return p;
    }
    uint64_t below = (uint64_t(1) << last) - 1;
    // Every element below has its ESC and its final in order: each adds the bits from one to
    // the other.
    const uint64_t seq = ((finals & below) << 1) - (opens & below);
    const uint64_t delims = (bracket & ((opens & below) << 1)) | (semi & seq);
    const uint64_t d1 = digit >> 1, d2 = digit >> 2, d3 = digit >> 3;
    const __m512i c0 = k.zeroChar;
    const __m512i first = _mm512_maskz_sub_epi8(d1, _mm512_loadu_si512(p + 1), c0);
    const __m512i second = _mm512_maskz_sub_epi8(d1 & d2, _mm512_loadu_si512(p + 2), c0);
    // first is at most 9 in every byte, so the 16-bit shifts carry nothing into the next byte
    const __m512i tens = _mm512_add_epi8(_mm512_slli_epi16(first, 3), _mm512_slli_epi16(first, 1));
    const __m512i value = _mm512_mask_blend_epi8(d1 & d2, first, _mm512_add_epi8(tens, second));
    const __m512i *tables = reinterpret_cast<const __m512i *>(&kWideArt);
    const __m512i cut = _mm512_permutex2var_epi8(_mm512_load_si512(tables + 4), value, _mm512_load_si512(tables + 5));
    // Other parameter bytes (':' '<' '=' '>' '?') end a number as they end C's atoi, which the
    // general rules read each piece with: they need no cut.
    uint64_t bad = (delims & d1 & d2 & d3) | (delims & _mm512_test_epi8_mask(cut, cut));
    if (bad &= below) {
        last = HighestBit(opens & ((uint64_t(1) << _tzcnt_u64(bad)) - 1));
        if (last == 0) return p;
        below = (uint64_t(1) << last) - 1;
    }
    const uint64_t text = below & ~seq;
    const int count = int(_mm_popcnt_u64(text));
    if (x + count > cols) return p;
    const uint64_t steps = delims & below;
    __m512i clear = _mm512_maskz_permutex2var_epi8(steps, _mm512_load_si512(tables + 0), value,
                                                   _mm512_load_si512(tables + 1));
    __m512i set = _mm512_maskz_permutex2var_epi8(steps, _mm512_load_si512(tables + 2), value,
                                                 _mm512_load_si512(tables + 3));
    // The steps composed from the window's start: earlier (c1, s1) then later (c2, s2) is
    // (c1 | c2, (s1 & ~c2) | s2), and (0, 0) changes nothing, so lanes shifted in as zeros are
    // harmless. First within each 8-byte group by 64-bit shifts, then the groups' totals (their
    // last bytes) across the groups by whole-group shifts.
    ComposeSteps(clear, set, _mm512_maskz_slli_epi64(0xFF, clear, 8), _mm512_maskz_slli_epi64(0xFF, set, 8));
    ComposeSteps(clear, set, _mm512_maskz_slli_epi64(0xFF, clear, 16), _mm512_maskz_slli_epi64(0xFF, set, 16));
    ComposeSteps(clear, set, _mm512_maskz_slli_epi64(0xFF, clear, 32), _mm512_maskz_slli_epi64(0xFF, set, 32));
    const __m512i zero = _mm512_setzero_si512();
    const long long last7 = 0x0707070707070707, last15 = 0x0F0F0F0F0F0F0F0F; // within 16-byte lanes
    const __m512i groupLast = _mm512_set_epi64(last15, last7, last15, last7, last15, last7, last15, last7);
    // The totals of the groups before each group.
    __m512i gc = _mm512_maskz_alignr_epi64(0xFF, _mm512_shuffle_epi8(clear, groupLast), zero, 7);
    __m512i gs = _mm512_maskz_alignr_epi64(0xFF, _mm512_shuffle_epi8(set, groupLast), zero, 7);
    ComposeSteps(gc, gs, _mm512_maskz_alignr_epi64(0xFF, gc, zero, 7), _mm512_maskz_alignr_epi64(0xFF, gs, zero, 7));
    ComposeSteps(gc, gs, _mm512_maskz_alignr_epi64(0xFF, gc, zero, 6), _mm512_maskz_alignr_epi64(0xFF, gs, zero, 6));
    ComposeSteps(gc, gs, _mm512_maskz_alignr_epi64(0xFF, gc, zero, 4), _mm512_maskz_alignr_epi64(0xFF, gs, zero, 4));
    set = _mm512_ternarylogic_epi32(gs, clear, set, 0xBA);
    clear = _mm512_or_si512(clear, gc);
    const __m512i attr = _mm512_ternarylogic_epi32(_mm512_set1_epi8(char(logical)), clear, set, 0xBA);
    _mm512_storeu_si512(chars + x, _mm512_maskz_compress_epi8(text, v));
    _mm512_storeu_si512(attrs + x, _mm512_maskz_compress_epi8(text, attr));
    // The state after the last colour change: the attribute of the window's last byte.
    logical = CharAttr(_mm512_cvtsi512_si32(_mm512_maskz_compress_epi8(uint64_t(1) << (last - 1), attr)));
    x += count;
    return p + last;
}

} // namespace

bool WideArtAvailable()
{
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
               __builtin_cpu_supports("avx512vbmi2");
    }();
    return available;
}

VETRA_WIDE_TARGET size_t WideRun(uint8_t *chars, uint8_t *attrs, const uint8_t *p, size_t limit, CharAttr attr)
{
    const __m512i a = _mm512_set1_epi8(char(attr));
    size_t n = 0;
    while (n < limit) {
        const size_t left = limit - n;
        const __m512i v = _mm512_maskz_loadu_epi8(left >= 64 ? ~uint64_t(0) : (uint64_t(1) << left) - 1, p + n);
        // The bytes left out read as 0, which stops the run like a control byte.
        const uint64_t stops = _mm512_cmplt_epu8_mask(v, _mm512_set1_epi8(0x20)) |
                               _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(kNoChar)));
        const uint64_t take = (stops - 1) & ~stops; // the bytes before the first stop
        _mm512_mask_storeu_epi8(chars + n, take, v);
        _mm512_mask_storeu_epi8(attrs + n, take, a);
        n += size_t(_mm_popcnt_u64(take));
        if (stops) break;
    }
    return n;
}

VETRA_WIDE_TARGET const uint8_t *WideArt(uint8_t *chars, uint8_t *attrs, int &x, CharAttr &logical, int cols,
                                         const uint8_t *p, const uint8_t *end)
{
    const WideBytes k = MakeWideBytes();
    while (end - p >= 80) {
        const uint8_t *q = WideArtWindow(chars, attrs, x, logical, cols, p, k);
        if (q == p) break;
        p = q;
    }
    return p;
}

} // namespace vetra

#endif
