#pragma once
// Screens for the recogniser written as UTF-8 lines: every character beyond ASCII takes two
// cells, as in the double-byte code pages the boards use.
#include <string>
#include <vector>

#include "board/BoardScreen.h"
#include "core/CodePage.h"

inline vetra::board::ScreenRows TextScreen(const std::vector<std::string> &lines, int cursorRow = -1,
                                           int cursorCol = 0, int rows = 24, int cols = 80)
{
    vetra::board::ScreenRows s;
    s.cols = cols;
    for (int r = 0; r < rows; ++r) {
        std::u32string row;
        if (r < int(lines.size()))
            for (char32_t c : vetra::Utf8ToUnicode(lines[size_t(r)])) {
                row += c;
                if (c >= 0x80) row += vetra::board::kWideTail;
            }
        row.resize(size_t(cols), U' ');
        s.rows.push_back(row);
    }
    s.cursorRow = cursorRow;
    s.cursorCol = cursorCol;
    return s;
}

// A 24-row screen with the given rows set and the rest blank.
inline std::vector<std::string> Rows(std::initializer_list<std::pair<int, std::string>> set)
{
    std::vector<std::string> lines(24);
    for (const auto &[row, text] : set) lines[size_t(row)] = text;
    return lines;
}
