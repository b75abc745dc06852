// The view's drawing and hit-testing over any screen contents: any bytes and attributes, any
// terminal size, selection ends anywhere (also outside the buffer, as after a resize), any point.
// Nothing may be drawn or read past the last column of a row.
//
// The fuzz build has no Qt, so the view's window-free parts are compiled in here directly.
#include <cstdint>
#include <cstdlib>

#include "../src/view/HitTest.cpp"
#include "../src/view/LayoutMetrics.cpp"
#include "../src/view/Painter.cpp"
#include "../src/view/Selection.cpp"
#include "formats/AppConfig.h"

namespace {

using namespace vetra;

struct Input {
    const uint8_t *p;
    size_t n;
    uint8_t byte() { return n ? (--n, *p++) : 0; }
    int number(int lo, int hi) { return lo + int((byte() | byte() << 8) % unsigned(hi - lo + 1)); }
};

// Checks that every piece of text stays inside the grid's row and never asks for more bytes than
// the cells from its start to the row's end.
class BoundsSurface : public DrawSurface {
public:
    BoundsSurface(const ViewGeometry &g, int cols) : g_(g), cols_(cols) {}
    void SetColors(Rgb, Rgb) override {}
    void DrawText(int x, int, unsigned, const PixelRect &rect, const uint8_t *, int n) override
    {
        const int rowEnd = g_.originX + cols_ * g_.cellWidth;
        if (rect.right > rowEnd || rect.left < g_.originX) std::abort();
        if (n > 0 && x + n * g_.cellWidth > rowEnd) std::abort();
    }
    void FillRect(const PixelRect &, Rgb) override {}
    void CopyPicture(const PixelRect &, bool) override {}
    void DrawHorizontalLine(int x0, int x1, int, Rgb) override
    {
        if (x0 < g_.originX || x1 > g_.originX + cols_ * g_.cellWidth) std::abort();
    }

private:
    ViewGeometry g_;
    int cols_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in{data, size};
    const int cols = in.number(40, 160), rows = in.number(24, 30);
    TermScreen screen;
    screen.InitBuffer(in.number(rows, 80), cols, rows);
    screen.viewTop = in.number(0, screen.lineCount - rows);
    for (int i = 0; i < screen.lineCount && in.n; ++i) {
        TermLine &line = *screen.line(i);
        line.hasLink = in.byte() & 1;
        for (int c = 0; c < cols && in.n; ++c) line.setCell(c, in.byte(), in.byte());
        line.markSpan(in.number(0, cols), in.number(0, cols));
    }
    const SelPoint a{in.number(-300, 300), in.number(-100, 200)}, b{in.number(-300, 300), in.number(-100, 200)};
    const bool block = in.byte() & 1;
    const ViewGeometry g{in.number(1, 20), in.number(1, 40), in.number(-200, 200), in.number(-200, 200)};
    static const AppConfig config;
    PaintSettings p;
    p.palette = &config.palette;
    p.linkKinds = &config.linkHandlers;
    p.blinkOn = in.byte() & 1;
    p.selectionActive = !(a == b);
    p.picture = in.byte() & 1;
    for (bool cells : {false, true}) {
        p.cellPainter = cells;
        BoundsSurface surface(g, cols);
        PaintView(surface, p, g, &screen, NormaliseSelection(a, b, block), 1000, 800);
    }
    (void)SelectionText(screen, a, b, block);
    (void)BlinkRects(screen, g);
    (void)ChangedRowRects(screen, g);
    for (int k = 0; k < 4; ++k) {
        const CellHit hit = HitTestCell(screen, g, in.number(-500, 3000), in.number(-500, 2000), k & 1, k & 2);
        if (hit.col < 0 || hit.col > cols || hit.row < 0 || hit.row >= rows) std::abort();
        (void)LinkAt(screen, screen.viewTop + hit.row, hit.col, config.linkHandlers);
    }
    return 0;
}
