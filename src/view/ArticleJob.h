#pragma once
// One gathering of a whole article by the view: the pager's driver and where the result goes.
#include <QTimer>

#include "board/WholeArticle.h"
#include "view/BbsView.h"

namespace vetra {

struct BbsView::ArticleJob {
    board::WholeArticle article;
    bool toClipboard = false;
    ArticleChoice choice;
    QTimer quiet;  // the board has stopped drawing
    QTimer answer; // the board has drawn nothing at all
};

} // namespace vetra
