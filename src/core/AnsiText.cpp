#include "core/AnsiText.h"

#include <algorithm>

#include "core/TermScreen.h"

namespace vetra {
namespace {

constexpr const char *kReset = "\x1b[m";

bool IsBright(CharAttr a) { return (a & kBright) != 0; }
int ColourOf(CharAttr a) { return a & 0x07; }

// Cells kept at the end of a line: a space on a black background is dropped, anything else (a
// coloured bar of spaces included) stays.
int KeptEnd(const TermLine &line, int begin, int end)
{
    while (end > begin && line.charAt(end - 1) == ' ' && Background(line.attrAt(end - 1)) == 0)
        --end;
    return end;
}

void AppendLine(std::string &out, const TermLine *line, const LineSpan &span, CharAttr &last)
{
    if (line) {
        int end = KeptEnd(*line, span.begin, span.end);
        for (int col = span.begin; col < end; ++col) {
            CharAttr a = line->attrAt(col);
            if (a != last) {
                out += AttrTransition(last, a);
                last = a;
            }
            if (uint8_t ch = line->charAt(col)) out += static_cast<char>(ch);
        }
    }
    if (last != kDefaultAttr) out += kReset;
}

} // namespace

std::string AttrTransition(CharAttr oldAttr, CharAttr newAttr)
{
    if (newAttr == kDefaultAttr) return kReset;
    if (oldAttr == newAttr) return {};
    std::string s = "\x1b[";
    bool emitFg = ColourOf(oldAttr) != ColourOf(newAttr);
    bool emitBg = Background(oldAttr) != Background(newAttr);
    bool boldTouched = false, blinkTouched = false, reset = false;
    if (IsBright(oldAttr) != IsBright(newAttr)) {
        boldTouched = true;
        if (!IsBright(newAttr)) {
            // An empty first parameter resets everything, so every field must be named again.
            s += ';';
            reset = emitFg = emitBg = blinkTouched = true;
        }
    }
    if (Blinks(oldAttr) != Blinks(newAttr)) {
        blinkTouched = true;
        if (!Blinks(newAttr) && !reset) {
            s += ';';
            emitFg = emitBg = boldTouched = true;
        }
    }
    if (boldTouched && IsBright(newAttr)) s += "1;";
    if (blinkTouched && Blinks(newAttr)) s += "5;";
    if (emitFg) s += {'3', char('0' + ColourOf(newAttr)), ';'};
    if (emitBg) s += {'4', char('0' + Background(newAttr)), ';'};
    if (s.back() == ';') s.back() = 'm';
    else s += 'm';
    return s;
}

std::vector<LineSpan> SelectionSpans(CellPoint start, CellPoint end, bool block, int cols)
{
    auto clampCol = [cols](int c) { return std::clamp(c, 0, std::max(cols, 0)); };
    start.col = clampCol(start.col);
    end.col = clampCol(end.col);
    std::vector<LineSpan> spans;
    if (start == end) return spans;
    if (block) {
        int r0 = std::min(start.line, end.line), r1 = std::max(start.line, end.line);
        int c0 = std::min(start.col, end.col), c1 = std::max(start.col, end.col);
        for (int r = r0; r <= r1; ++r) spans.push_back({r, c0, c1});
        return spans;
    }
    if (end.line < start.line || (end.line == start.line && end.col < start.col))
        std::swap(start, end);
    if (start.line == end.line) return {{start.line, start.col, end.col}};
    spans.push_back({start.line, start.col, cols});
    for (int r = start.line + 1; r < end.line; ++r) spans.push_back({r, 0, cols});
    spans.push_back({end.line, 0, end.col});
    return spans;
}

std::string AnsiTextOfSpans(const TermScreen &screen, const std::vector<LineSpan> &spans)
{
    if (spans.empty()) return {};
    std::string out = kReset;
    const TermLine *first = screen.line(spans.front().line);
    CharAttr last = first ? first->attrAt(spans.front().begin) : kDefaultAttr;
    if (last != kDefaultAttr) out += AttrTransition(kDefaultAttr, last);
    for (size_t i = 0; i < spans.size(); ++i) {
        if (i > 0) {
            out += "\r\n";
            last = kDefaultAttr;
        }
        const TermLine *line = screen.line(spans[i].line);
        LineSpan span = spans[i];
        if (line) {
            span.begin = std::clamp(span.begin, 0, line->cols());
            span.end = std::clamp(span.end, span.begin, line->cols());
        }
        AppendLine(out, line, span, last);
    }
    return out;
}

std::string SelectionAnsiText(const TermScreen &screen, CellPoint start, CellPoint end, bool block)
{
    return AnsiTextOfSpans(screen, SelectionSpans(start, end, block, screen.cols));
}

std::string AnsiTextOfLines(const TermScreen &screen, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, screen.lastLine);
    std::vector<LineSpan> spans;
    for (int r = first; r <= last; ++r) spans.push_back({r, 0, screen.cols});
    return AnsiTextOfSpans(screen, spans);
}

LineRange NonBlankLines(const TermScreen &screen)
{
    LineRange range;
    for (int r = 0; r <= screen.lastLine; ++r) {
        const TermLine *line = screen.line(r);
        if (!line || line->textLength() == 0) continue;
        if (range.first < 0) range.first = r;
        range.last = r;
    }
    return range;
}

} // namespace vetra
