// The screen buffer: its life, the cursor and the line rotations every scroll is made of.
#include <algorithm>

#include "core/TermScreen.h"

namespace vetra {

void TermScreen::PlaceCaret()
{
    if (observer) observer->PlaceCaret();
}

void TermScreen::RepaintAll()
{
    if (observer) observer->RepaintAll();
}

void TermScreen::ScrollViewDown()
{
    if (observer) observer->ScrollView(ScrollCode::LineDown);
    else ++viewTop;
}

void TermScreen::ScrollViewUp()
{
    if (observer) observer->ScrollView(ScrollCode::LineUp);
    else --viewTop;
}

void TermScreen::InitBuffer(int count, int newCols, int newRows)
{
    cols = std::clamp(newCols, 1, kMaxCols);
    rows = std::max(newRows, 1);
    lineCount = std::clamp(count, rows, std::max(kMaxLines, rows));
    lastLine = lineCount - 1;
    cursorX = 0;
    screenTop = localMode ? 0 : lineCount - rows;
    scrollTop = 0;
    scrollBottom = rows - 1;
    cursorY = viewTop = screenTop;
    // A restore before any save goes to the screen's home.
    savedX = 0;
    savedY = screenTop;
    lines_.clear();
    owned_.clear();
    base_ = 0;
    ScrollbackTouched();
    owned_.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i) owned_.push_back(std::make_unique<TermLine>(cols));
    for (auto &l : owned_) lines_.push_back(l.get());
}

void TermScreen::Resize(int newCount, int newCols, int newRows)
{
    newRows = std::max(newRows, 1);
    newCols = std::clamp(newCols, 1, kMaxCols);
    // A buffer smaller than its screen would put screenTop below 0.
    newCount = std::clamp(newCount, newRows, std::max(kMaxLines, newRows));
    const int oldScreenTop = screenTop;
    rows = newRows;
    scrollBottom = newRows - 1;
    if (scrollTop > scrollBottom) scrollTop = 0; // the kept top would invert the region
    ScrollbackTouched();
    if (newCols == cols && newCount >= lineCount && lineCount == static_cast<int>(lines_.size())) {
        // Only lines added at the end (the editor's buffer growing a screen at a time): they go
        // into the ring just before its start, and no line is moved or cut again, so a long
        // picture grows in time proportional to what is added.
        const int add = newCount - lineCount;
        std::vector<TermLine *> fresh;
        fresh.reserve(add);
        for (int i = 0; i < add; ++i) {
            owned_.push_back(std::make_unique<TermLine>(newCols));
            fresh.push_back(owned_.back().get());
        }
        lines_.insert(lines_.begin() + base_, fresh.begin(), fresh.end());
        base_ += add;
        if (base_ >= newCount) base_ -= newCount;
    } else {
        AdoptOrder();
        if (newCount < static_cast<int>(owned_.size())) owned_.resize(newCount);
        for (auto &l : owned_) l->resize(newCols);
        while (static_cast<int>(owned_.size()) < newCount)
            owned_.push_back(std::make_unique<TermLine>(newCols));
        lines_.clear();
        for (auto &l : owned_) lines_.push_back(l.get());
    }
    cols = newCols;
    lineCount = newCount;
    screenTop = newCount - newRows;
    lastLine = newCount - 1;
    if (screenTop < viewTop) viewTop = screenTop;
    if (localMode) screenTop = 0;
    savedY += screenTop - oldScreenTop; // a saved place is a place on the screen: it moves with it
    if (cursorY >= newCount) {
        viewTop = screenTop;
        cursorY = newCount - 1;
    }
    cursorX = std::min(cursorX, cols); // a narrower line has no column there
    if (observer) {
        observer->UpdateScrollBar();
        observer->RepaintAll();
    }
}

namespace {
// A step count no screen needs more of; keeps cursor arithmetic from overflowing.
int Steps(int n) { return std::clamp(n, 0, TermScreen::kMaxLines + 1); }
} // namespace

void TermScreen::CursorUp(int n)
{
    cursorY = std::max(cursorY - Steps(n), screenTop);
    if (localMode && cursorY < viewTop && observer) observer->ScrollView(ScrollCode::LineUp);
    PlaceCaret();
}

void TermScreen::CursorDown(int n)
{
    cursorY = std::min(cursorY + Steps(n), lastLine);
    if (localMode && cursorY >= viewTop + rows && observer)
        observer->ScrollView(ScrollCode::LineDown);
    PlaceCaret();
}

void TermScreen::CursorRight(int n)
{
    cursorX = std::min(cursorX + Steps(n), cols);
    PlaceCaret();
}

void TermScreen::CursorLeft(int n)
{
    if (localMode && cursorX == 0 && cursorY > 0) {
        CursorUp(1);
        EndOfText();
        return;
    }
    cursorX = std::max(cursorX - Steps(n), 0);
    PlaceCaret();
}

void TermScreen::SetCursor(int row, int col)
{
    row = std::min(std::max(row, 1), rows);
    col = std::min(std::max(col, 1), cols);
    cursorY = std::min(screenTop + row - 1, lastLine);
    cursorX = col - 1;
    PlaceCaret();
}

void TermScreen::SetScrollRegion(int top, int bottom)
{
    const int t = std::max(top, 1) - 1;
    const int b = (bottom <= 0 ? rows : std::min(bottom, rows)) - 1;
    // An inverted request is ignored and the old region kept, so a scroll never runs over a
    // range whose end lies above its start.
    if (t > b) return;
    scrollTop = t;
    scrollBottom = b;
}

void TermScreen::EndOfText()
{
    if (const TermLine *l = cursorLine()) cursorX = l->textLength();
    PlaceCaret();
}

void TermScreen::SaveCursor(bool withAttr)
{
    savedX = cursorX;
    savedY = cursorY;
    if (withAttr) savedAttr = curAttr;
}

void TermScreen::RestoreCursor(bool withAttr)
{
    // Never into the scroll-back: text written there would be dropped until the host moves the
    // cursor.
    cursorX = std::clamp(savedX, 0, cols);
    cursorY = std::clamp(savedY, screenTop, lastLine);
    if (withAttr) curAttr = savedAttr;
    PlaceCaret();
}

bool TermScreen::IsBlankRun(int index, int start, int n) const
{
    const TermLine *l = line(index);
    return l == nullptr || l->isBlankRun(start, n);
}

void TermScreen::MarkCell(int index, int col)
{
    if (TermLine *l = line(index)) l->markCell(col);
}

void TermScreen::MarkRow(int index)
{
    if (TermLine *l = line(index)) l->markRow();
}

void TermScreen::MarkRows(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, lastLine);
    // Every line has the same width; LineFeed marks much of the buffer, so keep this loop tight.
    const auto maxCol = static_cast<uint8_t>(std::max(cols - 1, 0));
    for (int i = first; i <= last; ++i) {
        TermLine *l = At(i);
        l->dirty = 1;
        l->dirtyMin = 0;
        l->dirtyMax = maxCol;
    }
}

void TermScreen::RotateWhole(int n)
{
    const int count = static_cast<int>(lines_.size());
    if (count == 0) return;
    base_ = (base_ + n % count + count) % count;
}

void TermScreen::RotateUp(int first, int last, int n)
{
    first = std::max(first, 0);
    last = std::min(last, lastLine);
    if (first > last || n <= 0) return;
    n = std::min(n, last - first + 1);
    if (first == 0 && lastLine - last <= last) {
        // The range starts at the oldest line: turn the ring, then put back the few lines below
        // the range (a scroll region above a status line).
        RotateWhole(n);
        if (last < lastLine) RotateDown(last - n + 1, lastLine, n);
    } else {
        RotateRange(first, last, n);
    }
    for (int i = last - n + 1; i <= last; ++i) At(i)->clear();
}

void TermScreen::RotateDown(int first, int last, int n)
{
    first = std::max(first, 0);
    last = std::min(last, lastLine);
    if (first > last || n <= 0) return;
    n = std::min(n, last - first + 1);
    if (first == 0 && last == lastLine) {
        RotateWhole(-n);
    } else {
        RotateRange(first, last, last - first + 1 - n);
    }
    for (int i = first; i < first + n; ++i) At(i)->clear();
}

void TermScreen::RotateRange(int first, int last, int n)
{
    const int start = Slot(first, lineCount);
    if (start + (last - first) < lineCount) {
        // In one piece in the ring (the usual case): the pointers move in place.
        std::rotate(lines_.begin() + start, lines_.begin() + start + n, lines_.begin() + start + (last - first) + 1);
        return;
    }
    scratch_.clear();
    for (int i = first; i <= last; ++i) scratch_.push_back(At(i));
    std::rotate(scratch_.begin(), scratch_.begin() + n, scratch_.end());
    for (int i = first; i <= last; ++i) lines_[Slot(i, lineCount)] = scratch_[i - first];
}

void TermScreen::AdoptOrder()
{
    std::vector<TermLine *> order;
    order.reserve(lines_.size());
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) order.push_back(At(i));
    for (auto &l : owned_) (void)l.release(); // each block is taken over again just below
    owned_.clear();
    for (TermLine *l : order) owned_.emplace_back(l);
    lines_ = std::move(order);
    base_ = 0;
}

void TermScreen::GrowByOneScreen()
{
    Resize(lineCount + rows, cols, rows);
}

} // namespace vetra
