#pragma once
// The screen's double-byte forms (GB and Big5-UAO) and Unicode. The one pairing rule of cells and
// the one row decoder live here: everything that turns cells into characters goes through
// DecodeCells or ScreenToUnicode with the tab's form, and everything that writes text for a host
// goes through EncodeForScreen (or EncodeForHost for a UTF-8 site).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CodePage.h"
#include "core/SiteCodePage.h"

namespace vetra {

// Whether the cell at `col` of `cells` begins a pair by that rule.
bool IsPairLeadAt(const uint8_t *cells, int n, int col);

// One pair or one single byte of a form -> its character; U+FFFD when it is none. 0x00 alone is
// U+0000 (an empty cell), ASCII itself.
char32_t DecodePair(ScreenForm form, uint8_t lead, uint8_t trail);
char32_t DecodeSingle(ScreenForm form, uint8_t b);

// The row decoder: cells[0, n) as the characters the view paints. A lead byte in the last cell
// stands alone and is U+FFFD. Writes at most n entries into `out`; returns how many.
struct CellChar {
    int col;     // first cell
    int width;   // 1 or 2
    char32_t ch; // U+FFFD when the bytes are no character of the form
};
int DecodeCells(ScreenForm form, const uint8_t *cells, int n, CellChar *out);

// Text of a form (a selection's or a line's bytes, no cell alignment): a lead byte followed by
// a byte that makes a character with it is that character; anything else is decoded alone, so
// ASCII after a stray lead byte is never lost.
std::u32string ScreenToUnicode(ScreenForm form, std::string_view bytes);
std::string ScreenToUtf8(ScreenForm form, std::string_view bytes);

// Unicode -> a form: ASCII as itself, any other character as its double-byte code, or as the
// form's "□" (A1BC in Big5, A1F5 in GB) when it has none. Never a 0xFF byte, never half a code.
std::string EncodeForScreen(ScreenForm form, std::u32string_view text);
// What a site is sent: its screen form, or UTF-8 for a UTF-8 site.
std::string EncodeForHost(SiteCodePage page, std::u32string_view text);

// The code of `ch` in the form, 0 when it has none (below 0x80 it is the byte itself).
uint16_t ScreenCodeOf(ScreenForm form, char32_t ch);

// Cells a character takes on a board: ASCII and other narrow characters 1; East Asian wide,
// fullwidth and ambiguous-width characters 2 (the boards' rule).
int BoardWidth(char32_t ch);

// UTF-8 received from a host, turned into the screen form before the interpreter. A character
// the form has takes its code (two cells) or its byte (ASCII); one it lacks becomes "□" when it
// is wide and '?' when narrow. A sequence split across Feed calls is joined; each byte of a
// malformed sequence becomes one '?'.
class Utf8ToScreen {
public:
    explicit Utf8ToScreen(ScreenForm form) : form_(form) {}
    void setForm(ScreenForm form) { form_ = form; }
    // Appends the converted bytes of data[0, len) to `out`.
    void Feed(const uint8_t *data, std::size_t len, std::string &out);
    // A sequence left open at the end of the stream: one '?' per byte held, appended to `out`.
    void Finish(std::string &out);

private:
    void Put(char32_t ch, std::string &out) const;

    ScreenForm form_;
    uint8_t held_[4] = {};
    int heldLen_ = 0;
};

} // namespace vetra
