#pragma once
// What kind of board screen is shown, read from the screen's text and cursor alone: the layouts
// and footers of the two board families (Maple: the Big5 boards of Taiwan; Firebird: the GB
// boards), never a site's name. Whatever does not fit a known layout is `Other`, so the mouse
// never sends keys to a screen it misread.
#include <string>
#include <string_view>
#include <vector>

namespace vetra::board {

// The second cell of a double-width character in a decoded row.
inline constexpr char32_t kWideTail = 0;

// The screen's rows decoded to characters, one code point per cell (so a column is an index),
// and the cursor, both from row 0 of the screen.
struct ScreenRows {
    int cols = 80;
    std::vector<std::u32string> rows;
    int cursorRow = -1;
    int cursorCol = -1;
};

enum class ScreenKind { Other, Menu, BoardList, ArticleList, Reader, Editor };

// The name the headless tool prints ("menu", "boardList", ...).
const char *KindName(ScreenKind kind);

// One thing a click can open: where it is drawn and the keys that open it.
struct BoardItem {
    int row = 0;
    int col = 0;    // first cell of the item
    int endCol = 0; // one past its last non-blank cell
    std::string label; // UTF-8, blanks collapsed
    std::string keys;  // the bytes a click sends
};

// Where the reader is in an article; -1 where the footer does not say.
struct ReaderPosition {
    int percent = -1;
    int lineFrom = -1;
    int lineTo = -1;
    int page = -1; // "P.3", "第 3/30 頁"
    bool atEnd() const { return percent >= 100; }
};

struct BoardScreen {
    ScreenKind kind = ScreenKind::Other;
    int cursorRow = -1; // the selected item's row in menus and lists
    int firstRow = -1;  // the rows a list or menu occupies
    int lastRow = -1;
    std::vector<BoardItem> items;
    bool hasReader = false;
    ReaderPosition reader;
    int footerRow = -1; // the row of the footer a reader or editor was known by

    // The item drawn at this cell, or nullptr.
    const BoardItem *ItemAt(int row, int col) const;
};

BoardScreen RecognizeBoardScreen(const ScreenRows &screen);

// The keys the boards take for a move and for opening.
inline constexpr std::string_view kKeyUp = "\x1b[A";
inline constexpr std::string_view kKeyDown = "\x1b[B";
inline constexpr std::string_view kKeyRight = "\x1b[C";
inline constexpr std::string_view kKeyLeft = "\x1b[D";
inline constexpr std::string_view kKeyPageUp = "\x1b[5~";
inline constexpr std::string_view kKeyPageDown = "\x1b[6~";
inline constexpr std::string_view kKeyHome = "\x1b[1~";
inline constexpr std::string_view kKeyEnd = "\x1b[4~";
inline constexpr std::string_view kKeyEnter = "\r";

} // namespace vetra::board
