/*
 * Copies a host's bytes into a new string piece by piece, each piece a line end, a TAB, one whole
 * UTF-8 character or a replacement mark. CharLength decides whether the bytes at a position make a
 * character; a byte that fails is replaced alone, so reading picks up again at the very next one.
 * The copy stops early with an ellipsis once the line or byte limit would be passed.
 */
#include "conn/HostText.h"

#include <cstdint>

namespace vetra {

namespace {

// Length of the UTF-8 character at `s` (1-4), or 0 when the bytes there do not make one.
std::size_t CharLength(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t c = b(0);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t i = 1; i < n; ++i) cp = cp << 6 | (b(i) & 0x3F);
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and is refused.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0; // overlong, surrogate
    if (cp >= 0x80 && cp < 0xA0) return 0; // C1 controls
    return n;
}

} // namespace

std::string PromptForDialog(std::string_view raw)
{
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD", kCut = "\xE2\x80\xA6";
    std::string out;
    int lines = 1;
    for (std::size_t i = 0; i < raw.size();) {
        const uint8_t c = static_cast<uint8_t>(raw[i]);
        std::string_view piece;
        std::size_t step = 1;
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') step = 2;
            // Counting starts at 1, so the twelfth line end already cuts, even with nothing after
            // it.
            if (++lines > kPromptLinesMax) {
                out += kCut;
                return out;
            }
            piece = "\n";
        } else if (c == '\t') {
            piece = "\t";
        } else if (c < 0x20 || c == 0x7F) {
            i += 1; // a control character shows as nothing
            continue;
        } else if (const std::size_t n = CharLength(raw.substr(i)); n > 0) {
            piece = raw.substr(i, n);
            step = n;
        } else {
            piece = kReplacement;
        }
        // Checked before the piece goes in, so the cut never splits a character.
        if (out.size() + piece.size() > kPromptBytesMax) {
            out += kCut;
            return out;
        }
        out += piece;
        i += step;
    }
    return out;
}

} // namespace vetra
