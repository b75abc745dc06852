// The view's keyboard and mouse: keys through the key map, characters, input-method text,
// selecting with the mouse, links under the pointer.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "conn/TelnetConn.h"
#include "core/CodePage.h"
#include "formats/AppConfig.h"
#include "platform/CommandIds.h"
#include "view/BbsView.h"
#include "view/ImagePreview.h"
#include "view/Selection.h"
#include "view/ViewClipboard.h"
#include "view/ViewHost.h"
#include "view/ViewInput.h"

namespace vetra {
namespace {

// The control characters the Windows keyboard makes, whatever text the platform attached to the
// event: Ctrl with a letter, a bracket, '@', '^' or '_', Ctrl+Enter (LF), Ctrl+Backspace (DEL),
// and Shift+Tab, which is still a tab.
std::optional<uint8_t> ControlCharacter(int key, Qt::KeyboardModifiers mods)
{
    // Alt is ruled out first so that AltGr, reported as Ctrl+Alt, goes on to the character it
    // types.
    if (mods.testFlag(Qt::AltModifier)) return std::nullopt;
    // Must stand before the Ctrl test, as Shift+Tab comes without Ctrl.
    if (key == Qt::Key_Backtab) return 0x09;
    if (!mods.testFlag(Qt::ControlModifier)) return std::nullopt;
    // The letters count from 1: Ctrl+A gives 1, Ctrl+C gives 3 and Ctrl+Z gives 26.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return uint8_t(key - Qt::Key_A + 1);
    switch (key) {
    // A zero byte is a real result, distinct from nullopt, so the caller does send it.
    case Qt::Key_At: return 0x00;
    case Qt::Key_BracketLeft: return 0x1B;
    case Qt::Key_Backslash: return 0x1C;
    case Qt::Key_BracketRight: return 0x1D;
    case Qt::Key_AsciiCircum: return 0x1E;
    case Qt::Key_Underscore: return 0x1F;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0A;
    case Qt::Key_Backspace: return 0x7F;
    default: return std::nullopt;
    }
}

} // namespace

// The order decides who gets a key: the article being gathered, then the local editor, then the
// key map, and last the characters. Each stage returns once it has taken the key, so nothing is
// handled twice.
void BbsView::keyPressEvent(QKeyEvent *event)
{
    auto key = VirtualKeyOf(event->key(), event->modifiers());
    if (key) key->repeat = event->isAutoRepeat();
    if (gatheringArticle()) {
        // The pager is the view's while it gathers; Esc stops it and brings the reader back.
        if (event->key() == Qt::Key_Escape) EndArticle(true);
        // Other keys are swallowed; sent to the board, they would turn pages under the gathering.
        return;
    }
    if (!conn_) {
        if (key && key->vk == vk::kReturn && config_.enterReopensLast && host_)
            host_->RunCommand(kCmdHistoryFirst);
        return;
    }
    // The editor comes before the key map in local mode; a key it declines still goes on to
    // KeyDown.
    if (key && conn_->state == kStateLocal && EditorKey(*key)) {
        keyConsumed_ = true;
        return;
    }
    keyConsumed_ = key && KeyDown(*conn_, *key, config_);
    if (keyConsumed_) return;
    // Alt combinations make no characters (AltGr, which Qt reports as Ctrl+Alt, does).
    if (event->modifiers().testFlag(Qt::AltModifier) && !event->modifiers().testFlag(Qt::ControlModifier)) return;
    if (auto control = ControlCharacter(event->key(), event->modifiers())) {
        KeyChar(*conn_, *control);
        return;
    }
    // Goes by whole code points, so a character that is a surrogate pair in Qt's string is looked
    // up once.
    for (char32_t ch : event->text().toStdU32String()) {
        if (ch == 0) continue;
        const uint16_t value = ScreenValue(conn_->screenForm(), ch);
        // Values below 0x100 are single bytes, such as 0x61 for "a"; larger ones are double-byte
        // characters and take the input-method path.
        if (value < 0x100) KeyChar(*conn_, uint8_t(value));
        else ImeChar(*conn_, value);
    }
}

// The editor's keys: the view scrolls by pages; the rest is the editor's table.
bool BbsView::EditorKey(const KeyPress &key)
{
    if (key.vk == vk::kPrior || key.vk == vk::kNext) {
        RequestScroll(key.vk == vk::kPrior ? ScrollRequest::PageUp : ScrollRequest::PageDown);
        return true;
    }
    // With no editor hook, or when the hook does not know the key, false lets keyPressEvent carry
    // on with it.
    if (!editorKeys || !editorKeys(*conn_, key.vk)) return false;
    RepaintChangedRows();
    PlaceCaret();
    return true;
}

void BbsView::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is sent; text still being composed is ignored.
    if (conn_) {
        // Characters the tab's code page cannot hold go as "□".
        for (char32_t ch : event->commitString().toStdU32String()) ImeChar(*conn_, ScreenValue(conn_->screenForm(), ch));
    }
    event->accept();
}

QVariant BbsView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    // Lets the input method place its candidate window by the caret.
    case Qt::ImCursorRectangle: return caretRect();
    case Qt::ImFont: return glyphs_.font();
    case Qt::ImEnabled: return true;
    default: return QWidget::inputMethodQuery(query);
    }
}

// A left press starts an empty selection at the cell and DragTo moves its end. Whether it was a
// click or a selection is settled in mouseReleaseEvent.
void BbsView::mousePressEvent(QMouseEvent *event)
{
    preview_->Leave();
    if (event->button() == Qt::MiddleButton) {
        setFocus(Qt::MouseFocusReason);
        PasteText(ReadPrimarySelection(conn_->screenForm()), false);
        return;
    }
    if (event->button() == Qt::BackButton) {
        BoardBack();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    if (!conn_) return;
    TermScreen &s = conn_->screen;
    const QPoint pos = event->position().toPoint();
    const CellHit hit = HitTestCell(s, geo_, pos.x(), pos.y(), true, conn_->settings.dbcsMouse);
    dragging_ = true;
    lastDragPos_ = pos;
    dragTimer_.start();
    conn_->selBlock = event->modifiers().testFlag(Qt::ShiftModifier);
    // An earlier selection is about to vanish, so its cells must be painted again.
    if (conn_->selStart != conn_->selEnd) update();
    conn_->selStart = conn_->selEnd = {hit.col, s.viewTop + hit.row};
    if (s.localMode) {
        // A hit may fall on the edge after the last cell, which suits a selection but not the
        // cursor: column 80 of 80 becomes 79.
        s.cursorX = std::min(hit.col, s.cols - 1);
        s.cursorY = s.viewTop + hit.row;
        PlaceCaret();
    }
}

void BbsView::DragTo(QPoint pos)
{
    if (!conn_ || !dragging_) return;
    lastDragPos_ = pos;
    TermScreen &s = conn_->screen;
    const int dy = pos.y() - geo_.originY;
    // Dragging beyond the grid scrolls a line at a time. With 24 rows of 16 pixels, a point 400
    // pixels down gives row 25, past the last row 23, and scrolls down.
    if (pos.y() < geo_.originY) RequestScroll(ScrollRequest::LineUp);
    else if (dy / std::max(1, geo_.cellHeight) > s.rows - 1) RequestScroll(ScrollRequest::LineDown);
    const CellHit hit = HitTestCell(s, geo_, pos.x(), pos.y(), true, conn_->settings.dbcsMouse);
    blinkOn_ = true; // blinking text stays visible while selecting
    const SelPoint old = conn_->selEnd;
    // viewTop is read after the scroll request, so the end belongs to the line now under the
    // pointer.
    conn_->selEnd = {hit.col, s.viewTop + hit.row};
    InvalidateSelectionChange(old, conn_->selEnd);
    if (s.localMode) {
        s.cursorX = std::min(hit.col, s.cols - 1);
        s.cursorY = conn_->selEnd.line;
        PlaceCaret();
    }
}

void BbsView::InvalidateSelectionChange(SelPoint oldEnd, SelPoint newEnd)
{
    if (oldEnd == newEnd) return;
    const SelPoint anchor = conn_->selStart;
    const int viewTop = conn_->screen.viewTop;
    // In running text only the rows between the old and new end change, and they are repainted at
    // full width.
    int first = std::min(oldEnd.line, newEnd.line), last = std::max(oldEnd.line, newEnd.line);
    int left = 0, right = cols();
    if (conn_->selBlock) {
        // The anchor's corner counts too: a block that shrinks changes cells away from both ends.
        first = std::min(first, anchor.line);
        last = std::max(last, anchor.line);
        left = std::min({anchor.col, oldEnd.col, newEnd.col});
        // With the anchor at column 10 and the end moving from 30 to 20, columns 10 to 30 are
        // repainted, which clears the part given up.
        right = std::max({anchor.col, oldEnd.col, newEnd.col});
    }
    const int y0 = geo_.originY + (first - viewTop) * geo_.cellHeight;
    const int y1 = geo_.originY + (last - viewTop + 1) * geo_.cellHeight;
    update(QRect(geo_.originX + left * geo_.cellWidth, y0, (right - left) * geo_.cellWidth, y1 - y0));
}

void BbsView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Remembered so that ScreenChangedForBoard can test the same spot when the screen changes
    // under a still pointer.
    pointer_ = pos;
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        DragTo(pos);
        return;
    }
    bool onLink = false;
    if (conn_) {
        const CellHit hit = HitTestCell(conn_->screen, geo_, pos.x(), pos.y(), false, false);
        const auto link = LinkAt(conn_->screen, conn_->screen.viewTop + hit.row, hit.col, config_.linkHandlers);
        onLink = link.has_value();
        if (link && conn_->settings.extras.imagePreviews) preview_->Hover(*link, event->globalPosition().toPoint());
        else preview_->Leave();
    }
    // Set before HoverBoard, which may turn the arrow into a hand for a board item; the other
    // order would undo that. A link takes precedence over a board item.
    setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!onLink) HoverBoard(pos);
    else SetHover(nullptr);
}

void BbsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    dragTimer_.stop();
    // Saved before the flag is cleared, so a release whose press did not begin a drag here does
    // nothing.
    const bool wasDragging = dragging_;
    dragging_ = false;
    if (!conn_ || !wasDragging) return;
    // Equal ends mean a plain click. A link under it is opened first; otherwise the click goes to
    // the board, unless Shift is held.
    if (conn_->selStart == conn_->selEnd) {
        const QPoint pos = event->position().toPoint();
        const CellHit hit = HitTestCell(conn_->screen, geo_, pos.x(), pos.y(), false, false);
        if (auto link = LinkAt(conn_->screen, conn_->screen.viewTop + hit.row, hit.col, config_.linkHandlers)) OpenLinkText(*link);
        else if (!event->modifiers().testFlag(Qt::ShiftModifier)) BoardClick(pos);
    } else {
        // Every X11 program offers what the mouse selected to a middle click elsewhere.
        WritePrimarySelection(SelectionText(*conn_), conn_->screenForm());
        // Comes after the primary selection is written, because Copy may clear the selection.
        if (config_.autoCopy) Copy(false);
    }
}

void BbsView::contextMenuEvent(QContextMenuEvent *event) { ShowPopup(event->globalPos(), event->pos()); }

} // namespace vetra
