#pragma once
// A DrawSurface that keeps every call, for checking what the painter asks for.
#include <string>
#include <vector>

#include "view/DrawSurface.h"

namespace vetra::test {

struct DrawCall {
    enum Kind { Text, Fill, Picture, Line } kind;
    PixelRect rect;
    std::string bytes; // Text
    unsigned flags = 0;
    Rgb text = 0, back = 0; // colours in force (Text), or the colour (Fill, Line)
    bool inverted = false;  // Picture
};

class RecordingSurface : public DrawSurface {
public:
    std::vector<DrawCall> calls;

    void SetColors(Rgb text, Rgb background) override
    {
        text_ = text;
        back_ = background;
    }
    void DrawText(int, int, unsigned flags, const PixelRect &rect, const uint8_t *bytes, int n) override
    {
        calls.push_back({DrawCall::Text, rect, std::string(reinterpret_cast<const char *>(bytes), size_t(n > 0 ? n : 0)),
                         flags, text_, back_});
    }
    void FillRect(const PixelRect &rect, Rgb colour) override { calls.push_back({DrawCall::Fill, rect, {}, 0, colour, colour}); }
    void CopyPicture(const PixelRect &rect, bool inverted) override
    {
        calls.push_back({DrawCall::Picture, rect, {}, 0, 0, 0, inverted});
    }
    void DrawHorizontalLine(int x0, int x1, int y, Rgb colour) override
    {
        calls.push_back({DrawCall::Line, {x0, y, x1, y + 1}, {}, 0, colour, colour});
    }

    std::vector<DrawCall> texts() const
    {
        std::vector<DrawCall> out;
        for (const DrawCall &c : calls)
            if (c.kind == DrawCall::Text) out.push_back(c);
        return out;
    }

private:
    Rgb text_ = 0, back_ = 0;
};

} // namespace vetra::test
