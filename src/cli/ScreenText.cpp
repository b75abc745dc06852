#include "cli/RowGlyphs.h"
#include "cli/ScreenJson.h"
#include "core/CodePage.h"
#include "core/TermScreen.h"

namespace vetra::cli {

std::vector<Glyph> RowGlyphs(const TermLine &line)
{
    std::vector<Glyph> glyphs;
    const uint8_t *c = line.chars();
    for (int col = 0; col < line.cols();) {
        uint8_t b = c[col];
        bool lead = b == 0x00 || b >= 0x7F;
        if (lead && col + 1 < line.cols()) {
            glyphs.push_back({col, 2, DecodeGbkPair(b, c[col + 1]), line.attrAt(col)});
            col += 2;
        } else {
            // A lead byte cut off by the right margin has no character.
            glyphs.push_back({col, 1, lead ? kReplacementChar : DecodeGbkByte(b), line.attrAt(col)});
            col += 1;
        }
    }
    return glyphs;
}

std::string ScreenText(const TermScreen &screen)
{
    std::string out;
    for (int i = screen.screenTop; i <= screen.lastLine; ++i) {
        if (const TermLine *line = screen.line(i)) {
            std::u32string text;
            for (const Glyph &g : RowGlyphs(*line)) text += g.ch;
            text.erase(text.find_last_not_of(U' ') + 1);
            out += UnicodeToUtf8(text);
        }
        out += '\n';
    }
    return out;
}

} // namespace vetra::cli
