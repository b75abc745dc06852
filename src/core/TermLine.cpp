// One line of the screen buffer: cells, change marks and the link flag.
#include <algorithm>
#include <cstring>

#include "core/ScreenText.h"
#include "core/TermScreen.h"

namespace vetra {

TermLine::TermLine(int cols) : cols_(cols), data_(2 * static_cast<size_t>(cols) + 1)
{
    clear();
}

void TermLine::clear()
{
    std::memset(chars(), ' ', cols_);
    data_[cols_] = 0;
    std::memset(attrs(), kDefaultAttr, cols_);
    clearMarks();
    hasLink = 0;
}

void TermLine::resize(int newCols)
{
    if (newCols == cols_) return;
    std::vector<uint8_t> next(2 * static_cast<size_t>(newCols) + 1);
    const int keep = std::min(cols_, newCols);
    std::memset(next.data(), ' ', newCols);
    std::memset(next.data() + newCols + 1, kDefaultAttr, newCols);
    std::memcpy(next.data(), chars(), keep);
    std::memcpy(next.data() + newCols + 1, attrs(), keep);
    next[newCols] = 0;
    data_.swap(next);
    cols_ = newCols;
    clearMarks();
}

bool TermLine::isBlankRun(int start, int n) const
{
    for (int c = start; c < start + n; ++c) {
        if (!isBlank(c)) return false;
    }
    return true;
}

int TermLine::textLength() const
{
    int c = cols_ - 1;
    while (c >= 0 && isBlank(c)) --c;
    return c + 1;
}

void TermLine::blankCells(int from, int to)
{
    from = std::clamp(from, 0, cols_);
    to = std::clamp(to, from, cols_);
    std::memset(chars() + from, ' ', to - from);
    std::memset(attrs() + from, kDefaultAttr, to - from);
}

void TermLine::copyCellsFrom(const TermLine &src, int from, int to)
{
    from = std::clamp(from, 0, std::min(cols_, src.cols_));
    to = std::clamp(to, from, std::min(cols_, src.cols_));
    std::memcpy(chars() + from, src.chars() + from, to - from);
    std::memcpy(attrs() + from, src.attrs() + from, to - from);
}

void TermLine::assignFrom(const TermLine &src)
{
    if (src.cols_ != cols_) {
        clear();
        copyCellsFrom(src, 0, cols_);
        return;
    }
    data_ = src.data_;
    dirty = src.dirty;
    dirtyMin = src.dirtyMin;
    dirtyMax = src.dirtyMax;
    hasLink = src.hasLink;
}

bool IsDoubleByteLead(const TermLine &line, int col)
{
    if (!line.inRange(col)) return false;
    const uint8_t *ch = line.chars();
    return IsPairLeadAt(ch, line.cols(), col);
}

} // namespace vetra
