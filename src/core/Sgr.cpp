// SGR: the colour and blink parameters of CSI … m applied to the current attribute.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "core/Interpreter.h"
#include "core/Sgr.h"

namespace vetra {

namespace {

using Rgb = PaletteRgb;
constexpr const PaletteRgb (&kPalette)[16] = kDefaultPalette;

void SetForegroundField(TermScreen &s, int colour)
{
    s.curAttr = static_cast<CharAttr>((s.curAttr & ~0x07) | (colour & 0x07));
    if (colour & 0x08) s.curAttr |= kBright;
}

void SetBackgroundField(TermScreen &s, int colour)
{
    s.curAttr = static_cast<CharAttr>((s.curAttr & ~0x70) | ((colour & 0x07) << 4));
}

// While inverse video is on, a foreground colour goes into the background field and back.
void SetForeground(TermScreen &s, int colour)
{
    if (s.inverseOn) SetBackgroundField(s, colour);
    else SetForegroundField(s, colour);
}

void SetBackground(TermScreen &s, int colour)
{
    if (s.inverseOn) SetForegroundField(s, colour);
    else SetBackgroundField(s, colour);
}

// The 256-colour cube and grey ramp in RGB; 0-15 are the palette itself.
Rgb Xterm256(int n)
{
    if (n < 16) return kPalette[n];
    if (n >= 232) {
        const int v = 8 + 10 * (n - 232);
        return {v, v, v};
    }
    auto level = [](int v) { return v == 0 ? 0 : 55 + 40 * v; };
    const int i = n - 16;
    return {level(i / 36), level(i / 6 % 6), level(i % 6)};
}

// The field that receives colour c; the background field holds no bright colours.
void SetExtended(TermScreen &s, bool foreground, Rgb c)
{
    const bool intoForegroundField = foreground != s.inverseOn;
    const int index = NearestPaletteIndex(c.r, c.g, c.b, intoForegroundField);
    if (intoForegroundField) SetForegroundField(s, index);
    else SetBackgroundField(s, index);
}

// 38/48 followed by 5;n or 2;r;g;b. Returns how many sub-parameters were consumed; a bare 38 or
// 48, or an unknown kind, consumes none and changes nothing.
int ApplyExtended(TermScreen &s, bool foreground, const int *sub, int count)
{
    if (count < 1) return 0;
    if (sub[0] == 5) {
        if (count < 2) return 1;
        if (sub[1] >= 0 && sub[1] <= 255) {
            if (sub[1] < 16 && (foreground != s.inverseOn || sub[1] < 8))
                foreground ? SetForeground(s, sub[1]) : SetBackground(s, sub[1]);
            else
                SetExtended(s, foreground, Xterm256(sub[1]));
        }
        return 2;
    }
    if (sub[0] == 2) {
        if (count < 4) return count;
        auto chan = [](int v) { return std::clamp(v, 0, 255); };
        SetExtended(s, foreground, {chan(sub[1]), chan(sub[2]), chan(sub[3])});
        return 4;
    }
    return 0;
}

} // namespace

int NearestPaletteIndex(int r, int g, int b, bool allowBright)
{
    int best = 0;
    long bestDist = LONG_MAX;
    for (int i = 0; i < (allowBright ? 16 : 8); ++i) {
        const long dr = r - kPalette[i].r, dg = g - kPalette[i].g, db = b - kPalette[i].b;
        const long d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

void ApplySgr(TermScreen &s, unsigned n)
{
    ApplyPlainSgr(s.curAttr, s.inverseOn, n & 0xFFFF);
}

void ExecuteSgr(TermScreen &s, const uint8_t *p, const uint8_t *end)
{
    int params[SeqCollector::kCapacity];
    int count = 0;
    for (;;) {
        const uint8_t *piece = p;
        int v = 0;
        // Plain digits are nearly every piece; anything else takes the full atoi rules.
        while (p < end && *p >= '0' && *p <= '9' && v < 100000000) v = v * 10 + (*p++ - '0');
        if (p < end && *p != ';') {
            v = ParseSeqInt(piece, end);
            while (p < end && *p != ';') ++p;
        }
        if (count < SeqCollector::kCapacity) params[count++] = v;
        if (p >= end) break;
        ++p; // the ';'
    }
    ApplySgrList(s, params, count);
}

void ApplySgrList(TermScreen &s, const int *params, int count)
{
    CharAttr attr = s.curAttr;
    bool inverse = s.inverseOn;
    for (int i = 0; i < count; ++i) {
        const unsigned n = static_cast<unsigned>(params[i]) & 0xFFFF;
        if (n == 38 || n == 48) {
            s.curAttr = attr;
            s.inverseOn = inverse;
            i += ApplyExtended(s, n == 38, params + i + 1, count - i - 1);
            attr = s.curAttr;
        } else {
            ApplyPlainSgr(attr, inverse, n);
        }
    }
    s.curAttr = attr;
    s.inverseOn = inverse;
}

std::string PaletteHtmlColour(int index)
{
    const PaletteRgb &c = kDefaultPalette[index & 0x0F];
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

} // namespace vetra
