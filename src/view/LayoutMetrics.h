#pragma once
// The view's geometry: how the client size and the terminal size become a font size, a cell size
// and a centred grid; where the underline caret sits; how scroll requests move the view.
namespace vetra {

class TermScreen;

struct ViewGeometry {
    int cellWidth = 8;
    int cellHeight = 16;
    int originX = 0; // may be negative: the grid is clipped equally on both sides
    int originY = 0;
};

// The font a window of W x H asks for when the font follows the window: the height of a row and
// half the width of a full-width character, both even-sized cells.
struct FollowedFontSize {
    int height = 0;
    int width = 0;
};
FollowedFontSize FontSizeForWindow(int clientWidth, int clientHeight, int cols, int rows);

// Centres a grid of cols x rows cells of the geometry's cell size in the client area.
void CentreGrid(ViewGeometry &g, int clientWidth, int clientHeight, int cols, int rows);

struct CaretPlace {
    int x = 0;
    int y = 0;
    bool shown = false;
};
// A terminal's caret stays on the live screen's cursor row even while scrolled back; an editor's
// follows the view. Null screen: under cell (0, 0), hidden.
CaretPlace PlaceCaret(const TermScreen *screen, const ViewGeometry &g, int rows);

enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbTrack, ThumbPosition, Top, Bottom };

// The new view position for a request from position p with maximum m; p itself when nothing moves.
int ScrollTarget(ScrollRequest code, int p, int m, int rows, int trackPos = 0);
// The wheel: one line per notch of 120; p itself when it turns past either end.
int WheelTarget(int delta, int p, int m);

// The scroll bar's maximum for a screen: lineCount - rows, never negative.
int ScrollMaximum(const TermScreen &screen);

} // namespace vetra
