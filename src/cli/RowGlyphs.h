#pragma once
// A screen row as the characters the view paints: the core's row decoder in the tab's form,
// with each character's attribute.
#include <vector>

#include "core/CharAttr.h"
#include "core/SiteCodePage.h"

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

std::vector<Glyph> RowGlyphs(const TermLine &line, ScreenForm form);

} // namespace vetra::cli
