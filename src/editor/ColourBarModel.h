#pragma once
// The ANSI colour bar's values (shared by every tab for the program's run): the colour of new
// text, recolouring a selection, and the colour codes its send buttons give a host.
#include <string>

#include "conn/TelnetConn.h"
#include "core/CharAttr.h"

namespace vetra {

enum class BarPart { Foreground, Background, Blink };

struct ColourBarModel {
    int barFg = 7;  // 0-15
    int barBg = 0;  // 0-7
    bool barBlink = false;

    CharAttr attr() const { return CharAttr((barBg & 7) << 4 | (barFg & 15) | (barBlink ? kBlink : 0)); }

    // Applying a choice to an editor: the attribute for new text, and the selected cells' part
    // (foreground bits 0-3, background bits 4-6 or blink bit 7) changed, the rest kept. The
    // selected rows are marked across their full width. Nothing for a tab that is not an editor.
    void Apply(TelnetConn &conn, BarPart part) const;

    // What the send buttons write after the site's ESC replacement: "[" and the parameters.
    std::string SendBoth() const;           // 331 "送出": both colours always named
    std::string SendForegroundOnly() const; // 32893
    std::string SendBackgroundOnly() const; // 32894
    static std::string SendReset() { return "[m"; } // 32895
};

} // namespace vetra
