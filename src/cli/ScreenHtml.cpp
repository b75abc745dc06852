#include <cstdio>

#include "cli/RowGlyphs.h"
#include "cli/ScreenJson.h"
#include "core/CodePage.h"
#include "core/Sgr.h"
#include "core/TermScreen.h"

namespace vetra::cli {
namespace {

std::string Colour(int index) { return PaletteHtmlColour(index); }

std::string StyleSheet()
{
    // Blinking text shows for one second and hides for the next, as the view's blink phase does.
    std::string css = "body{margin:0;background:" + Colour(0) + "}\n"
                      "pre{margin:0;padding:4px;font-family:monospace;line-height:1.2;color:" +
                      Colour(7) + ";background:" + Colour(0) + "}\n"
                      ".k{animation:vetra-blink 2s step-end infinite}\n"
                      "@keyframes vetra-blink{50%{color:transparent}}\n";
    for (int i = 0; i < 16; ++i) css += ".f" + std::to_string(i) + "{color:" + Colour(i) + "}\n";
    for (int i = 0; i < 8; ++i)
        css += ".b" + std::to_string(i) + "{background:" + Colour(i) + "}\n";
    return css;
}

void AppendEscaped(std::string &out, char32_t ch)
{
    switch (ch) {
    case U'&': out += "&amp;"; break;
    case U'<': out += "&lt;"; break;
    case U'>': out += "&gt;"; break;
    default: out += UnicodeToUtf8(std::u32string(1, ch));
    }
}

std::string SpanOpen(CharAttr a)
{
    std::string cls = "f" + std::to_string(Foreground(a)) + " b" + std::to_string(Background(a));
    if (Blinks(a)) cls += " k";
    return "<span class=\"" + cls + "\">";
}

void AppendRow(std::string &out, const TermLine &line, ScreenForm form)
{
    bool open = false;
    CharAttr current = kDefaultAttr;
    for (const Glyph &g : RowGlyphs(line, form)) {
        if (!open || g.attr != current) {
            if (open) out += "</span>";
            out += SpanOpen(g.attr);
            open = true;
            current = g.attr;
        }
        AppendEscaped(out, g.ch);
    }
    if (open) out += "</span>";
}

} // namespace

std::string ScreenHtml(const TermScreen &screen, ScreenForm form)
{
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>Vetra screen</title>\n<style>\n" +
                      StyleSheet() + "</style>\n</head>\n<body>\n<pre>";
    for (int i = screen.screenTop; i <= screen.lastLine; ++i) {
        if (const TermLine *line = screen.line(i)) AppendRow(out, *line, form);
        out += '\n';
    }
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

} // namespace vetra::cli
