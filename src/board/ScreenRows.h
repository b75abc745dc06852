#pragma once
// A connection's screen as the recogniser reads it: the shown rows decoded cell by cell.
#include "board/BoardScreen.h"
#include "core/SiteCodePage.h"

namespace vetra {
class TermScreen;
}

namespace vetra::board {

// The rows from screenTop decoded in the tab's screen form (core/ScreenText.h's row decoder),
// with the cursor relative to them.
ScreenRows DecodeScreenRows(const TermScreen &screen, ScreenForm form = ScreenForm::Gb);

} // namespace vetra::board
