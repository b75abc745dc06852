#include "shell/frame/PlaceholderView.h"

namespace vetra {

PlaceholderView::PlaceholderView(QWidget *parent) : QWidget(parent)
{
    setObjectName("BBS_View");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
}

} // namespace vetra
