#pragma once
// What the painter draws on: text runs in cells, fills, the background picture and one-pixel
// lines. The window paints through QPainterSurface; tests record the calls.
#include <cstdint>

#include "core/SiteCodePage.h"

namespace vetra {

// [left, right) x [top, bottom) in client pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PixelRect &) const = default;
    bool empty() const { return right <= left || bottom <= top; }
};

using Rgb = uint32_t; // 0x00BBGGRR, as the palette stores colours

inline constexpr Rgb InvertRgb(Rgb c) { return ~c & 0x00FFFFFF; }

enum TextFlag : unsigned {
    kTextOpaque = 1,  // fill the rectangle with the background colour first
    kTextClipped = 2, // keep the glyphs inside the rectangle
};

class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    // The form the cells' bytes are in, and the display conversion shown on top (0 none).
    void SetTextForm(ScreenForm form, int conversion)
    {
        form_ = form;
        conversion_ = conversion;
    }
    virtual void SetColors(Rgb text, Rgb background) = 0;
    // Cells' bytes in the form set above; each character starts at its own cell from x, the
    // first cell's top-left at (x, y). No bytes with the opaque flag: only the fill.
    virtual void DrawText(int x, int y, unsigned flags, const PixelRect &rect, const uint8_t *bytes, int n) = 0;
    virtual void FillRect(const PixelRect &rect, Rgb colour) = 0;
    virtual void CopyPicture(const PixelRect &rect, bool inverted) = 0;
    virtual void DrawHorizontalLine(int x0, int x1, int y, Rgb colour) = 0;

protected:
    ScreenForm form_ = ScreenForm::Gb;
    int conversion_ = 0;
};

} // namespace vetra
