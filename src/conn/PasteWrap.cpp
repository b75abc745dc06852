#include "conn/PasteWrap.h"

#include "core/ScreenText.h"

namespace vetra {
namespace {

bool EndsAsciiRun(unsigned char b)
{
    return b == '\r' || b == ' ' || BeginsPair(b);
}

// Length of the unit starting at i: an ASCII run plus one following space, or a two-byte
// character (cut at the end of the text).
size_t UnitLength(std::string_view text, size_t i)
{
    auto b = static_cast<unsigned char>(text[i]);
    if (BeginsPair(b)) return i + 1 < text.size() ? 2 : 1;
    size_t j = i + 1;
    while (j < text.size() && !EndsAsciiRun(static_cast<unsigned char>(text[j]))) ++j;
    if (j < text.size() && text[j] == ' ') ++j;
    return j - i;
}

bool IsCrLf(std::string_view text, size_t i)
{
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}

} // namespace

std::string ReplaceLineEnds(std::string_view text, std::string_view lineEnd)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsCrLf(text, i)) {
            out += lineEnd;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string WrapPaste(std::string_view text, int width, int startColumn, std::string_view lineEnd)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    int c = startColumn;
    for (size_t i = 0; i < text.size();) {
        if (IsCrLf(text, i)) {
            out += lineEnd;
            c = 0;
            i += 2;
            continue;
        }
        size_t n = UnitLength(text, i);
        if (c + int(n) > width) {
            out += lineEnd;
            c = 0;
        }
        out.append(text.substr(i, n));
        c += int(n);
        i += n;
    }
    return out;
}

} // namespace vetra
