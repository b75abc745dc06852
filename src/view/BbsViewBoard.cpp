// Mouse browsing of board screens: the item under the pointer is underlined and a click opens
// it, the reader pages on a click, the wheel turns the board's pages, the back button leaves.
// The keys come from the recognised screen (board/BoardMouse.h); this file only wires them.
#include <QPainter>

#include "board/BoardMouse.h"
#include "board/ScreenRows.h"
#include "core/ScreenText.h"
#include "view/ArticleJob.h"
#include "view/BbsView.h"
#include "view/ImagePreview.h"
#include "formats/AppConfig.h"
#include "view/HitTest.h"

namespace vetra {

const std::function<int(const TermLine &)> *BbsView::LineMarks()
{
    if (!conn_) return nullptr;
    const SiteExtras &e = conn_->settings.extras;
    if (e.highlightWords.empty() && e.hiddenPushWords.empty()) return nullptr;
    if (!marker_ || markerWords_[0] != e.highlightWords || markerWords_[1] != e.hiddenPushWords) {
        marker_ = std::make_unique<board::LineMarker>(e.highlightWords, e.hiddenPushWords);
        markerWords_[0] = e.highlightWords;
        markerWords_[1] = e.hiddenPushWords;
        lineMark_ = [this](const TermLine &line) {
            std::vector<CellChar> chars(size_t(std::max(line.cols(), 1)));
            const int n = DecodeCells(conn_->screenForm(), line.chars(), line.cols(), chars.data());
            std::u32string text;
            for (int i = 0; i < n; ++i) text += chars[size_t(i)].ch;
            return int(marker_->Mark(text));
        };
    }
    return marker_->empty() ? nullptr : &lineMark_;
}

bool BbsView::boardBrowsing() const
{
    if (!conn_ || !conn_->settings.extras.mouseBrowsing || article_) return false;
    const TermScreen &s = conn_->screen;
    return !s.localMode && s.viewTop == s.screenTop;
}

const board::BoardScreen &BbsView::boardScreen()
{
    if (boardStale_) {
        board_ = conn_ ? board::RecognizeBoardScreen(board::DecodeScreenRows(conn_->screen, conn_->screenForm())) : board::BoardScreen{};
        boardStale_ = false;
    }
    return board_;
}

// Recognition waits for the mouse to need it, except under the pointer, where the underline
// follows the screen.
void BbsView::ScreenChangedForBoard()
{
    boardStale_ = true;
    ArticleScreenChanged();
    // A link redrawn away from under a still pointer takes its preview with it.
    if (preview_->state() != ImagePreview::State::Idle && conn_) {
        const CellHit hit = HitTestCell(conn_->screen, geo_, pointer_.x(), pointer_.y(), false, false);
        if (pointer_.x() < 0 || !LinkAt(conn_->screen, conn_->screen.viewTop + hit.row, hit.col, config_.linkHandlers))
            preview_->Leave();
    }
    if (pointer_.x() >= 0 && boardBrowsing()) HoverBoard(pointer_);
    else SetHover(nullptr);
}

void BbsView::leaveEvent(QEvent *)
{
    preview_->Leave();
    pointer_ = {-1, -1};
    SetHover(nullptr);
}

void BbsView::SetHover(const board::BoardItem *item)
{
    const board::BoardItem none{-1};
    const board::BoardItem &next = item ? *item : none;
    if (next.row == hover_.row && next.col == hover_.col && next.endCol == hover_.endCol) {
        hover_ = next; // the same cells; its keys may differ
        return;
    }
    auto cells = [this](const board::BoardItem &i) {
        return QRect(geo_.originX + i.col * geo_.cellWidth, geo_.originY + i.row * geo_.cellHeight,
                     (i.endCol - i.col) * geo_.cellWidth, geo_.cellHeight);
    };
    if (hover_.row >= 0) update(cells(hover_));
    hover_ = next;
    if (hover_.row >= 0) update(cells(hover_));
}

void BbsView::HoverBoard(QPoint pos)
{
    if (!boardBrowsing() || !rect().contains(pos)) {
        SetHover(nullptr);
        return;
    }
    const CellHit hit = HitTestCell(conn_->screen, geo_, pos.x(), pos.y(), false, false);
    const board::BoardItem *item = hit.col >= 2 ? boardScreen().ItemAt(hit.row, hit.col) : nullptr;
    SetHover(item);
    if (item) setCursor(Qt::PointingHandCursor);
}

void BbsView::PaintBoardHover(QPainter &painter)
{
    if (hover_.row < 0) return;
    const int y = geo_.originY + (hover_.row + 1) * geo_.cellHeight - 1;
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(geo_.originX + hover_.col * geo_.cellWidth, y, geo_.originX + hover_.endCol * geo_.cellWidth - 1, y);
}

void BbsView::SendBoardKeys(const std::string &keys)
{
    conn_->SendRaw(keys);
    SetHover(nullptr); // the board answers with a new screen, recognised then
}

bool BbsView::BoardClick(QPoint pos)
{
    if (!boardBrowsing()) return false;
    const CellHit hit = HitTestCell(conn_->screen, geo_, pos.x(), pos.y(), false, false);
    const std::string keys = board::ClickKeys(boardScreen(), hit.row, hit.col, conn_->screen.rows);
    if (keys.empty()) return false;
    SendBoardKeys(keys);
    return true;
}

bool BbsView::BoardBack()
{
    if (!boardBrowsing()) return false;
    const std::string keys = board::BackKeys(boardScreen());
    if (keys.empty()) return false;
    SendBoardKeys(keys);
    return true;
}

bool BbsView::BoardWheel(int notches)
{
    if (!boardBrowsing() || !board::WheelTurnsBoard(boardScreen())) return false;
    if (notches != 0) SendBoardKeys(board::WheelKeys(board_, notches, conn_->settings.extras.wheelByPage));
    return true;
}

} // namespace vetra
