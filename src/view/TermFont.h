#pragma once
// The terminal font: the settings' font record as a Qt font, with "宋体" resolving to the
// installed CJK monospace, and the cell size measured from the full-width space.
#include <QFont>

#include "formats/AppConfig.h"

namespace vetra {

// Maps the Windows face names the settings carry onto the installed CJK monospace; once per run.
void InstallFontSubstitutions();

// A record's height > 0 is the cell height, < 0 the character height; width 0 leaves the width
// to the font, otherwise it is half a full-width character.
QFont FontFromRecord(const FontRecord &record);

struct CellSize {
    int width = 0;
    int height = 0;
};
// Half the advance of the full-width space (A1 A1), and its height.
CellSize MeasureCell(const QFont &font);

} // namespace vetra
