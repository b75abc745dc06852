#pragma once
// Which cell a point of the view falls on, and the link under a cell.
#include <optional>
#include <string>
#include <vector>

#include "formats/LinkKind.h"
#include "view/LayoutMetrics.h"

namespace vetra {

class TermScreen;

struct CellHit {
    int col = 0; // a boundary 0 … cols with snapping, a cell otherwise
    int row = 0; // view row 0 … rows-1
};
// With snap the column moves to the nearer boundary, or (dbcsMouse) past a whole wide character.
CellHit HitTestCell(const TermScreen &screen, const ViewGeometry &g, int x, int y, bool snap, bool dbcsMouse);

// The text of the link that covers a column of a buffer line, if any.
std::optional<std::string> LinkAt(const TermScreen &screen, int line, int col, const std::vector<LinkKind> &kinds);

} // namespace vetra
