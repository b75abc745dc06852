#pragma once
// What the mouse does on a recognised board screen: the keys a click, the back button or a
// turn of the wheel sends. Empty keys: the mouse keeps its plain meaning (select, scroll back).
#include <string>

#include "board/BoardScreen.h"

namespace vetra::board {

// A click (no drag) on cell (row, col) of the live screen of `rows` rows: an item opens; in
// the reader the upper half pages back and the lower half forward; the first two columns leave.
std::string ClickKeys(const BoardScreen &screen, int row, int col, int rows);

// The mouse's back button: leave the menu, list or reader (nothing in the editor or elsewhere).
std::string BackKeys(const BoardScreen &screen);

// Whether the wheel turns the board's pages on this screen rather than scrolling back.
bool WheelTurnsBoard(const BoardScreen &screen);

// notches > 0 is a turn away from the user (towards the top). byPage: a notch is a page (in
// menus, whose pages are their ends, a notch still moves one item); else a line in the reader
// (three per notch) and an item in lists and menus.
std::string WheelKeys(const BoardScreen &screen, int notches, bool byPage);

} // namespace vetra::board
