#include "web/PageDialogBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <QVBoxLayout>

namespace vetra {

PageDialogBar::PageDialogBar(PageDialogs &dialogs, std::function<int64_t()> clockMs, QWidget *parent)
    : QFrame(parent), dialogs_(dialogs), clockMs_(std::move(clockMs))
{
    setObjectName("PageDialogBar");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(this);
    origin_ = new QLabel(this);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText); // the page's words, never markup of ours
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long message scrolls inside the box instead of pushing the page out of the tab.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(text_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_ = scroll;
    note_ = new QLabel(this);
    input_ = new QLineEdit(this);
    stop_ = new QCheckBox(tr("禁止此网页再显示对话框"), this);
    behind_ = new QLabel(this);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    buttons->addWidget(behind_);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addWidget(origin_);
    column->addWidget(scroll_);
    column->addWidget(note_);
    column->addWidget(input_);
    column->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { answer(true); });
    connect(cancel_, &QPushButton::clicked, this, [this] { answer(false); });
    connect(input_, &QLineEdit::returnPressed, this, [this] { answer(true); });
    hide();
}

void PageDialogBar::refresh()
{
    const PageDialog *d = dialogs_.current();
    if (!d) {
        hide();
        return;
    }
    const bool leave = d->kind == PageDialogKind::Leave;
    const bool onlyOk = d->kind == PageDialogKind::Alert || d->answeredAlready;
    origin_->setText(leave ? tr("这个网页问你是否离开：") : tr("%1 上的网页说：").arg(QString::fromStdString(d->origin)));
    text_->setText(leave ? tr("要离开这个网页吗？你所做的更改可能不会保存。") : QString::fromStdString(d->text));
    scroll_->verticalScrollBar()->setValue(0);
    fitText();
    note_->setText(tr("这个网页没有等你回答，已当作“取消”。"));
    note_->setVisible(d->answeredAlready);
    input_->setVisible(d->kind == PageDialogKind::Prompt && !d->answeredAlready);
    input_->setText(QString::fromStdString(d->defaultText));
    stop_->setVisible(dialogs_.offersStop());
    stop_->setChecked(false);
    behind_->setText(tr("后面还有 %1 个对话框").arg(dialogs_.waitingBehind()));
    behind_->setVisible(dialogs_.waitingBehind() > 0);
    ok_->setText(leave ? tr("离开") : tr("确定"));
    cancel_->setText(leave ? tr("留下") : tr("取消"));
    cancel_->setVisible(!onlyOk);
    setFocusProxy(input_->isVisibleTo(this) ? static_cast<QWidget *>(input_) : ok_);
    show();
}

void PageDialogBar::fitText()
{
    // As tall as the message, up to kMaxTextHeight; past that it scrolls.
    const QMargins m = layout()->contentsMargins();
    const int width = std::max(100, (parentWidget() ? parentWidget()->width() : this->width()) - m.left() - m.right() -
                                        scroll_->verticalScrollBar()->sizeHint().width());
    scroll_->setFixedHeight(std::min(text_->heightForWidth(width), kMaxTextHeight));
}

void PageDialogBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    fitText();
}

void PageDialogBar::focusAnswer()
{
    if (isHidden()) return;
    setFocus(Qt::OtherFocusReason); // the answer field or button, through the focus proxy
    if (input_->isVisibleTo(this)) input_->selectAll();
}

void PageDialogBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape: answer(false); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: answer(!cancel_->hasFocus()); return; // as a dialog's buttons: the focused one
    default: break;
    }
    QFrame::keyPressEvent(event);
}

void PageDialogBar::answer(bool accepted)
{
    const PageDialog *d = dialogs_.current();
    if (!d) return;
    const bool stop = stop_->isVisible() && stop_->isChecked();
    dialogs_.answer(accepted, input_->text().toStdString(), stop, clockMs_ ? clockMs_() : 0);
}

} // namespace vetra
