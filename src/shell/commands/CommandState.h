#pragma once
// When a command's menu item or button is enabled and checked. The rules read a snapshot of the
// window's state so they can be checked without one.
#include <cstdint>

namespace vetra {

struct CommandContext {
    uint8_t tabState = 0;        // current tab's state, 0 without a tab
    bool selection = false;      // BBS: the selection is not empty
    bool keptSelection = false;  // BBS: the last selection is kept after the automatic copy
    bool webCanCopy = false;
    bool webCanPaste = false;
    bool insertMode = false;     // editor
    bool blink = false;          // colour bar
    bool ansiBarFilled = false;  // the colour bar has its buttons (the editor's part is there)
    bool scriptsRunning = false; // on the current tab
    // Flags read by the check marks.
    bool toolbar = false, statusBar = false, tabStrip = false, addressBar = false;
    bool closeBar = false, ansiBar = false, webBar = false; // of the current mode
    bool tabsAtBottom = false;
    bool blockPopups = false;
    bool newPageFromAddressBar = false;
    bool reopenLastConnections = false;
    bool smoothDrawing = false;
    bool scrollBar = false;      // the terminal's scroll bar is shown
    bool switchToMessageTab = false;
    bool dbcsArrows = false, dbcsMouse = false, dbcsBackspace = false, dbcsDelete = false;
};

struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool checkable = false;
};

// The rules alone; whether the command has a handler at all is the dispatcher's business.
CommandState StateOf(uint16_t command, const CommandContext &context);

} // namespace vetra
