#include "cli/RowGlyphs.h"
#include "cli/ScreenJson.h"
#include "core/CodePage.h"
#include "core/ScreenText.h"
#include "core/TermScreen.h"

namespace vetra::cli {

std::vector<Glyph> RowGlyphs(const TermLine &line, ScreenForm form)
{
    std::vector<CellChar> chars(size_t(std::max(line.cols(), 0)));
    const int n = DecodeCells(form, line.chars(), line.cols(), chars.data());
    std::vector<Glyph> glyphs;
    glyphs.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const CellChar &c = chars[size_t(i)];
        glyphs.push_back({c.col, c.width, c.ch, line.attrAt(c.col)});
    }
    return glyphs;
}

std::string LineText(const TermLine &line, ScreenForm form)
{
    std::u32string text;
    for (const Glyph &g : RowGlyphs(line, form)) text += g.ch;
    text.erase(text.find_last_not_of(U' ') + 1);
    return UnicodeToUtf8(text);
}

std::string ScreenText(const TermScreen &screen, ScreenForm form)
{
    std::string out;
    for (int i = screen.screenTop; i <= screen.lastLine; ++i) {
        if (const TermLine *line = screen.line(i)) out += LineText(*line, form);
        out += '\n';
    }
    return out;
}

} // namespace vetra::cli
