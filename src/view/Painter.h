#pragma once
// Painting a connection's screen as a grid of cells: runs of equal colours (or one character at a
// time), Chinese characters whose halves differ in colour, blinking, the selection, link
// underlines and the margins. Pure drawing logic over a DrawSurface; no window.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/LinkKind.h"
#include "view/DrawSurface.h"
#include "view/LayoutMetrics.h"
#include "view/Selection.h"

namespace vetra {

class TermLine;
class TermScreen;

struct PaintSettings {
    const std::array<uint32_t, 16> *palette = nullptr;
    bool picture = false;          // a background picture shows through background 0
    bool blinkOn = false;
    bool selectionActive = false;  // a non-empty selection freezes blinking text visible
    ScreenForm form = ScreenForm::Gb; // the form of the cells' bytes
    int displayConversion = 0;     // 0 none, 1 to traditional, 2 to simplified
    bool cellPainter = false;      // noCharByCharOutput off
    bool underlineLinks = true;
    const std::vector<LinkKind> *linkKinds = nullptr;
    // The site's marked lines: 1 draws a line on background markBackground, 2 in dark grey;
    // 0 (or no function) as it is.
    const std::function<int(const TermLine &)> *lineMark = nullptr;
    uint8_t markBackground = 4;
};

// One row to paint: its line, its pixel top, its selected columns.
struct RowPaint {
    const TermLine *line = nullptr;
    int cols = 0;
    int y = 0;
    ColumnRange selected;
};

// SetRunColors: whether the run is opaque (a picture shows through background 0 otherwise).
bool SetRunColors(DrawSurface &s, const PaintSettings &p, uint8_t attr, bool selected);
void FillCellBackground(DrawSurface &s, const PaintSettings &p, const PixelRect &rect, uint8_t attr, bool selected);
// Converts the bytes for display first when the connection asks for it.
void DrawRunText(DrawSurface &s, const PaintSettings &p, int x, int y, unsigned flags, const PixelRect &rect,
                 const uint8_t *bytes, int n);

void PaintRowRuns(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const RowPaint &row);
void PaintRowCells(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const RowPaint &row);
void PaintLinkUnderlines(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const RowPaint &row);

// Everything: view rows firstRow … lastRow (clamped to the screen) and the four margins. A null
// screen paints only the background.
void PaintView(DrawSurface &s, const PaintSettings &p, const ViewGeometry &g, const TermScreen *screen,
               const NormalSelection &sel, int clientWidth, int clientHeight, int firstRow = 0,
               int lastRow = 1 << 30);

// After received data: the rectangle of each changed span (one cell more on the left, for the
// other half of a wide character) and the bottom pixel line of its row; the marks are cleared.
// A terminal looks at its live screen, an editor at its whole buffer.
std::vector<PixelRect> ChangedRowRects(TermScreen &screen, const ViewGeometry &g);

// The blink step: the cells of the visible rows whose text blinks, each run widened by the other
// half of a wide character it cuts.
std::vector<PixelRect> BlinkRects(const TermScreen &screen, const ViewGeometry &g);

// The view rows a pixel rectangle touches, clamped to 0 … rows-1; first > last when none.
struct RowSpan {
    int first = 0;
    int last = -1;
};
RowSpan RowsOfRect(const PixelRect &rect, const ViewGeometry &g, int rows);

} // namespace vetra
