#pragma once
// A screen row as the characters the view paints: pairs by IsDoubleByteLead's rule (0x00 and
// bytes >= 0x7F start a two-column character), each decoded through the program code page.
#include <vector>

#include "core/CharAttr.h"

namespace vetra {
class TermLine;
}

namespace vetra::cli {

struct Glyph {
    int col = 0;     // first cell
    int width = 1;   // 1 or 2 cells
    char32_t ch = 0; // U+FFFD when the bytes are no character of the code page
    CharAttr attr = kDefaultAttr; // of the first cell
};

std::vector<Glyph> RowGlyphs(const TermLine &line);

} // namespace vetra::cli
