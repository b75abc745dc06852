#include "view/LayoutMetrics.h"

#include <algorithm>

#include "core/TermScreen.h"

namespace vetra {

FollowedFontSize FontSizeForWindow(int clientWidth, int clientHeight, int cols, int rows)
{
    const int halfCols = std::max(1, cols / 2);
    int w2 = clientWidth / halfCols;
    if (w2 % 2) --w2;
    int h = clientHeight / std::max(1, rows);
    if (h % 2) --h;
    return {h, w2 / 2};
}

void CentreGrid(ViewGeometry &g, int clientWidth, int clientHeight, int cols, int rows)
{
    // Integer division truncates toward zero in C++ too, so a small window clips both sides alike.
    g.originX = (clientWidth - g.cellWidth * cols) / 2;
    g.originY = (clientHeight - g.cellHeight * rows) / 2;
}

CaretPlace PlaceCaret(const TermScreen *screen, const ViewGeometry &g, int rows)
{
    // An empty window has no grid to type into, so no caret: it would stand alone in a corner.
    if (!screen) return {g.originX, g.originY + g.cellHeight - 2, false};
    const int k = screen->cursorY - (screen->localMode ? screen->viewTop : screen->screenTop);
    return {g.originX + screen->cursorX * g.cellWidth, g.originY + (k + 1) * g.cellHeight - 2,
            k >= 0 && k < rows};
}

int ScrollTarget(ScrollRequest code, int p, int m, int rows, int trackPos)
{
    switch (code) {
    case ScrollRequest::LineUp: return p > 0 ? p - 1 : p;
    case ScrollRequest::LineDown: return p < m ? p + 1 : p;
    case ScrollRequest::PageUp: return std::max(0, p - rows);
    case ScrollRequest::PageDown: return std::min(m, p + rows);
    case ScrollRequest::ThumbTrack: return std::clamp(trackPos, 0, std::max(0, m));
    default: return p;
    }
}

int WheelTarget(int delta, int p, int m)
{
    if ((delta > 0 && p <= 0) || (delta < 0 && p >= m)) return p;
    return std::clamp(p + (-delta / 120), 0, std::max(0, m));
}

int ScrollMaximum(const TermScreen &screen) { return std::max(0, screen.lineCount - screen.rows); }

} // namespace vetra
