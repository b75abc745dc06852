#pragma once
// A connection's selection in its normal form, and the plain text of it.
#include <string>

#include "conn/TelnetConn.h"

namespace vetra {

class TermScreen;

struct NormalSelection {
    bool empty = true;
    bool block = false;
    int r0 = 0, c0 = 0; // first line and its start column (block: the left column)
    int r1 = 0, c1 = 0; // last line and its end column (block: the right column)
};

// Stream: the ends are exchanged as whole points when the moving end lies before the anchor;
// block: lines and columns are ordered on their own.
NormalSelection NormaliseSelection(SelPoint start, SelPoint end, bool block);

struct ColumnRange {
    int begin = 0;
    int end = 0; // exclusive; begin == end: nothing selected
};
// The selected columns of a buffer line, clamped to 0 … cols (ends may lie outside after a resize).
ColumnRange SelectedColumns(const NormalSelection &sel, int line, int cols);

// Copy's text: the selected bytes of each line as stored, trailing spaces removed, lines joined by
// CR LF. Lines outside the buffer give empty pieces.
std::string SelectionText(const TermScreen &screen, SelPoint start, SelPoint end, bool block);
std::string SelectionText(const TelnetConn &conn);
// Copy with colours: the screen's bytes with SGR sequences between them.
std::string SelectionAnsiText(const TelnetConn &conn);

inline bool SelectionEmpty(const TelnetConn &conn) { return conn.selStart == conn.selEnd; }

// Whether text holds an SGR sequence: ESC '[', digits and ';' only, then 'm'.
bool ContainsSgr(const std::string &text);
// Paste with colours: each ESC followed by '[' becomes the site's ESC replacement; an empty
// replacement leaves the text as it is.
std::string ReplaceSgrEscapes(const std::string &text, const std::string &replacement);

} // namespace vetra
