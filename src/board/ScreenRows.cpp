/*
 * Copies the shown part of a terminal buffer into rows of code points by decoding each line into
 * one scratch array and placing the characters by column.
 */
#include "board/ScreenRows.h"

#include <algorithm>
#include <vector>

#include "core/ScreenText.h"
#include "core/TermScreen.h"

namespace vetra::board {

ScreenRows DecodeScreenRows(const TermScreen &screen, ScreenForm form)
{
    ScreenRows out;
    out.cols = screen.cols;
    out.rows.reserve(size_t(screen.rows));
    std::vector<CellChar> chars(size_t(std::max(screen.cols, 1)));
    for (int r = 0; r < screen.rows; ++r) {
        // Starts blank, so a line the buffer lacks, or one shorter than the screen, still gives a
        // full-width row.
        std::u32string row(size_t(screen.cols), U' ');
        if (const TermLine *line = screen.line(screen.screenTop + r)) {
            const int n = DecodeCells(form, line->chars(), std::min(line->cols(), screen.cols), chars.data());
            for (int i = 0; i < n; ++i) {
                const CellChar &c = chars[size_t(i)];
                // 0 means kWideTail in a row, so an empty character is stored as a blank.
                row[size_t(c.col)] = c.ch == 0 ? U' ' : c.ch;
                if (c.width == 2 && c.col + 1 < screen.cols) row[size_t(c.col) + 1] = kWideTail;
            }
        }
        out.rows.push_back(std::move(row));
    }
    out.cursorRow = screen.cursorY - screen.screenTop;
    out.cursorCol = screen.cursorX;
    return out;
}

} // namespace vetra::board
