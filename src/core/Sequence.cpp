// The collector of escape sequences, and ExecuteSequence: the two-byte ESC sequences and the
// CSI sequences it has gathered.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Interpreter.h"

namespace vetra {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kNoChar = 0xFF; // no character of GB or Big5: passed over wherever it falls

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

// Counts large enough to clear any screen stand for all larger ones, so a huge parameter
// cannot turn into a long loop or an overflow.
int Count(int p)
{
    return std::clamp(p, INT_MIN / 4, TermScreen::kMaxLines * 4);
}

struct CsiAction {
    uint8_t final;
    void (*run)(TermScreen &, int p1, int p2, int n);
};

// What each final byte does; n is p1 when p1 > 0, otherwise 1. Any other final (device status
// reports included) is ignored and nothing is sent back.
constexpr CsiAction kCsiActions[] = {
    {'@', [](TermScreen &s, int p1, int, int) { s.InsertChars(p1); }},
    {'A', [](TermScreen &s, int, int, int n) { s.CursorUp(n); }},
    {'B', [](TermScreen &s, int, int, int n) { s.CursorDown(n); }},
    {'C', [](TermScreen &s, int, int, int n) { s.CursorRight(n); }},
    {'D', [](TermScreen &s, int, int, int n) { s.CursorLeft(n); }},
    {'E', [](TermScreen &s, int, int, int n) { s.LineFeeds(n); }},
    {'H', [](TermScreen &s, int p1, int p2, int) { s.SetCursor(p1, p2); }},
    {'f', [](TermScreen &s, int p1, int p2, int) { s.SetCursor(p1, p2); }},
    {'J', [](TermScreen &s, int p1, int, int) { s.EraseDisplay(p1); }},
    {'K', [](TermScreen &s, int p1, int, int) { s.EraseLine(p1); }},
    {'L', [](TermScreen &s, int p1, int, int) { s.InsertLines(p1); }},
    {'M', [](TermScreen &s, int p1, int, int) { s.DeleteLines(p1); }},
    {'P', [](TermScreen &s, int p1, int, int) { s.DeleteChars(p1); }},
    {'Z', [](TermScreen &s, int, int, int) { s.cursorX -= s.cursorX % 8; }},
    {'h', [](TermScreen &s, int p1, int, int) { if (p1 == 4) s.insertMode = true; }},
    {'l', [](TermScreen &s, int p1, int, int) { if (p1 == 4) s.insertMode = false; }},
    {'r', [](TermScreen &s, int p1, int p2, int) { s.SetScrollRegion(p1, p2); }},
    {'s', [](TermScreen &s, int, int, int) { s.SaveCursor(false); }},
    {'u', [](TermScreen &s, int, int, int) { s.RestoreCursor(false); }},
};

void ExecuteEsc(TermScreen &s, uint8_t b)
{
    switch (b) {
    case '7': s.SaveCursor(true); break;
    case '8': s.RestoreCursor(true); break;
    case 'D': s.IndexUp(); break;
    case 'M': s.IndexDown(); break;
    default: break; // consumed and ignored
    }
}

} // namespace

int ParseSeqInt(const uint8_t *p, const uint8_t *end)
{
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    long long v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) v = std::min(v * 10 + (*p - '0'), (long long)INT_MAX);
    return static_cast<int>(negative ? -v : v);
}

void ExecuteCsi(TermScreen &s, const uint8_t *params, const uint8_t *end, uint8_t final)
{
    if (final == 'm') {
        ExecuteSgr(s, params, end);
        return;
    }
    const uint8_t *semi = std::find(params, end, ';');
    const int p1 = ParseSeqInt(params, semi);
    const int p2 = semi < end ? ParseSeqInt(semi + 1, end) : 0;
    ExecuteCsiParams(s, final, p1, p2);
}

void ExecuteCsiParams(TermScreen &s, uint8_t final, int p1, int p2)
{
    p1 = Count(p1);
    p2 = Count(p2);
    for (const CsiAction &a : kCsiActions) {
        if (a.final == final) {
            a.run(s, p1, p2, p1 > 0 ? p1 : 1);
            return;
        }
    }
}

void ExecuteSequence(TermScreen &screen, SeqCollector &seq)
{
    if (seq.collectingCsi()) {
        // The last stored byte is the final, also when an over-long sequence was cut short.
        if (seq.writePos >= 2)
            ExecuteCsi(screen, seq.seqBuf + 1, seq.seqBuf + seq.writePos - 1,
                       seq.seqBuf[seq.writePos - 1]);
    } else if (seq.writePos > 0) {
        ExecuteEsc(screen, seq.seqBuf[0]);
    }
    seq.Clear();
}

const uint8_t *CollectEscapeBytes(TermScreen &s, SeqCollector &seq, const uint8_t *p, const uint8_t *end)
{
    if (seq.collectingString()) return StringBytes(seq, p, end);
    if (seq.writePos > 0 && !seq.collectingCsi()) {
        // ESC, intermediates, final (ESC ( B, ESC ) 0, ESC # 8, ESC $ ) A): character sets and
        // line sizes this terminal has no use for. Every byte up to the final is consumed, so
        // the final is never printed.
        const uint8_t b = *p++;
        seq.Append(b);
        if (!SeqCollector::IsIntermediate(b)) seq.inEscape = false;
    } else if (!seq.collectingCsi()) {
        const uint8_t b = *p++;
        // ESC ESC: the second ESC is skipped and the byte after it taken as the one after ESC.
        if (b == kEsc && !seq.escSkipped) {
            seq.escSkipped = true;
            return p;
        }
        seq.escSkipped = false;
        if (b != '[' && !SeqCollector::IsIntermediate(b) && !SeqCollector::OpensString(b)) seq.inEscape = false;
        seq.Append(b);
        if (seq.collectingString()) return p;
    } else {
        // Collecting CSI: control bytes and ESC are stored like parameter bytes.
        while (p < end && *p != kNoChar) {
            const uint8_t b = *p++;
            seq.Append(b);
            if (SeqCollector::IsFinal(b)) {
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

} // namespace vetra
