#pragma once
// Box-drawing and block characters drawn as shapes that fill their cells exactly, so that lines
// and blocks of neighbouring cells join without the gaps a font's own glyphs leave (their ink
// rarely reaches the cell's edges, and a face may lack them altogether).
#include <QColor>
#include <QRect>

class QPainter;

namespace vetra {

// U+2500-U+257F and U+2580-U+259F.
inline bool IsBoxGlyph(char32_t ch) { return ch >= 0x2500 && ch <= 0x259F; }

// Draws `ch` into `box` (the character's cells: two for a double-byte character) in `colour`;
// false, drawing nothing, for a character this does not draw.
bool DrawBoxGlyph(QPainter &painter, char32_t ch, const QRect &box, const QColor &colour);

} // namespace vetra
