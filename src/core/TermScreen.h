#pragma once
// The buffer of lines one connection's terminal writes into: scroll-back above, the screen at the
// bottom. Holds host bytes unconverted; knows nothing of fonts or pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CharAttr.h"

namespace vetra {

// One line: cols character bytes (zero-terminated), one attribute per cell, change marks.
class TermLine {
public:
    explicit TermLine(int cols);

    int cols() const { return cols_; }
    uint8_t *chars() { return chars_.data(); }
    const uint8_t *chars() const { return chars_.data(); }
    uint8_t *attrs() { return attrs_.data(); }
    const uint8_t *attrs() const { return attrs_.data(); }

    // Checked cell access: outside 0 … cols-1 reads a blank and writes nothing.
    uint8_t charAt(int col) const { return inRange(col) ? chars_[col] : ' '; }
    CharAttr attrAt(int col) const { return inRange(col) ? attrs_[col] : kDefaultAttr; }
    void setCell(int col, uint8_t ch, CharAttr attr)
    {
        if (inRange(col)) { chars_[col] = ch; attrs_[col] = attr; }
    }
    bool inRange(int col) const { return col >= 0 && col < cols_; }

    void clear();                          // ClearLine: blanks, marks and trailer 0
    void resize(int newCols);              // keeps cells from column 0, pads with blanks, keeps hasLink
    void setTerminator() { chars_[cols_] = 0; }
    void clearMarks() { dirty = 0; dirtyMin = dirtyMax = 0; }
    void markCell(int col);                // MarkCell
    void markRow();                        // MarkRow
    bool isBlank(int col) const { return charAt(col) == ' ' && attrAt(col) == kDefaultAttr; }
    int textLength() const;                // index of the last non-blank cell + 1

    uint8_t dirty = 0;
    uint8_t dirtyMin = 0;
    uint8_t dirtyMax = 0;
    uint8_t hasLink = 0;

private:
    int cols_;
    std::vector<uint8_t> chars_; // cols + 1: the terminator
    std::vector<uint8_t> attrs_; // cols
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
    TermScreen() = default;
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
    int savedX = 0, savedY = 0;
    CharAttr savedAttr = kDefaultAttr;
    bool insertMode = true;

    ScreenObserver *observer = nullptr; // set while this screen is shown

    // Checked accessors: nullptr outside 0 … lastLine.
    TermLine *line(int index);
    const TermLine *line(int index) const;

    // Buffer life.
    void InitBuffer(int lineCount, int cols, int rows);
    void Resize(int newCount, int newCols, int newRows);

    // Cursor.
    void CursorUp(int n);
    void CursorDown(int n);
    void CursorRight(int n);
    void CursorLeft(int n);
    void SetCursor(int row, int col);
    void SetScrollRegion(int top, int bottom);
    void EndOfText();

    // Editing.
    void LineFeed();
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

private:
    std::vector<std::unique_ptr<TermLine>> lines_;
};

// The one rule for pairing bytes: walking from column 0, 0x00 and bytes >= 0x7F start a
// two-column character.
bool IsDoubleByteLead(const TermLine &line, int col);

} // namespace vetra
