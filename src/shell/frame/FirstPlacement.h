#pragma once
// Where the main window goes when no placement has been stored yet: big enough for the
// terminal at a readable cell size with the frame's bars around it, centred on the screen.
#include "formats/AppConfig.h"

namespace vetra {

struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Pixels of the frame around the work area (menu, bars, tab strip, status bar, scroll bar).
struct FrameChrome {
    int width = 0;
    int height = 0;
};

// A full-width character this many pixels square reads comfortably.
constexpr int kReadableCell = 20;

// The normal rectangle for cols x rows at kReadableCell, shrunk to fit the available area
// (the cell, not the margins, gives way), centred; the show state is kept.
WindowPlacement FirstStartPlacement(const ScreenArea &available, FrameChrome chrome, int cols, int rows,
                                    int showCmd);

} // namespace vetra
