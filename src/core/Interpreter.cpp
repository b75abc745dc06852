// The interpreter's byte loop: control characters, printable runs and the collection of escape
// sequences, then the refresh after each run.
#include <algorithm>
#include <cstring>

#include "core/Interpreter.h"

namespace vetra {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kIac = 0xFF;

bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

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

// Writes the printable bytes [p, end) (none below 0x20, none 0xFF) from the cursor on.
void WriteRun(TermScreen &s, const InterpretOptions &opts, const uint8_t *p, const uint8_t *end)
{
    while (p < end) {
        if (!CursorOnScreen(s)) return; // dropped
        WrapIfDue(s, opts);
        TermLine *l = s.cursorLine();
        if (s.cursorX >= s.cols || !l) {
            ++p; // nothing is written past the last column; the next byte may still wrap
            continue;
        }
        if (s.localMode && s.insertMode) {
            InsertCell(*l, s.cursorX++, *p++, s.curAttr);
            continue;
        }
        const int n = static_cast<int>(std::min<ptrdiff_t>(end - p, s.cols - s.cursorX));
        std::memcpy(l->chars() + s.cursorX, p, n);
        std::memset(l->attrs() + s.cursorX, s.curAttr, n);
        l->markSpan(s.cursorX, s.cursorX + n - 1);
        s.cursorX += n;
        p += n;
        if (!opts.autoWrap || s.localMode) return; // the rest of the run overflows and is dropped
    }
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

// One byte while inEscape is set; returns the position after what it consumed.
const uint8_t *EscapeBytes(TermScreen &s, SeqCollector &seq, const uint8_t *p, const uint8_t *end)
{
    if (!seq.collectingCsi()) {
        const uint8_t b = *p++;
        // ESC ESC: the second ESC is skipped and the byte after it taken as the one after ESC.
        if (b == kEsc && !seq.escSkipped) {
            seq.escSkipped = true;
            return p;
        }
        seq.escSkipped = false;
        if (b != '[') seq.inEscape = false;
        seq.Append(b);
    } else {
        // Collecting CSI: control bytes and ESC are stored like parameter bytes.
        while (p < end && *p != kIac) {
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

void Refresh(TermScreen &s, InterpreterHooks *hooks, const uint8_t *data, size_t n)
{
    if (s.observer) s.observer->PlaceCaret();
    for (int i = s.viewTop; i < s.viewTop + s.rows; ++i) {
        TermLine *l = s.line(i);
        if (!l) continue;
        l->setTerminator();
        if (l->dirty && hooks) l->hasLink = hooks->LineHasLink(*l) ? 1 : 0;
    }
    if (hooks) hooks->CheckAutoReplies(data, n);
    if (s.observer) {
        s.observer->HideCaret();
        s.observer->RepaintChangedRows();
        s.observer->ShowCaret();
    }
}

const uint8_t *PrintableEnd(const uint8_t *p, const uint8_t *end)
{
    while (p < end && *p >= 0x20 && *p != kIac) ++p;
    return p;
}

} // namespace

size_t Interpret(TermScreen &screen, SeqCollector &seq, const InterpretOptions &opts,
                 const uint8_t *data, size_t len, InterpreterHooks *hooks)
{
    const uint8_t *p = data;
    const uint8_t *const end = data + len;
    while (p < end && *p != kIac) {
        if (seq.inEscape) {
            p = EscapeBytes(screen, seq, p, end);
        } else if (*p >= 0x20) {
            const uint8_t *runEnd = PrintableEnd(p, end);
            WriteRun(screen, opts, p, runEnd);
            p = runEnd;
        } else {
            ControlByte(screen, seq, opts, *p++, hooks);
        }
    }
    const size_t consumed = static_cast<size_t>(p - data);
    Refresh(screen, hooks, data, consumed);
    return consumed;
}

} // namespace vetra
