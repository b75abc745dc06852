#include "shell/frame/StatusLine.h"

#include <QPainter>

namespace vetra {

StatusLine::StatusLine(QWidget *parent) : QWidget(parent), progress_(new QProgressBar(this))
{
    setObjectName("StatusBar");
    setFixedHeight(kStatusBarHeight);
    progress_->setTextVisible(false);
    progress_->hide(); // shown by web pages while they load
}

void StatusLine::setText(const QString &text)
{
    if (text == text_) return;
    text_ = text;
    update();
}

void StatusLine::resizeEvent(QResizeEvent *)
{
    int sixth = width() / 6;
    progress_->setGeometry(width() - sixth, 0, sixth, kStatusBarHeight);
}

void StatusLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    QStringList parts = text_.split('\t');
    QRect area = rect().adjusted(4, 0, -4 - (progress_->isVisible() ? width() / 6 : 0), 0);
    const int align[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < parts.size() && i < 3; ++i)
        p.drawText(area, align[i] | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
}

} // namespace vetra
