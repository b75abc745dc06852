// The view's side of find: the current match is the selection, and the view jumps by pages to it.
#include <QScrollBar>

#include "view/BbsView.h"

namespace vetra {

void BbsView::StartFind()
{
    if (!conn_) return;
    if (conn_->selStart != conn_->selEnd) update();
    conn_->selStart = conn_->selEnd = {0, conn_->screen.screenTop};
}

bool BbsView::FindNext(const FindQuery &query)
{
    if (!conn_) return false;
    const bool continuing = conn_->selStart != conn_->selEnd && query.text == lastFindText_;
    // The text typed is program text; the cells hold the tab's form.
    FindQuery inForm = query;
    inForm.text = conn_->FromProgramText(query.text);
    const auto match = FindInBuffer(conn_->screen, {conn_->selStart.col, conn_->selStart.line},
                                    {conn_->selEnd.col, conn_->selEnd.line}, inForm, continuing);
    lastFindText_ = query.text;
    if (!match) return false;
    TermScreen &s = conn_->screen;
    auto cellsOf = [&](SelPoint a, SelPoint b) {
        const int k = a.line - s.viewTop;
        const int left = std::min(a.col, b.col), right = std::max(a.col, b.col);
        return QRect(geo_.originX + left * geo_.cellWidth, geo_.originY + k * geo_.cellHeight,
                     (right - left) * geo_.cellWidth, geo_.cellHeight);
    };
    update(cellsOf(conn_->selStart, conn_->selEnd));
    conn_->selStart = {match->start.col, match->start.line};
    conn_->selEnd = {match->end.col, match->end.line};
    const int top = ViewTopShowing(s, match->start.line);
    if (top != s.viewTop) {
        s.viewTop = top;
        bar_->setValue(top);
        if (s.localMode) PlaceCaret();
        update();
    }
    update(cellsOf(conn_->selStart, conn_->selEnd));
    return true;
}

} // namespace vetra
