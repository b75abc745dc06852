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

#include "core/Interpreter.h"
#include "core/Sgr.h"
#include "core/WideArt.h"

namespace vetra {

namespace {

constexpr uint8_t kEsc = 0x1B;
// No character of GB or Big5: passed over wherever it falls.
constexpr uint8_t kNoChar = 0xFF;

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

#if VETRA_WIDE_ART
bool gWideArt = WideArtAvailable();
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

// The general form of WholeCsi below: any parameter bytes.
const uint8_t *WholeCsiAnyParams(TermScreen &s, const uint8_t *p, const uint8_t *limit)
{
    const uint8_t *q = p + 2;
    while (q < limit && !SeqCollector::IsFinal(*q) && *q != kNoChar) ++q;
    if (q >= limit || !SeqCollector::IsFinal(*q)) return nullptr;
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
        if (!SeqCollector::IsFinal(b)) return WholeCsiAnyParams(s, p, limit);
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
        if (!SeqCollector::IsFinal(b)) return out;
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
                if (gWideArt && !inverse) {
                    q = WideArt(cells.bufChars(0), cells.bufAttrs(0), st.x, st.logical, cols, p, end);
                    st.attr = st.logical;
                }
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
    gWideArt = on && WideArtAvailable();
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
            p = CollectEscapeBytes(screen, seq, p, end);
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
