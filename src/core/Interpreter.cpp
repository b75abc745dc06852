// The interpreter's byte loop: control characters, printable runs and the collection of escape
// sequences, then the refresh after each run. It is the hot path of every receive: printable runs
// are written straight into the line, and a CSI sequence found whole in the received bytes runs
// from there without passing through the collector. Text and colour changes, nearly all of what
// hosts send, go through one stretch (FastRuns) that keeps the line state in locals.
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VETRA_WIDE_ART 1
#include <immintrin.h>
#endif

#include "core/Interpreter.h"
#include "core/Sgr.h"

namespace vetra {

namespace {

constexpr uint8_t kEsc = 0x1B;
// No character of GB or Big5: passed over wherever it falls.
constexpr uint8_t kNoChar = 0xFF;

bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsPrintable(uint8_t b) { return uint8_t(b - 0x20) < 0xDF; } // 0x20-0xFE

bool CursorOnScreen(const TermScreen &s)
{
    return s.cursorY >= s.screenTop && s.cursorY <= s.lastLine;
}

// Before a byte is written at or past the right margin: wrap to the next line when asked.
void WrapIfDue(TermScreen &s, const InterpretOptions &opts)
{
    if (opts.autoWrap && s.cursorX >= s.cols && !s.localMode) {
        s.cursorX = 0;
        s.LineFeed();
    }
}

void InsertCell(TermLine &l, int at, uint8_t b, CharAttr attr)
{
    const int moved = l.cols() - 1 - at;
    std::memmove(l.chars() + at + 1, l.chars() + at, moved);
    std::memmove(l.attrs() + at + 1, l.attrs() + at, moved);
    l.markRow();
    l.setCell(at, b, attr);
}

constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;

// The high bit of each byte of x below 0x20 or equal to 0xFF. Borrows may flag bytes above the
// lowest flagged one, never below it, so the lowest flag is the first such byte.
uint64_t NonPrintableMask(uint64_t x)
{
    return ((x - kOnes * 0x20) & ~x & kHigh) | ((~x - kOnes) & x & kHigh);
}

#if defined(__SSE2__)
// The bytes of v that are not printable: below 0x20 or 0xFF, i.e. -1 … 0x1F as a signed byte.
inline unsigned StopsIn(__m128i v)
{
    return unsigned(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-2)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)))));
}
#endif

// How many of the first limit bytes at p are printable, eight at a time.
size_t PrintableSpan(const uint8_t *p, size_t limit)
{
    size_t i = 0;
    for (; i + 8 <= limit; i += 8) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        if (const uint64_t m = NonPrintableMask(x)) return i + (__builtin_ctzll(m) >> 3);
    }
    while (i < limit && IsPrintable(p[i])) ++i;
    return i;
}

#if VETRA_WIDE_ART
// The wide vector instructions of newer x86 processors (AVX-512 with byte compress and byte
// permutes), used where the processor has them.
#define VETRA_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,lzcnt,popcnt")))

bool HasWideArt()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2");
}

const bool kHasWideArt = HasWideArt();
bool gWideArt = kHasWideArt;

// The printable run at p, at most limit bytes (all readable), into chars with attr in attrs, 64
// bytes at a time with masked loads and stores; returns its length.
[[gnu::noinline]] VETRA_WIDE_TARGET size_t WideRun(uint8_t *chars, uint8_t *attrs, const uint8_t *p, size_t limit,
                                                   CharAttr attr)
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
#endif

// Writes the printable bytes from p on; returns the first byte that is not printable.
const uint8_t *WriteRun(TermScreen &s, const InterpretOptions &opts, const uint8_t *p,
                        const uint8_t *end)
{
    while (p < end && IsPrintable(*p)) {
        if (!CursorOnScreen(s)) { // dropped
            while (p < end && IsPrintable(*p)) ++p;
            return p;
        }
        WrapIfDue(s, opts);
        TermLine *l = s.cursorLine();
        if (s.cursorX >= s.cols || !l) { // no wrap: nothing is written past the last column
            while (p < end && IsPrintable(*p)) ++p;
            return p;
        }
        if (s.localMode && s.insertMode) {
            InsertCell(*l, s.cursorX++, *p++, s.curAttr);
            continue;
        }
        // Locals, since every byte stored through a uint8_t pointer could alias the screen.
        const int from = s.cursorX;
        const CharAttr attr = s.curAttr;
        const size_t room = static_cast<size_t>(s.cols - from);
        const int n = static_cast<int>(PrintableSpan(p, std::min(room, size_t(end - p))));
        uint8_t *chars = l->chars() + from;
        uint8_t *attrs = l->attrs() + from;
        if (n <= 8) { // the short runs between colour changes: no call overhead
            for (int i = 0; i < n; ++i) {
                chars[i] = p[i];
                attrs[i] = attr;
            }
        } else {
            std::memcpy(chars, p, n);
            std::memset(attrs, attr, n);
        }
        l->markSpan(from, from + n - 1);
        s.cursorX = from + n;
        p += n;
    }
    return p;
}

void ControlByte(TermScreen &s, SeqCollector &seq, const InterpretOptions &opts, uint8_t b,
                 InterpreterHooks *hooks)
{
    switch (b) {
    case 0x07:
        if (hooks) hooks->NewMessageAlert();
        return;
    case 0x08: s.Backspace(1); return;
    case 0x09: s.cursorX = std::min((s.cursorX / 8) * 8 + 8, s.cols - 1); return;
    case 0x0A:
        if (!s.localMode) s.LineFeed();
        return;
    case 0x0D:
        if (s.localMode) s.SplitLine();
        s.cursorX = 0;
        return;
    case kEsc:
        seq.inEscape = true;
        seq.escSkipped = false;
        return;
    default:
        // Other control bytes write nothing but still take a pending wrap.
        if (CursorOnScreen(s)) WrapIfDue(s, opts);
        return;
    }
}

// Bytes of a control string: consumed up to its end, which CAN and SUB also make.
const uint8_t *StringBytes(SeqCollector &seq, const uint8_t *p, const uint8_t *end)
{
    while (p < end && *p != kNoChar) {
        const uint8_t b = *p++;
        if (seq.stringEsc) {
            seq.stringEsc = false;
            seq.Clear();
            if (b == '\\') {
                seq.inEscape = false;
                return p;
            }
            return p - 1; // still in an escape, with b as the byte after its ESC
        }
        if (b == kEsc) {
            seq.stringEsc = true;
        } else if (b == 0x07 || b == 0x18 || b == 0x1A) {
            seq.Clear();
            seq.inEscape = false;
            return p;
        }
    }
    return p;
}

// Bytes while inEscape is set; returns the position after what was consumed.
const uint8_t *EscapeBytes(TermScreen &s, SeqCollector &seq, const uint8_t *p, const uint8_t *end)
{
    if (seq.collectingString()) return StringBytes(seq, p, end);
    if (seq.writePos > 0 && !seq.collectingCsi()) {
        // ESC, intermediates, final (ESC ( B, ESC ) 0, ESC # 8, ESC $ ) A): character sets and
        // line sizes this terminal has no use for. Every byte up to the final is consumed, so
        // the final is never printed.
        const uint8_t b = *p++;
        seq.Append(b);
        if (!IsIntermediate(b)) seq.inEscape = false;
    } else if (!seq.collectingCsi()) {
        const uint8_t b = *p++;
        // ESC ESC: the second ESC is skipped and the byte after it taken as the one after ESC.
        if (b == kEsc && !seq.escSkipped) {
            seq.escSkipped = true;
            return p;
        }
        seq.escSkipped = false;
        if (b != '[' && !IsIntermediate(b) && !SeqCollector::OpensString(b)) seq.inEscape = false;
        seq.Append(b);
        if (seq.collectingString()) return p;
    } else {
        // Collecting CSI: control bytes and ESC are stored like parameter bytes.
        while (p < end && *p != kNoChar) {
            const uint8_t b = *p++;
            seq.Append(b);
            if (IsFinal(b)) {
                seq.inEscape = false;
                break;
            }
        }
    }
    if (!seq.inEscape) {
        seq.seqBuf[seq.writePos] = 0;
        ExecuteSequence(s, seq);
    }
    return p;
}

// The general form of WholeCsi below: any parameter bytes.
const uint8_t *WholeCsiAnyParams(TermScreen &s, const uint8_t *p, const uint8_t *limit)
{
    const uint8_t *q = p + 2;
    while (q < limit && !IsFinal(*q) && *q != kNoChar) ++q;
    if (q >= limit || !IsFinal(*q)) return nullptr;
    ExecuteCsi(s, p + 2, q, *q);
    return q + 1;
}

void ApplyShortSgr(TermScreen &s, const int *params, int count)
{
    CharAttr attr = s.curAttr;
    bool inverse = s.inverseOn;
    for (int i = 0; i < count; ++i) {
        if (params[i] == 38 || params[i] == 48) { // with sub-parameters: the full rules
            s.curAttr = attr;
            s.inverseOn = inverse;
            ApplySgrList(s, params + i, count - i);
            return;
        }
        ApplyPlainSgr(attr, inverse, static_cast<unsigned>(params[i]));
    }
    s.curAttr = attr;
    s.inverseOn = inverse;
}

// ESC '[' … final lying whole in [p, end) and short enough that the collector would have kept
// all of it: run it in place. Returns nullptr when the collector must take over. Parameters of
// at most two digits each, the usual case, are read here in one pass.
const uint8_t *WholeCsi(TermScreen &s, const uint8_t *p, const uint8_t *end)
{
    if (end - p < 3 || p[1] != '[') return nullptr;
    const uint8_t *const limit = std::min(end, p + SeqCollector::kMaxStored);
    const uint8_t *q = p + 2;
    int params[SeqCollector::kCapacity];
    int count = 0;
    for (;;) {
        if (q >= limit) return nullptr;
        int v = 0;
        unsigned d = unsigned(*q) - '0';
        if (d <= 9) {
            v = int(d);
            if (++q < limit && (d = unsigned(*q) - '0') <= 9) {
                v = v * 10 + int(d);
                ++q;
            }
            if (q >= limit) return nullptr;
        }
        params[count++] = v; // at most one piece per stored byte
        const uint8_t b = *q;
        if (b == ';') {
            ++q;
            continue;
        }
        if (!IsFinal(b)) return WholeCsiAnyParams(s, p, limit);
        if (b == 'm') ApplyShortSgr(s, params, count);
        else ExecuteCsiParams(s, b, params[0], count > 1 ? params[1] : 0);
        return q + 1;
    }
}

// The cells a stretch writes. Short runs, the usual runs between colour changes, go into a
// buffer eight or sixteen bytes at a time, the bytes past the run left for the next run to
// overwrite; the buffer goes into the line before a long run, which is written straight into
// it, and at the stretch's end. Blending short runs into the line instead meant reading back
// each store a few bytes on, which the processor cannot forward from its store buffer.
class StretchCells {
public:
    StretchCells(TermLine &l, int from) : chars_(l.chars()), attrs_(l.attrs()), pending_(from) {}

    // Eight bytes of text and their attributes at column x; the run is as many of them as the
    // caller counts.
    void Short8(int x, uint64_t bytes, uint64_t attrs8)
    {
        std::memcpy(bufChars_ + x, &bytes, 8);
        std::memcpy(bufAttrs_ + x, &attrs8, 8);
    }

#if defined(__SSE2__)
    void Short16(int x, const uint8_t *p, CharAttr attr)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(bufChars_ + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(bufAttrs_ + x), _mm_set1_epi8(char(attr)));
    }
#endif

    // Writes the printable run at p at column x (before the right margin); returns its length.
    int Long(int x, int cols, CharAttr attr, const uint8_t *p, const uint8_t *end)
    {
        Flush(x);
        const size_t limit = std::min(static_cast<size_t>(cols - x), static_cast<size_t>(end - p));
#if VETRA_WIDE_ART
        if (gWideArt) {
            const int n = static_cast<int>(WideRun(chars_ + x, attrs_ + x, p, limit, attr));
            pending_ = x + n;
            return n;
        }
#endif
        const int n = static_cast<int>(PrintableSpan(p, limit));
        std::memcpy(chars_ + x, p, n);
        std::memset(attrs_ + x, attr, n);
        pending_ = x + n;
        return n;
    }

    // The buffered cells from column x on, 64 bytes of room past any column before the margin.
    uint8_t *bufChars(int x) { return bufChars_ + x; }
    uint8_t *bufAttrs(int x) { return bufAttrs_ + x; }

    // The short runs up to column x into the line.
    void Flush(int x)
    {
        if (x <= pending_) return;
        std::memcpy(chars_ + pending_, bufChars_ + pending_, x - pending_);
        std::memcpy(attrs_ + pending_, bufAttrs_ + pending_, x - pending_);
        pending_ = x;
    }

private:
    uint8_t *const chars_;
    uint8_t *const attrs_;
    int pending_; // where the buffered short runs start
    uint8_t bufChars_[TermScreen::kMaxCols + 64];
    uint8_t bufAttrs_[TermScreen::kMaxCols + 64];
};

// A run at p with eight bytes readable there and attrs8 the attribute in each byte; a run
// shorter than eight bytes takes two stores and no branch on its length.
[[gnu::always_inline]] inline int FastWrite8(StretchCells &c, int x, int cols, CharAttr attr, uint64_t attrs8,
                                             const uint8_t *p, const uint8_t *end)
{
    uint64_t in;
    std::memcpy(&in, p, 8);
    const uint64_t stop = NonPrintableMask(in);
    const size_t printable = stop ? size_t(__builtin_ctzll(stop) >> 3) : 8;
    const size_t n = std::min(printable, static_cast<size_t>(cols - x)); // at least 1: *p is printable
    if (n == 8) return c.Long(x, cols, attr, p, end);
    c.Short8(x, in, attrs8);
    return static_cast<int>(n);
}

int FastWrite(StretchCells &c, int x, int cols, CharAttr attr, const uint8_t *p, const uint8_t *end)
{
    if (end - p >= 8) return FastWrite8(c, x, cols, attr, kOnes * attr, p, end);
    return c.Long(x, cols, attr, p, end);
}

enum class CsiResult { Sgr, Other, NotShort };

struct ShortCsiOut {
    CsiResult result = CsiResult::NotShort;
    const uint8_t *final = nullptr; // where the final byte is
    int params[3] = {};             // the first two parameters; [2] takes the rest
    CharAttr logical = 0;           // after an SGR: the logical attribute and inverse
    bool inverse = false;
};

// ESC '[' at p with parameters of at most two digits and a final byte, all before limit (the
// collector's bound). An SGR without 38/48 comes back with the logical attribute and inverse it
// leaves from attr and inverse; any other final with its first two parameters. Anything else is
// left to WholeCsi. Values in and out, not references: the stretch keeps them in registers.
ShortCsiOut ShortCsi(const uint8_t *p, const uint8_t *limit, CharAttr attr, bool inverse)
{
    ShortCsiOut out;
    const uint8_t *q = p + 2;
    for (int count = 0;; ++count) {
        if (limit - q < 3) return out; // two digits and the byte after them: WholeCsi near the end
        unsigned v = unsigned(*q) - '0';
        if (v <= 9) {
            if (const unsigned d = unsigned(*++q) - '0'; d <= 9) {
                v = v * 10 + d;
                ++q;
            }
        } else {
            v = 0;
        }
        out.params[std::min(count, 2)] = int(v);
        // Kept only if the final is 'm'.
        if (!ApplyLogicalSgr(attr, inverse, v)) return out;
        const uint8_t b = *q;
        if (b == ';') {
            ++q;
            continue;
        }
        if (!IsFinal(b)) return out;
        out.final = q;
        if (b != 'm') {
            out.result = CsiResult::Other;
            return out;
        }
        out.logical = attr;
        out.inverse = inverse;
        out.result = CsiResult::Sgr;
        return out;
    }
}

// What a plain SGR parameter string does to the logical attribute, whatever it was before:
// attr = (attr & keep) | set, and inverse off after a 0. Colour art repeats a handful of such
// strings thousands of times, so each is worked out once and remembered by its bytes.
struct SgrMemo {
    uint64_t key = 0; // the parameter bytes and the final, zero past it; 0 (no final): empty
    uint8_t keep = 0xFF;
    uint8_t set = 0;
    bool resetsInverse = false;
    // Only a plain SGR: false for another final, 7 (which depends on the inverse state), 38/48,
    // long numbers and bytes other than digits and ';'.
    bool composable = false;
};

// Pairs of entries, the last used first. Art's 128 strings of one or two colours fill few pairs
// twice at this size (a pair shared by two strings in use swaps at each change between them:
// 7% of the lookups with 1024 entries, 1.4% with 4096); the strings in use touch only their
// own cache lines of it.
constexpr int kMemoBits = 12;
thread_local SgrMemo tMemo[1 << kMemoBits]; // a pure cache: sharing or losing it changes nothing

// The bytes after ESC '[' up to the final at len, read as ShortCsi reads them: parameters of
// one or two digits cut at ';', then 'm'.
SgrMemo WorkOutSgr(uint64_t key, int len)
{
    uint8_t bytes[8];
    std::memcpy(bytes, &key, 8);
    SgrMemo m;
    m.key = key;
    if (bytes[len] != 'm') return m;
    int i = 0;
    for (;;) {
        unsigned v = 0;
        if (i < len && bytes[i] - unsigned('0') <= 9) {
            v = bytes[i++] - unsigned('0');
            if (i < len && bytes[i] - unsigned('0') <= 9) v = v * 10 + (bytes[i++] - unsigned('0'));
        }
        const LogicalSgrStep &e = kLogicalSgrSteps[v];
        if (e.swapIfInverse || e.extended) return m;
        m.keep &= e.keep;
        m.set = static_cast<uint8_t>((m.set & e.keep) | e.set);
        if (e.inverseAfter == 0) m.resetsInverse = true;
        if (i == len) break;
        if (bytes[i] != ';') return m; // a third digit or another byte
        ++i;
    }
    m.composable = true;
    return m;
}

// An SGR of up to seven parameter bytes with eight bytes readable after ESC '[' at p, applied
// from the memo; returns its end, or nullptr when ShortCsi must read it. Parameter bytes lie
// below 0x40 and finals above, so the first byte with bit 6 set ends it; the memo, keyed by
// every byte up to that one, knows whether they make a plain SGR, so a string seen before is
// not checked again.
[[gnu::always_inline]] inline const uint8_t *MemoSgr(const uint8_t *p, CharAttr &logical, bool &inverse)
{
    uint64_t w;
    std::memcpy(&w, p + 2, 8);
    const uint64_t bit6 = w & (kOnes * 0x40);
    if (!bit6) return nullptr;
    const int len = __builtin_ctzll(bit6) >> 3;
    if (uint8_t(w >> (8 * len)) != 'm') return nullptr; // cursor moves would crowd the memo
    if (len == 0) { // ESC [ m, the usual end of a colour
        logical = kDefaultAttr;
        inverse = false;
        return p + 3;
    }
    const uint64_t key = w & (~uint64_t(0) >> (56 - 8 * len));
    SgrMemo *pair = tMemo + (((key * 0x9E3779B97F4A7C15ULL) >> (64 - kMemoBits)) & ~uint64_t(1));
    if (pair[0].key != key) {
        const SgrMemo other = pair[1];
        pair[1] = pair[0];
        pair[0] = other.key == key ? other : WorkOutSgr(key, len);
    }
    const SgrMemo &m = pair[0];
    if (!m.composable) return nullptr;
    logical = static_cast<CharAttr>((logical & m.keep) | m.set);
    inverse = inverse && !m.resetsInverse;
    return p + 3 + len;
}

#if defined(__SSE2__)
// An SGR at p that MemoSgr took, and the text after it, found with one 16-byte load. Where each
// step ends depends on the bytes before it; taken from one load, the text's end waits on no
// other step, since an SGR the memo takes has only digits and ';' between ESC and the final:
// the first byte past the ESC that is not printable ends the text.
struct SgrThenText {
    int textStart; // just past the final
    int textEnd;   // the first byte that is not printable, or 16
    int textLength;
};

[[gnu::always_inline]] inline SgrThenText SgrThenTextAt(const uint8_t *p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i bit6 = _mm_set1_epi8(0x40);
    // The final: the first byte from the third on with bit 6 set.
    const unsigned finals = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, bit6), bit6))) & ~3u;
    // Not printable: below 0x20 or 0xFF, i.e. -1 … 0x1F as a signed byte.
    const __m128i stops = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-2)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
    // The ESC at bit 0 is always set: adding 0xFFFF clears it and sets bit 16, a stop at 16.
    const unsigned stopMask = unsigned(_mm_movemask_epi8(stops)) + 0xFFFFu;
    const int start = __builtin_ctz(finals) + 1;
    const int textEnd = __builtin_ctz(stopMask);
    return {start, textEnd, textEnd - start};
}

// Colour art: a colour change, a character or two, the next colour change. Stepping from one to
// the next through the bytes makes each wait on the one before (where a sequence ends decides
// where the next begins), some fifteen cycles apiece. Here the ESCs, the finals' candidates and
// the control bytes of 64 bytes are found first in a few vector steps; then each SGR reaches from
// its ESC to the next ESC, so the steps depend only on a bit clearing in the ESC mask, and the
// colour changes and stores of one window run side by side. Takes the SGRs the memo knows whose
// text (all printable: the window ends at its first control byte or ESC without '[') fits before
// the right margin and in sixteen bytes; stops at the first other one, at the window's last ESC (its text
// may run past the window), and returns where it stopped: an ESC, or p itself for nothing done.
// Needs 80 bytes readable at p, which is an ESC.
struct ArtState {
    int x;
    CharAttr logical;
    bool inverse;
    CharAttr attr;
};

[[gnu::always_inline]] inline const uint8_t *SgrWindow(StretchCells &cells, ArtState &st, int cols, const uint8_t *p)
{
    uint64_t escs = 0, controls = 0, brackets = 0;
    const __m128i esc = _mm_set1_epi8(char(kEsc)), bracket = _mm_set1_epi8('[');
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
        escs |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, esc)))) << (16 * i);
        brackets |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bracket)))) << (16 * i);
        controls |= uint64_t(StopsIn(v)) << (16 * i); // the ESCs taken out below
    }
    // A control byte, or an ESC not opening a CSI, ends the window: every text between two of the
    // ESCs before it is printable, and each of them begins a CSI.
    const uint64_t ends = (controls & ~escs) | (escs & ~(brackets >> 1));
    if (ends) escs &= (uint64_t(1) << __builtin_ctzll(ends)) - 1;
    int x = st.x;
    CharAttr logical = st.logical;
    bool inverse = st.inverse;
    int e = 0; // p[0] is an ESC
    escs &= escs - 1;
    while (escs) {
        const int next = __builtin_ctzll(escs);
        CharAttr l = logical;
        bool inv = inverse;
        const uint8_t *text = MemoSgr(p + e, l, inv);
        if (!text) break;
        const int length = next - int(text - p);
        if (unsigned(length) > 16 || x + length > cols) break; // below 0: its final past the next ESC
        logical = l;
        inverse = inv;
        cells.Short16(x, text, FromLogical(logical, inverse));
        x += length;
        e = next;
        escs &= escs - 1;
    }
    st.x = x;
    st.logical = logical;
    st.inverse = inverse;
    st.attr = FromLogical(logical, inverse);
    return p + e;
}

#endif

#if VETRA_WIDE_ART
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

// Windows one after another while 80 bytes are readable; returns where the last one stopped.
[[gnu::noinline]] VETRA_WIDE_TARGET const uint8_t *WideArt(uint8_t *chars, uint8_t *attrs, ArtState &st, int cols,
                                                           const uint8_t *p, const uint8_t *end)
{
    int x = st.x;
    CharAttr logical = st.logical;
    const WideBytes k = MakeWideBytes();
    while (end - p >= 80) {
        const uint8_t *q = WideArtWindow(chars, attrs, x, logical, cols, p, k);
        if (q == p) break;
        p = q;
    }
    st.x = x;
    st.logical = logical;
    st.attr = logical;
    return p;
}

#endif

// The stretch of printable runs and short CSI sequences that makes up nearly all host data,
// with the cursor line, column and attribute in locals (every store through a uint8_t pointer
// could alias the screen otherwise) and written back once, with one mark: the union of the
// marks of its runs. Stops at anything else (control bytes, the right margin, sequences that
// need the general rules) and returns where it stopped; the general loop takes over from there.
// A CSI other than SGR is run here and ends the stretch (ranCsi set).
[[gnu::always_inline]] inline const uint8_t *Stretch(TermScreen &s, const uint8_t *p, const uint8_t *end, bool &ranCsi,
                                                   bool &art)
{
    if ((s.localMode && s.insertMode) || !CursorOnScreen(s)) return p;
    TermLine *l = s.cursorLine();
    if (!l) return p;
    const int cols = s.cols;
    const int from = s.cursorX; // the columns only grow within a stretch, and only by writes
    StretchCells cells(*l, from);
    int x = from;
    bool inverse = s.inverseOn;
    CharAttr logical = ToLogical(s.curAttr, inverse);
    CharAttr attr = s.curAttr;
    uint64_t attrs8 = kOnes * attr;
    ShortCsiOut csi;
    // Up to ten bytes before the end, eight bytes are readable past any text byte and past an
    // ESC '[': text and colour changes go there without the end's checks.
    const uint8_t *const ahead = end - std::min<std::ptrdiff_t>(end - p, 10);
    for (;;) {
        bool more = true; // past the inner loop: the last bytes
        while (p < ahead) {
            const uint8_t b = *p;
            if (IsPrintable(b)) {
                if (x >= cols) {
                    more = false;
                    break;
                }
                const int n = FastWrite8(cells, x, cols, attr, attrs8, p, end);
                x += n;
                p += n;
                continue;
            }
            uint16_t two;
            std::memcpy(&two, p, 2);
            if (two != (kEsc | '[' << 8)) {
                more = false;
                break;
            }
#if defined(__SSE2__)
            if (art && end - p >= 80) {
                ArtState st{x, logical, inverse, attr};
                const uint8_t *q = p;
#if VETRA_WIDE_ART
                if (gWideArt && !inverse) q = WideArt(cells.bufChars(0), cells.bufAttrs(0), st, cols, p, end);
#endif
                if (q == p) q = SgrWindow(cells, st, cols, p);
                if (q != p) {
                    x = st.x;
                    logical = st.logical;
                    inverse = st.inverse;
                    attr = st.attr;
                    attrs8 = kOnes * attr;
                    p = q;
                    continue;
                }
            }
#endif
            const uint8_t *next = MemoSgr(p, logical, inverse);
            const bool memo = next != nullptr; // only digits and ';' before the final
            if (!memo) {
                csi = ShortCsi(p, std::min(end, p + SeqCollector::kMaxStored), logical, inverse);
                if (csi.result == CsiResult::Other && *csi.final == 'K' && csi.params[0] == 0) {
                    // Erase to the end of the line, the cursor staying: done here as EraseLine
                    // does it (blanks from the cursor on, the whole line marked), and the
                    // stretch goes on. The buffered runs all lie before x, and what is written
                    // from x on comes after this.
                    l->blankCells(x, cols);
                    l->markSpan(0, cols);
                    p = csi.final + 1;
                    csi = ShortCsiOut{};
                    continue;
                }
                if (csi.result != CsiResult::Sgr) {
                    more = false;
                    break;
                }
                logical = csi.logical;
                inverse = csi.inverse;
                next = csi.final + 1;
            }
            attr = FromLogical(logical, inverse);
            attrs8 = kOnes * attr;
#if defined(__SSE2__)
            if (memo && end - p >= 32) {
                const SgrThenText st = SgrThenTextAt(p);
                art = st.textEnd < 16 && st.textLength > 0; // colour art: most likely more of it
                if (st.textEnd < 16 && x + st.textLength <= cols) { // else a long run: straight into the line
                    cells.Short16(x, p + st.textStart, attr);
                    x += st.textLength;
                    p += st.textEnd;
                    continue;
                }
            }
#endif
            p = next;
        }
        if (!more || p >= end) break;
        const uint8_t b = *p;
        if (IsPrintable(b)) {
            if (x >= cols) break; // wrap or drop: the general rules
            const int n = FastWrite(cells, x, cols, attr, p, end);
            x += n;
            p += n;
            continue;
        }
        if (b != kEsc || end - p < 3 || p[1] != '[') break;
        if (end - p >= 10) { // eight parameter bytes readable, well inside the collector's bound
            if (const uint8_t *next = MemoSgr(p, logical, inverse)) {
                attr = FromLogical(logical, inverse);
                p = next;
                continue;
            }
        }
        csi = ShortCsi(p, std::min(end, p + SeqCollector::kMaxStored), logical, inverse);
        if (csi.result != CsiResult::Sgr) break;
        logical = csi.logical;
        inverse = csi.inverse;
        attr = FromLogical(logical, inverse);
        p = csi.final + 1;
    }
    s.cursorX = x;
    s.curAttr = attr;
    s.inverseOn = inverse;
    cells.Flush(x);
    if (x > from) l->markSpan(from, x - 1);
    if (csi.result == CsiResult::Other) {
        ExecuteCsiParams(s, *csi.final, csi.params[0], csi.params[1]);
        ranCsi = true;
        return csi.final + 1;
    }
    return p;
}

// Stretches one after another, with what the general loop would do between them when it is a
// CSI the stretch ran (a cursor move, an erase: board redraws are full of them) or a line's end
// (CR, LF outside the editor's local mode: colour art is a line of colour changes after another).
[[gnu::noinline]] const uint8_t *FastRuns(TermScreen &s, const uint8_t *p, const uint8_t *end)
{
    bool art = false; // the last SGR had a short text after it: windows of them are worth reading
    for (;;) {
        const uint8_t b = *p;
        if (b == '\r' || b == '\n') {
            if (s.localMode) return p;
            if (b == '\r') s.cursorX = 0;
            else s.LineFeed();
            if (++p == end) return p;
            continue;
        }
        if (b == kNoChar || (b < 0x20 && b != kEsc)) return p;
        bool ranCsi = false;
        const uint8_t *q = Stretch(s, p, end, ranCsi, art);
        if (q == end || (q == p && !ranCsi)) return q;
        p = q;
    }
}

void Refresh(TermScreen &s, InterpreterHooks *hooks, const uint8_t *data, size_t n)
{
    if (s.observer) s.observer->PlaceCaret();
    const bool links = hooks && hooks->ScansLinks();
    for (int i = s.viewTop; i < s.viewTop + s.rows; ++i) {
        TermLine *l = s.line(i);
        if (!l) continue;
        l->setTerminator();
        if (l->dirty && links) l->hasLink = hooks->LineHasLink(*l) ? 1 : 0;
    }
    if (hooks) hooks->CheckAutoReplies(data, n);
    if (s.observer) {
        s.observer->HideCaret();
        s.observer->RepaintChangedRows();
        s.observer->ShowCaret();
    }
}

} // namespace

bool UseWideArtScan(bool on)
{
#if VETRA_WIDE_ART
    const bool was = gWideArt;
    gWideArt = on && kHasWideArt;
    return was;
#else
    (void)on;
    return false;
#endif
}

size_t Interpret(TermScreen &screen, SeqCollector &seq, const InterpretOptions &opts,
                 const uint8_t *data, size_t len, InterpreterHooks *hooks)
{
    const uint8_t *p = data;
    const uint8_t *const end = data + len;
    while (p < end) {
        if (*p == kNoChar) { // the sequence loops stop at it too, and go on after it here
            ++p;
            continue;
        }
        if (seq.inEscape) {
            p = EscapeBytes(screen, seq, p, end);
            continue;
        }
        if (seq.writePos == 0 && (*p >= 0x20 || *p == kEsc)) {
            if (const uint8_t *next = FastRuns(screen, p, end); next != p) {
                p = next;
                continue;
            }
        }
        if (*p >= 0x20) {
            p = WriteRun(screen, opts, p, end);
        } else if (*p == kEsc && seq.writePos == 0) {
            if (const uint8_t *next = WholeCsi(screen, p, end)) p = next;
            else ControlByte(screen, seq, opts, *p++, hooks);
        } else {
            ControlByte(screen, seq, opts, *p++, hooks);
        }
    }
    const size_t consumed = static_cast<size_t>(p - data);
    Refresh(screen, hooks, data, consumed);
    return consumed;
}

} // namespace vetra
