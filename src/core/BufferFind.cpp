#include "core/BufferFind.h"

#include <algorithm>
#include <vector>

#include "core/ScreenText.h"
#include "core/TermScreen.h"

namespace vetra {
namespace {

uint8_t FoldAscii(uint8_t b) { return b >= 'A' && b <= 'Z' ? uint8_t(b + 32) : b; }

// The pattern with, for each byte, whether it may be compared without case: only bytes that
// stand alone. The second byte of a Chinese character can be a letter and must match exactly.
struct Pattern {
    std::vector<uint8_t> bytes;
    std::vector<bool> foldable;

    Pattern(const std::string &text, bool matchCase)
    {
        for (size_t i = 0; i < text.size();) {
            const auto b = uint8_t(text[i]);
            if (BeginsPair(b) && i + 1 < text.size()) {
                bytes.push_back(b);
                bytes.push_back(uint8_t(text[i + 1]));
                foldable.insert(foldable.end(), 2, false);
                i += 2;
                continue;
            }
            bytes.push_back(b);
            foldable.push_back(!matchCase);
            ++i;
        }
    }
    int size() const { return int(bytes.size()); }
};

// Column boundaries of a line: boundary[c] is true when column c starts a character (or is the
// end). A match must begin and end on one, so half a character never matches.
std::vector<bool> Boundaries(const TermLine &line, int cols)
{
    std::vector<bool> at(size_t(cols) + 1, false);
    for (int c = 0; c < cols;) {
        at[size_t(c)] = true;
        c += BeginsPair(line.chars()[c]) ? 2 : 1;
    }
    at[size_t(cols)] = true;
    return at;
}

bool MatchesAt(const uint8_t *chars, int col, const Pattern &p)
{
    for (int i = 0; i < p.size(); ++i) {
        uint8_t a = chars[col + i], b = p.bytes[size_t(i)];
        if (p.foldable[size_t(i)]) {
            a = FoldAscii(a);
            b = FoldAscii(b);
        }
        if (a != b) return false;
    }
    return true;
}

struct LineSearch {
    const TermLine *line = nullptr;
    int cols = 0;
    std::vector<bool> boundary;

    LineSearch(const TermScreen &screen, int index)
    {
        line = screen.line(index);
        if (!line) return;
        cols = std::min(screen.cols, line->cols());
        boundary = Boundaries(*line, cols);
    }
    bool matches(int col, const Pattern &p) const
    {
        return boundary[size_t(col)] && boundary[size_t(col + p.size())] && MatchesAt(line->chars(), col, p);
    }
    // The first match starting at or after `from`.
    int first(int from, const Pattern &p) const
    {
        if (!line) return -1;
        for (int c = std::max(from, 0); c + p.size() <= cols; ++c)
            if (matches(c, p)) return c;
        return -1;
    }
    // The rightmost match ending at or before `endLimit`.
    int last(int endLimit, const Pattern &p) const
    {
        if (!line) return -1;
        for (int c = std::min(endLimit, cols) - p.size(); c >= 0; --c)
            if (matches(c, p)) return c;
        return -1;
    }
};

} // namespace

std::optional<FindMatch> FindInBuffer(const TermScreen &screen, CellPoint selStart, CellPoint selEnd,
                                      const FindQuery &query, bool continuing)
{
    const Pattern pattern(query.text, query.matchCase);
    if (pattern.size() == 0) return std::nullopt;
    const int top = query.wholeBuffer ? 0 : std::clamp(screen.screenTop, 0, screen.lastLine);
    const int bottom = screen.lastLine;
    auto found = [&](int line, int col) {
        return FindMatch{{col, line}, {col + pattern.size(), line}};
    };
    if (query.down) {
        if (!continuing) selStart = selEnd = {0, top};
        for (int n = std::max(selStart.line, 0); n <= bottom; ++n) {
            const int from = n == selStart.line ? selEnd.col : 0;
            if (int c = LineSearch(screen, n).first(from, pattern); c >= 0) return found(n, c);
        }
        return std::nullopt;
    }
    if (!continuing) selStart = selEnd = {screen.cols, bottom};
    for (int n = std::min(selEnd.line, bottom); n >= top; --n) {
        const int limit = n == selEnd.line ? selStart.col : screen.cols;
        if (int c = LineSearch(screen, n).last(limit, pattern); c >= 0) return found(n, c);
    }
    return std::nullopt;
}

int ViewTopShowing(const TermScreen &screen, int n)
{
    const int rows = std::max(screen.rows, 1);
    if (n >= screen.viewTop && n < screen.viewTop + rows) return screen.viewTop;
    return std::max(0, std::min(n / rows * rows, screen.lineCount - rows));
}

} // namespace vetra
