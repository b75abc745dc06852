// Editing operations of the screen: scrolling, erasing, inserting and deleting cells and lines.
#include <algorithm>
#include <cstring>

#include "core/TermScreen.h"

namespace vetra {

void TermScreen::LineFeed()
{
    const int bottom = screenTop + scrollBottom;
    if (cursorY < bottom) {
        ++cursorY;
        return;
    }
    // A region starting at the screen's top scrolls the whole buffer, so the leaving row becomes
    // the newest scroll-back line.
    const int first = scrollTop == 0 ? 0 : screenTop + scrollTop;
    RotateUp(first, bottom, 1);
    MarkScrolledRange(first, bottom, 1);
}

void TermScreen::MarkScrolledRange(int first, int bottom, int scrolled)
{
    // A range from the oldest line marks the whole scroll-back too. Once it is all marked, only
    // the lines that just entered it need marking again.
    if (first == 0 && scrollbackMarks_ == ScrollbackMarks::AllRows) {
        MarkRows(screenTop - scrolled, bottom);
        return;
    }
    MarkRows(first, bottom);
    if (first == 0 && bottom >= screenTop - 1) scrollbackMarks_ = ScrollbackMarks::AllRows;
}

void TermScreen::LineFeeds(int n)
{
    const int bottom = screenTop + scrollBottom;
    if (n <= 0) return;
    if (cursorY < bottom) {
        const int moves = std::min(n, bottom - cursorY);
        cursorY += moves;
        n -= moves;
        if (n == 0) return;
    }
    // Once the cursor sits on the bottom every further feed scrolls the same range; more scrolls
    // than the range has lines leave it blank like exactly that many.
    const int first = scrollTop == 0 ? 0 : screenTop + scrollTop;
    const int scrolled = std::min(n, bottom - first + 1);
    RotateUp(first, bottom, scrolled);
    MarkScrolledRange(first, bottom, scrolled);
}

void TermScreen::EraseDisplay(int mode)
{
    // Every clear pushes the screen into the scroll-back first, so pages a host cleared can be
    // scrolled back to.
    if (lineCount > rows) {
        RotateWhole(rows);
        // Lines that were scroll-back already, with clear marks, stay clear: only the old
        // screen lines landing in the scroll-back need it.
        const bool known = scrollbackMarks_ == ScrollbackMarks::AllClear && !localMode;
        for (int i = known ? std::max(screenTop - rows, 0) : 0; i < lineCount - rows; ++i)
            At(i)->clearMarks();
    }
    scrollbackMarks_ = localMode ? ScrollbackMarks::Unknown : ScrollbackMarks::AllClear;
    for (int i = screenTop; i <= lastLine; ++i) {
        At(i)->clear();
        At(i)->markRow();
    }
    if (mode == 2) return;
    const bool cursorOnScreen = cursorY >= screenTop && cursorY <= lastLine;
    auto restore = [&](int i) {
        if (const TermLine *snap = line(i - rows)) At(i)->assignFrom(*snap);
        At(i)->markRow();
    };
    if (mode == 1) {
        if (!cursorOnScreen) return;
        if (const TermLine *snap = line(cursorY - rows)) {
            At(cursorY)->copyCellsFrom(*snap, cursorX, cols);
            At(cursorY)->markRow();
        }
        for (int i = cursorY + 1; i <= lastLine; ++i) restore(i);
        return;
    }
    const int above = cursorOnScreen ? cursorY : (cursorY > lastLine ? lastLine + 1 : screenTop);
    for (int i = screenTop; i < above; ++i) restore(i);
    if (!cursorOnScreen) return;
    if (const TermLine *snap = line(cursorY - rows)) {
        At(cursorY)->copyCellsFrom(*snap, 0, cursorX);
        At(cursorY)->markRow();
    }
}

void TermScreen::EraseLine(int mode)
{
    if (cursorY < screenTop) ScrollbackTouched();
    cursorX = std::clamp(cursorX, 0, cols);
    TermLine *l = cursorLine();
    if (!l) return;
    if (mode == 1) {
        l->blankCells(0, cursorX);
    } else if (mode == 2) {
        l->blankCells(0, cols);
        l->setTerminator();
    } else {
        l->blankCells(cursorX, cols);
    }
    l->markSpan(0, cols);
}

void TermScreen::InsertChars(int n)
{
    if (cursorY < screenTop) ScrollbackTouched();
    TermLine *l = cursorLine();
    if (!l) return;
    cursorX = std::clamp(cursorX, 0, cols);
    n = std::min(std::max(n, 1), cols - cursorX);
    const int moved = cols - cursorX - n;
    std::memmove(l->chars() + cursorX + n, l->chars() + cursorX, moved);
    std::memmove(l->attrs() + cursorX + n, l->attrs() + cursorX, moved);
    l->blankCells(cursorX, cursorX + n);
    l->markSpan(0, cols);
}

void TermScreen::DeleteChars(int n)
{
    if (cursorY < screenTop) ScrollbackTouched();
    TermLine *l = cursorLine();
    if (!l) return;
    cursorX = std::clamp(cursorX, 0, cols);
    l->markCell(cursorX);
    n = std::min(std::max(n, 1), cols - cursorX);
    const int moved = cols - cursorX - n;
    std::memmove(l->chars() + cursorX, l->chars() + cursorX + n, moved);
    std::memmove(l->attrs() + cursorX, l->attrs() + cursorX + n, moved);
    l->blankCells(cols - n, cols);
    l->setTerminator();
    l->markCell(cols);
}

void TermScreen::InsertLines(int n)
{
    if (cursorY < screenTop) ScrollbackTouched();
    n = std::min(std::max(n, 1), rows);
    const int bottom = screenTop + scrollBottom;
    if (cursorY > bottom) return;
    RotateDown(cursorY, bottom, n);
    MarkRows(cursorY, bottom);
}

void TermScreen::DeleteLines(int n)
{
    if (cursorY < screenTop) ScrollbackTouched();
    n = std::min(std::max(n, 1), lastLine - cursorY + 1);
    RotateUp(cursorY, lastLine, n);
    MarkRows(cursorY, lastLine);
}

void TermScreen::IndexUp()
{
    RotateUp(screenTop + scrollTop, screenTop + scrollBottom, 1);
    RepaintAll();
}

void TermScreen::IndexDown()
{
    RotateDown(screenTop + scrollTop, screenTop + scrollBottom, 1);
    MarkRows(screenTop + scrollTop, screenTop + scrollBottom);
}

void TermScreen::Backspace(int n)
{
    if (cursorX > 0) {
        cursorX = std::max(cursorX - std::clamp(n, 0, cols), 0);
        if (localMode || localEcho) DeleteChars(n);
    } else if (localMode && cursorY > 0) {
        --cursorY;
        EndOfText();
        if (const TermLine *joined = line(cursorY + 1))
            JoinLine(joined->chars(), joined->attrs(), joined->textLength());
    }
    PlaceCaret();
}

} // namespace vetra
