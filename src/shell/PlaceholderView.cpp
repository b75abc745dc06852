#include "shell/PlaceholderView.h"

#include <QKeyEvent>

#include "core/CodePage.h"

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

void PlaceholderView::keyPressEvent(QKeyEvent *e)
{
    std::string bytes;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) bytes = "\r";
    else bytes = Utf8ToGbk(e->text().toStdString());
    if (bytes.empty() || !typed) {
        QWidget::keyPressEvent(e);
        return;
    }
    typed(bytes);
}

} // namespace vetra
