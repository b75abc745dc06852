#pragma once
// The buffer of lines one connection's terminal writes into: scroll-back above, the screen at the
// bottom. Holds host bytes unconverted; knows nothing of fonts or pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CharAttr.h"

namespace vetra {

// One line: cols character bytes (zero-terminated), one attribute per cell, change marks. One heap
// block per line: chars, terminator, then attrs.
class TermLine {
public:
    explicit TermLine(int cols);

    int cols() const { return cols_; }
    uint8_t *chars() { return data_.data(); }
    const uint8_t *chars() const { return data_.data(); }
    uint8_t *attrs() { return data_.data() + cols_ + 1; }
    const uint8_t *attrs() const { return data_.data() + cols_ + 1; }

    // Checked cell access: outside 0 … cols-1 reads a blank and writes nothing.
    uint8_t charAt(int col) const { return inRange(col) ? chars()[col] : ' '; }
    CharAttr attrAt(int col) const { return inRange(col) ? attrs()[col] : kDefaultAttr; }
    void setCell(int col, uint8_t ch, CharAttr attr)
    {
        if (inRange(col)) { chars()[col] = ch; attrs()[col] = attr; }
    }
    bool inRange(int col) const { return col >= 0 && col < cols_; }

    void clear();                          // ClearLine: blanks, marks and trailer 0
    void resize(int newCols);              // keeps cells from column 0, pads with blanks, keeps hasLink
    void setTerminator() { data_[cols_] = 0; }
    void clearMarks() { dirty = 0; dirtyMin = dirtyMax = 0; }
    // MarkCell (col clamped into 0 … cols).
    void markCell(int col) { markSpan(col, col); }
    // MarkCell (from) and MarkCell (to), from <= to; inline, the interpreter marks every run.
    void markSpan(int from, int to)
    {
        const auto lo = static_cast<uint8_t>(from < 0 ? 0 : (from > cols_ ? cols_ : from));
        const auto hi = static_cast<uint8_t>(to < 0 ? 0 : (to > cols_ ? cols_ : to));
        if (!dirty) {
            dirty = 1;
            dirtyMin = lo;
            dirtyMax = hi;
            return;
        }
        if (lo < dirtyMin) dirtyMin = lo;
        if (hi > dirtyMax) dirtyMax = hi;
    }
    void markRow()                         // MarkRow
    {
        dirty = 1;
        dirtyMin = 0;
        dirtyMax = static_cast<uint8_t>(cols_ > 0 ? cols_ - 1 : 0);
    }
    bool isBlank(int col) const { return charAt(col) == ' ' && attrAt(col) == kDefaultAttr; }
    bool isBlankRun(int start, int n) const;
    int textLength() const;                // index of the last non-blank cell + 1
    void blankCells(int from, int to);     // cells from … to-1, clamped to the line
    void copyCellsFrom(const TermLine &src, int from, int to); // same columns, clamped
    void assignFrom(const TermLine &src);  // the whole block of a line of the same width

    uint8_t dirty = 0;
    uint8_t dirtyMin = 0;
    uint8_t dirtyMax = 0;
    uint8_t hasLink = 0;

private:
    int cols_;
    std::vector<uint8_t> data_; // cols chars, the terminator, cols attrs
};

enum class ScrollCode { LineUp, LineDown };

// What the screen tells the view. Only the shown connection's screen has an observer.
class ScreenObserver {
public:
    virtual ~ScreenObserver() = default;
    virtual void PlaceCaret() = 0;
    virtual void RepaintAll() = 0;
    virtual void ScrollView(ScrollCode code) = 0;
    virtual void UpdateScrollBar() = 0;
    // The interpreter's refresh: repaint the dirty spans of the screen lines and clear their marks.
    virtual void RepaintChangedRows() = 0;
    virtual void HideCaret() {}
    virtual void ShowCaret() {}
};

class TermScreen {
public:
    TermScreen() { InitBuffer(72, 80, 24); }
    TermScreen(const TermScreen &) = delete;
    TermScreen &operator=(const TermScreen &) = delete;

    // Settings the screen reads; owned by the connection.
    bool localMode = false;
    bool localEcho = false;

    // Geometry and state (names as the rest of the program uses them).
    int lineCount = 72;
    int lastLine = 71;
    int cols = 80;
    int rows = 24;
    int screenTop = 48;
    int cursorX = 0;
    int cursorY = 48;
    int scrollTop = 0;
    int scrollBottom = 23;
    int viewTop = 48;
    CharAttr curAttr = kDefaultAttr;
    bool inverseOn = false;
    int savedX = 0, savedY = 48; // the screen's home until a save; follows the screen
    CharAttr savedAttr = kDefaultAttr;
    bool insertMode = true;

    ScreenObserver *observer = nullptr; // set while this screen is shown

    // Checked accessors: nullptr outside 0 … lastLine.
    TermLine *line(int index)
    {
        const int count = static_cast<int>(lines_.size());
        return index >= 0 && index < count ? lines_[Slot(index, count)] : nullptr;
    }
    const TermLine *line(int index) const { return const_cast<TermScreen *>(this)->line(index); }

    // Buffer life.
    void InitBuffer(int lineCount, int cols, int rows);
    // Keeps every position inside the new buffer: the cursor column is cut to the new width, a
    // region top beyond the new rows falls back to 0, and the buffer is never shorter than the
    // screen. The saved position moves with the screen and is clamped when restored.
    void Resize(int newCount, int newCols, int newRows);

    // Cursor.
    void CursorUp(int n);
    void CursorDown(int n);
    void CursorRight(int n);
    void CursorLeft(int n);
    void SetCursor(int row, int col);
    // 1-based rows. A request whose top lies below its bottom is ignored and the old region
    // kept, so no scroll ever runs over an inverted range.
    void SetScrollRegion(int top, int bottom);
    void EndOfText();

    // Editing.
    void LineFeed();
    void LineFeeds(int n); // LineFeed n times (CSI E), in one rotation
    void EraseDisplay(int mode);
    void EraseLine(int mode);
    void InsertChars(int n);
    void DeleteChars(int n);
    void InsertLines(int n);
    void DeleteLines(int n);
    void IndexUp();
    void IndexDown();
    void Backspace(int n);

    // Local mode (ANSI editor).
    void OpenLine(const uint8_t *chars, const uint8_t *attrs, int len);
    void SplitLine();
    void JoinLine(const uint8_t *chars, const uint8_t *attrs, int len);

    bool IsBlankRun(int line, int start, int n) const;
    void MarkCell(int line, int col);
    void MarkRow(int line);

    // ESC 7 / CSI s and ESC 8 / CSI u. Restoring clamps into the screen: the saved place may lie
    // outside it after a Resize.
    void SaveCursor(bool withAttr);
    void RestoreCursor(bool withAttr);

    TermLine *cursorLine() { return line(cursorY); }
    bool shown() const { return observer != nullptr; }

    static constexpr int kMaxLines = 32767;
    static constexpr int kMaxCols = 200; // change marks are bytes; no setting allows more

private:
    void PlaceCaret();
    void RepaintAll();
    void ScrollViewDown(); // ScrollView (line down), or viewTop += 1 when not shown
    void ScrollViewUp();
    // Rotations of the line range first … last; the line that wraps round is cleared.
    void RotateUp(int first, int last, int n);
    void RotateDown(int first, int last, int n);
    void MarkRows(int first, int last);
    void MarkScrolledRange(int first, int bottom, int scrolled); // after a LineFeed scroll
    void GrowByOneScreen();

    void RotateWhole(int n); // the whole buffer up by n lines, nothing cleared
    // Lines first … last up by n (0 <= n <= their count), nothing cleared.
    void RotateRange(int first, int last, int n);
    void AdoptOrder();       // owned_ and lines_ in buffer order, base_ 0
    void ScrollbackTouched() { scrollbackMarks_ = ScrollbackMarks::Unknown; }
    int Slot(int index, int count) const
    {
        const int slot = index + base_;
        return slot >= count ? slot - count : slot;
    }
    TermLine *At(int index) { return lines_[Slot(index, static_cast<int>(lines_.size()))]; }

    // The blocks are owned in owned_. lines_ is a ring: buffer line i is lines_[(base_ + i) mod
    // lineCount], so scrolling the whole buffer moves base_ and not the lines.
    std::vector<std::unique_ptr<TermLine>> owned_;
    std::vector<TermLine *> lines_;
    std::vector<TermLine *> scratch_; // reused by rotations of a range across the ring's end
    int base_ = 0;
    // What is known of the marks of every scroll-back line, so that a LineFeed need not mark
    // them again nor a clear-screen clear them again. Only the screen changes scroll-back marks;
    // the view clears the marks of screen lines.
    enum class ScrollbackMarks : uint8_t { Unknown, AllRows, AllClear };
    ScrollbackMarks scrollbackMarks_ = ScrollbackMarks::Unknown;
};

// Whether the cell at `col` begins a two-column character, by the one pairing rule
// (BeginsPair in CodePage.h, walking from column 0).
bool IsDoubleByteLead(const TermLine &line, int col);

} // namespace vetra
