#include "shell/frame/FirstPlacement.h"

#include <algorithm>

namespace vetra {
namespace {

// The largest even full-width cell (not above kReadableCell) whose grid fits the room; a
// following font uses even sizes, so an odd one would waste a pixel a cell.
int FittingCell(int room, int cells)
{
    if (cells <= 0) return kReadableCell;
    int cell = std::min(kReadableCell, room / cells);
    return std::max(cell - cell % 2, 2);
}

} // namespace

WindowPlacement FirstStartPlacement(const ScreenArea &available, FrameChrome chrome, int cols, int rows,
                                    int showCmd)
{
    const int halfCols = std::max(cols / 2, 1);
    const int cell = std::min(FittingCell(available.width - chrome.width, halfCols),
                              FittingCell(available.height - chrome.height, rows));
    const int width = std::min(halfCols * cell + chrome.width, available.width);
    const int height = std::min(rows * cell + chrome.height, available.height);
    WindowPlacement p;
    p.showCmd = showCmd;
    p.left = available.left + (available.width - width) / 2;
    p.top = available.top + (available.height - height) / 2;
    p.right = p.left + width;
    p.bottom = p.top + height;
    return p;
}

} // namespace vetra
