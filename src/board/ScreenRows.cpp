#include "board/ScreenRows.h"

#include <algorithm>

#include "core/CodePage.h"
#include "core/TermScreen.h"

namespace vetra::board {

char32_t DecodeGbCell(uint8_t lead, int trail)
{
    return trail < 0 ? DecodeGbkByte(lead) : DecodeGbkPair(lead, uint8_t(trail));
}

ScreenRows DecodeScreenRows(const TermScreen &screen, const CellDecoder &decode)
{
    ScreenRows out;
    out.cols = screen.cols;
    out.rows.reserve(size_t(screen.rows));
    for (int r = 0; r < screen.rows; ++r) {
        std::u32string row(size_t(screen.cols), U' ');
        if (const TermLine *line = screen.line(screen.screenTop + r)) {
            const uint8_t *c = line->chars();
            const int n = std::min(line->cols(), screen.cols);
            for (int col = 0; col < n;) {
                const uint8_t b = c[col];
                const bool lead = b == 0x00 || b >= 0x7F;
                if (lead && col + 1 < n) {
                    row[size_t(col)] = decode(b, c[col + 1]);
                    row[size_t(col) + 1] = kWideTail;
                    col += 2;
                } else {
                    row[size_t(col)] = lead ? kReplacementChar : decode(b, -1);
                    col += 1;
                }
            }
        }
        out.rows.push_back(std::move(row));
    }
    out.cursorRow = screen.cursorY - screen.screenTop;
    out.cursorCol = screen.cursorX;
    return out;
}

} // namespace vetra::board
