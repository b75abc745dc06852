#pragma once
// Find text in a connection's buffer: the next match down or up from the current one, as cells
// of one line. Double-byte characters are matched whole or not at all.
#include <optional>
#include <string>

#include "core/AnsiText.h"

namespace vetra {

class TermScreen;

struct FindQuery {
    std::string text; // program code page bytes
    bool matchCase = false;
    bool down = true;
    bool wholeBuffer = false; // search the scroll-back above the live screen too
};

// A match: [start.col, end.col) of line start.line (end.line == start.line).
struct FindMatch {
    CellPoint start;
    CellPoint end;
};

// The next match after the current selection, or none. `continuing`: the selection is the
// previous match of the same text, so the search goes on from it; otherwise it starts afresh at
// the top (down) or the bottom (up) of the searched range.
std::optional<FindMatch> FindInBuffer(const TermScreen &screen, CellPoint selStart, CellPoint selEnd,
                                      const FindQuery &query, bool continuing);

// The view's top line that shows line n: unchanged while n is in view, else the page (a multiple
// of rows) that holds it, never past the end of the buffer.
int ViewTopShowing(const TermScreen &screen, int n);

} // namespace vetra
