/*
 * Sorts a decoded screen row into hidden, highlighted or plain by searching it for listed words.
 * The words are folded once, when a LineMarker is built, and Mark folds each row the same way, so
 * the two compare as plain substrings. IsPushLine checks the row's form and decides whether a
 * hidden word counts.
 */
#include "board/LineMarks.h"

#include "board/BoardScreen.h"
#include "core/CodePage.h"

namespace vetra::board {
namespace {

char32_t Fold(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

std::u32string Folded(std::u32string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    // Second cells are dropped so that neighbouring wide characters touch, as they do in the
    // words.
    for (char32_t c : s)
        if (c != kWideTail) out += Fold(c);
    return out;
}

std::vector<std::u32string> FoldedWords(const std::vector<std::string> &words)
{
    std::vector<std::u32string> out;
    for (const std::string &w : words) {
        std::u32string f = Folded(Utf8ToUnicode(w));
        // An empty word would be found in every row, so it must not get into the list.
        if (f.find_first_not_of(U' ') != std::u32string::npos) out.push_back(std::move(f));
    }
    return out;
}

bool HasAny(const std::u32string &text, const std::vector<std::u32string> &words)
{
    for (const std::u32string &w : words)
        if (text.find(w) != std::u32string::npos) return true;
    return false;
}

} // namespace

LineMarker::LineMarker(const std::vector<std::string> &highlight, const std::vector<std::string> &hiddenPush)
    : highlight_(FoldedWords(highlight)), hidden_(FoldedWords(hiddenPush))
{
}

bool IsPushLine(const std::u32string &row)
{
    std::u32string t;
    for (char32_t c : row)
        if (c != kWideTail) t += c;
    const size_t i = t.find_first_not_of(U' ');
    // From the mark on, at least four characters are needed: mark, blank, one id character and
    // ':'.
    if (i == std::u32string::npos || i + 3 >= t.size()) return false;
    const char32_t m = t[i];
    if (m != U'推' && m != U'噓' && m != U'嘘' && m != U'→') return false;
    if (t[i + 1] != U' ') return false;
    // An id (letters, digits) right after, then ':'.
    size_t j = i + 2;
    const size_t idStart = j;
    while (j < t.size() && ((t[j] >= U'a' && t[j] <= U'z') || (t[j] >= U'A' && t[j] <= U'Z') || (t[j] >= U'0' && t[j] <= U'9') || t[j] == U'_'))
        ++j;
    return j > idStart && j < t.size() && t[j] == U':';
}

LineMark LineMarker::Mark(const std::u32string &row) const
{
    if (empty()) return LineMark::None;
    const std::u32string text = Folded(row);
    if (!hidden_.empty() && HasAny(text, hidden_) && IsPushLine(row)) return LineMark::Hidden;
    if (HasAny(text, highlight_)) return LineMark::Highlight;
    return LineMark::None;
}

} // namespace vetra::board
