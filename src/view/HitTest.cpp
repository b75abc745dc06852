#include "view/HitTest.h"

#include <algorithm>

#include "conn/Link.h"
#include "core/TermScreen.h"

namespace vetra {
namespace {

bool LeadAt(const TermScreen &screen, int line, int col)
{
    const TermLine *l = screen.line(line);
    return l && col >= 0 && col < l->cols() && IsDoubleByteLead(*l, col);
}

} // namespace

CellHit HitTestCell(const TermScreen &screen, const ViewGeometry &g, int x, int y, bool snap, bool dbcsMouse)
{
    const int cw = std::max(1, g.cellWidth), ch = std::max(1, g.cellHeight);
    const int dx = std::max(0, x - g.originX), dy = std::max(0, y - g.originY);
    int col = dx / cw;
    const int row = std::clamp(dy / ch, 0, std::max(0, screen.rows - 1));
    if (snap) {
        const int line = screen.viewTop + row;
        const bool nearRight = 2 * (dx % cw) > cw;
        if (dbcsMouse) {
            if (col > 0 && LeadAt(screen, line, col - 1)) ++col;
            else if (!LeadAt(screen, line, col) && nearRight) ++col;
        } else if (nearRight) {
            ++col;
        }
    }
    col = std::min(col, screen.cols);
    if (dx < cw) col = 0;
    return {col, row};
}

std::optional<std::string> LinkAt(const TermScreen &screen, int line, int col, const std::vector<LinkKind> &kinds)
{
    const TermLine *l = screen.line(line);
    if (!l || !l->hasLink) return std::nullopt;
    const int cols = l->cols();
    for (const LinkSpan &span : FindLinks(kinds, l->chars(), cols)) {
        if (col < span.start || col >= span.start + span.length) continue;
        const int start = std::clamp(span.start, 0, cols);
        const int n = std::clamp(span.length, 0, cols - start);
        return std::string(reinterpret_cast<const char *>(l->chars()) + start, size_t(n));
    }
    return std::nullopt;
}

} // namespace vetra
