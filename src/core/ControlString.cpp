#include "core/ControlString.h"

#include <cctype>
#include <cstdint>

#include "core/CodePage.h"
#include "core/ScreenText.h"

namespace vetra {
namespace {

// The digit value of the original's formula: anything that is not a decimal digit is taken as a
// letter, so malformed digits still give a byte instead of an error.
int HexValue(uint8_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    return std::toupper(c) - 55;
}

} // namespace

std::string DecodeControlString(std::string_view text)
{
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == '^') {
            if (i + 1 >= n) { out += '^'; break; }
            const uint8_t next = static_cast<uint8_t>(text[i + 1]);
            // "^^" is a literal caret; a caret before anything outside @..._ swallows it.
            out += (next >= 0x40 && next <= 0x5F && next != '^') ? char(next - 0x40) : '^';
            i += 2;
        } else if (c == '\\' && i + 3 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            const int v = HexValue(uint8_t(text[i + 2])) * 16 + HexValue(uint8_t(text[i + 3]));
            out += char(static_cast<uint8_t>(v));
            i += 4;
        } else if (BeginsPair(c)) {
            // Keep the pair whole so a trail byte '^' or '\' is not read as an escape.
            out += text.substr(i, i + 1 < n ? 2 : 1);
            i += 2;
        } else {
            // Includes '\' not starting a full "\xHH": it stands for itself, as does a short "\x".
            out += char(c);
            ++i;
        }
    }
    return out;
}

std::string ControlTextInForm(std::string_view text, ScreenForm form, bool *whole)
{
    if (whole) *whole = true;
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    if (form == ScreenForm::Gb) return std::string(text);
    std::string out, run;
    auto flush = [&] {
        if (run.empty()) return;
        const std::u32string chars = GbkToUnicode(run);
        for (char32_t c : chars)
            if (c != U'\0' && ScreenCodeOf(form, c) == 0 && whole) *whole = false;
        out += EncodeForScreen(form, chars);
        run.clear();
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        const bool hex = c == '\\' && i + 3 < n && (text[i + 1] == 'x' || text[i + 1] == 'X');
        if (c == '^' || hex) {
            flush();
            const size_t len = hex ? 4 : std::min<size_t>(2, n - i);
            out += text.substr(i, len);
            i += len;
        } else if (BeginsPair(c)) {
            run += text.substr(i, i + 1 < n ? 2 : 1);
            i += 2;
        } else {
            run += char(c);
            ++i;
        }
    }
    flush();
    return out;
}

std::string EncodeControlString(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const uint8_t b = static_cast<uint8_t>(ch);
        if (b <= 0x1E) {
            out += '^';
            out += char(b + 0x40);
        } else if (b == 0x7F) {
            out += "\\x7f";
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace vetra
