#pragma once
// Coloured text of screen cells: the screen's bytes with SGR sequences between them. It is what
// "copy with colours" puts on the clipboard and what an ".ans" file holds.
#include <string>
#include <vector>

#include "core/CharAttr.h"

namespace vetra {

class TermScreen;

// The SGR sequence (ESC '[' … 'm') that turns attribute oldAttr into newAttr. Empty when the two
// are equal and not the default, since a bare ESC "[m" would reset instead of keeping them.
std::string AttrTransition(CharAttr oldAttr, CharAttr newAttr);

// A point of a selection: column is a boundary between cells (0 … cols), line a buffer index.
struct CellPoint {
    int col = 0;
    int line = 0;
    bool operator==(const CellPoint &) const = default;
};

// The selected columns [begin, end) of one buffer line.
struct LineSpan {
    int line = 0;
    int begin = 0;
    int end = 0;
};

// The normalised selection as one span per line, first line first. Stream: the ends are ordered
// as whole points; block: lines and columns are ordered independently. Empty when start == end.
// Columns are clamped to 0 … cols.
std::vector<LineSpan> SelectionSpans(CellPoint start, CellPoint end, bool block, int cols);

// Coloured text of the given spans (one line of output per span, joined by CR LF). Starts with
// ESC "[m"; every line ends in the default attribute; trailing spaces on a black background are
// left out. Spans naming lines outside the buffer contribute empty lines.
std::string AnsiTextOfSpans(const TermScreen &screen, const std::vector<LineSpan> &spans);

// The same for a selection (empty selection: empty text).
std::string SelectionAnsiText(const TermScreen &screen, CellPoint start, CellPoint end, bool block);

// Whole lines first … last (clamped to the buffer): the ANSI file format of a range of lines.
std::string AnsiTextOfLines(const TermScreen &screen, int first, int last);

// First and last buffer lines that are not blank; {-1, -1} when the whole buffer is blank.
struct LineRange {
    int first = -1;
    int last = -1;
};
LineRange NonBlankLines(const TermScreen &screen);

} // namespace vetra
