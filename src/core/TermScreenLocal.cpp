// Local-mode operations: the ANSI editor's document grows and lines split and join as it types.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/TermScreen.h"

namespace vetra {

namespace {

// Cells handed to OpenLine or JoinLine may live in a line the operation moves or rewrites.
struct CellCopy {
    std::vector<uint8_t> chars, attrs;
    CellCopy(const uint8_t *c, const uint8_t *a, int len)
    {
        if (len <= 0 || !c || !a) return;
        chars.assign(c, c + len);
        attrs.assign(a, a + len);
    }
    int size() const { return static_cast<int>(chars.size()); }
};

void PutCells(TermLine &l, int at, const CellCopy &cells, int count)
{
    count = std::min({count, cells.size(), l.cols() - at});
    if (at < 0 || count <= 0) return;
    std::memcpy(l.chars() + at, cells.chars.data(), count);
    std::memcpy(l.attrs() + at, cells.attrs.data(), count);
}

} // namespace

void TermScreen::OpenLine(const uint8_t *chars, const uint8_t *attrs, int len)
{
    ScrollbackTouched();
    const CellCopy cells(chars, attrs, std::clamp(len, 0, cols));
    ++cursorY;
    if (cursorY >= lineCount) {
        GrowByOneScreen();
        cursorY = std::min(cursorY, lastLine);
        PutCells(*line(cursorY), 0, cells, cells.size());
        ScrollViewDown();
        return;
    }
    if (cursorY < 0) cursorY = 0;
    if (insertMode) {
        if (!line(lastLine)->isBlankRun(0, cols)) GrowByOneScreen();
        // The blank last line is the one inserted at the cursor.
        RotateDown(cursorY, lastLine, 1);
        PutCells(*line(cursorY), 0, cells, cells.size());
    }
    if (cursorY != viewTop + rows) RepaintAll();
    else ScrollViewDown();
}

void TermScreen::SplitLine()
{
    if (!insertMode) {
        cursorX = 0;
        OpenLine(nullptr, nullptr, 0);
        return;
    }
    if (cursorX == 0) {
        --cursorY;
        cursorX = cols;
        OpenLine(nullptr, nullptr, 0);
        ++cursorY;
        // The cursor's line moved down past the end: the buffer grows under it.
        if (cursorY >= lineCount) GrowByOneScreen();
        cursorY = std::min(cursorY, lastLine);
        if (cursorY == viewTop + rows) ScrollViewDown();
        return;
    }
    TermLine *l = cursorLine();
    if (!l || l->isBlankRun(cursorX, cols - cursorX)) {
        OpenLine(nullptr, nullptr, 0);
        return;
    }
    // A full buffer has no line to take the right part: the line stays whole.
    if (cursorY >= lastLine && lineCount >= kMaxLines) return;
    const int from = std::min(cursorX, cols);
    const CellCopy tail(l->chars() + from, l->attrs() + from, cols - from);
    l->blankCells(from, cols);
    OpenLine(tail.chars.data(), tail.attrs.data(), tail.size());
}

void TermScreen::JoinLine(const uint8_t *chars, const uint8_t *attrs, int len)
{
    ScrollbackTouched();
    TermLine *dst = cursorLine();
    if (!dst) return;
    cursorX = std::clamp(cursorX, 0, cols);
    const CellCopy cells(chars, attrs, std::clamp(len, 0, cols));
    const int room = cols - cursorX;
    TermLine *src = line(cursorY + 1);
    if (cells.size() > room) {
        PutCells(*dst, cursorX, cells, room);
        if (src) {
            const int rest = src->cols() - room;
            std::memmove(src->chars(), src->chars() + room, rest);
            std::memmove(src->attrs(), src->attrs() + room, rest);
            src->blankCells(rest, src->cols());
        }
        return;
    }
    PutCells(*dst, cursorX, cells, cells.size());
    if (src) RotateUp(cursorY + 1, lastLine, 1);
    if (cursorY >= viewTop) RepaintAll();
    else ScrollViewUp();
}

} // namespace vetra
