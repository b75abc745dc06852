#pragma once
// The escape-sequence interpreter: host data (below any telnet layer) becomes operations on a
// TermScreen. All of its state lives in the connection's SeqCollector, so a sequence split across
// receives completes in the next one.
#include <cstddef>
#include <cstdint>

#include "core/TermScreen.h"

namespace vetra {

// The per-connection collector of escape sequences. seqBuf[0] tells what is collected: 0
// nothing, '[' a CSI sequence; for a two-byte ESC sequence it holds the byte after ESC. At most
// 63 bytes are stored, then a 0.
struct SeqCollector {
    static constexpr int kCapacity = 64;
    static constexpr int kMaxStored = kCapacity - 1;

    uint8_t seqBuf[kCapacity] = {};
    int writePos = 0;      // where the next byte goes (= bytes stored)
    bool inEscape = false; // an ESC arrived and its sequence is not complete
    // ESC ESC: the second ESC was skipped and the next byte is taken as the one after ESC, even
    // when it arrives in a later receive.
    bool escSkipped = false;

    // ESC ] (OSC), ESC P (DCS), ESC X, ESC ^, ESC _ open a control string (a window title, a
    // terminal query) that runs to BEL or ESC \; none of it is stored or shown.
    static bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
    static bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
    static bool OpensString(uint8_t b) { return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_'; }
    // An ESC inside a control string: ESC \ ends the string, ESC and any other byte ends it and
    // starts a sequence of its own.
    bool stringEsc = false;

    uint8_t kind() const { return writePos > 0 ? seqBuf[0] : 0; }
    bool collectingCsi() const { return kind() == '['; }
    bool collectingString() const { return OpensString(kind()); }
    void Append(uint8_t b)
    {
        if (writePos < kMaxStored) seqBuf[writePos++] = b;
    }
    void Clear()
    {
        seqBuf[0] = 0;
        writePos = 0;
        stringEsc = false;
    }
};

// What the interpreter asks of the connection around it. Every hook has a harmless default.
class InterpreterHooks {
public:
    virtual ~InterpreterHooks() = default;
    virtual void NewMessageAlert() {}                         // BEL
    virtual bool LineHasLink(const TermLine &) { return false; } // the link scan of one line
    // False: the changed lines in view are not scanned after each receive (their link marks are
    // left as they are: the caller scans what it shows itself).
    virtual bool ScansLinks() const { return true; }
    virtual void CheckAutoReplies(const uint8_t *, size_t) {} // over the data just interpreted
};

struct InterpretOptions {
    bool autoWrap = false;
};

// Interprets the bytes from data up to len; a byte 0xFF, no character of GB or Big5, is passed
// over wherever it falls, also inside a sequence. Returns how many bytes were consumed (all of
// them), then runs the refresh (caret, link scan, auto-replies, repaint of
// changed rows through the screen's observer). hooks may be nullptr.
size_t Interpret(TermScreen &screen, SeqCollector &seq, const InterpretOptions &opts,
                 const uint8_t *data, size_t len, InterpreterHooks *hooks);

// Whether colour art is read 64 bytes at a time with the wide vector instructions of the
// processor, where it has them (on by default). Returns the setting before; tests run both ways.
bool UseWideArtScan(bool on);

// Bytes while seq.inEscape is set, into the collector; a sequence complete there is run.
// Returns the position after what was consumed.
const uint8_t *CollectEscapeBytes(TermScreen &screen, SeqCollector &seq, const uint8_t *p, const uint8_t *end);

// Runs the sequence held in seq (a two-byte ESC sequence or a CSI sequence) and empties it.
void ExecuteSequence(TermScreen &screen, SeqCollector &seq);

// Runs one CSI sequence: its parameter bytes [params, end) (after '[') and its final byte. Used
// for a sequence collected in the collector and for one found whole in the received bytes.
void ExecuteCsi(TermScreen &screen, const uint8_t *params, const uint8_t *end, uint8_t final);

// A CSI sequence other than SGR by its final byte and first two parameters.
void ExecuteCsiParams(TermScreen &screen, uint8_t final, int p1, int p2);

// CSI … m: the parameter text is cut at every ';' and each piece (C atoi rules, empty is 0)
// applied in order.
void ExecuteSgr(TermScreen &screen, const uint8_t *params, const uint8_t *end);

// C atoi over [p, end): leading white space, a sign, digits; saturates instead of overflowing.
int ParseSeqInt(const uint8_t *p, const uint8_t *end);

// Applies the SGR parameters of a CSI … m sequence, in order. 38/48 take their sub-parameters
// (5;n or 2;r;g;b) and choose the nearest palette colour.
void ApplySgrList(TermScreen &screen, const int *params, int count);

// Applies one plain SGR parameter (38 and 48 without sub-parameters are ignored).
void ApplySgr(TermScreen &screen, unsigned n);

// The nearest default-palette index to an RGB colour: 0-15, or 0-7 when bright is not allowed.
int NearestPaletteIndex(int r, int g, int b, bool allowBright);

} // namespace vetra
