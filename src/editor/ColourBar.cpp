#include "editor/ColourBar.h"
#include "core/UiText.h"
#include "platform/qt/UiLanguage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "view/ColorDialogModel.h"
#include "view/QPainterSurface.h"

namespace vetra {
namespace {

void DrawEdge(QPainter &p, const QRect &r, bool sunken, const QPalette &pal)
{
    p.setPen(sunken ? pal.dark().color() : pal.light().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? pal.light().color() : pal.dark().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

SwatchButton::SwatchButton(const QString &caption, std::function<uint32_t()> colour, QWidget *parent)
    : QPushButton(caption, parent), colour_(std::move(colour))
{
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(48, 22);
}

void SwatchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const uint32_t rgb = colour_();
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), ToQColor(rgb));
    DrawEdge(p, r, isDown(), palette());
    p.setPen(ColorDialogModel::blackCaption(rgb) ? Qt::black : Qt::white);
    p.drawText(rect(), Qt::AlignCenter, text());
}

SwatchPopup::SwatchPopup(const std::array<uint32_t, 16> &palette, int count, std::function<void(int)> chosen,
                         QWidget *parent)
    : QWidget(parent, Qt::Popup), palette_(palette), count_(count), chosen_(std::move(chosen))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFixedSize(kItemWidth, kItemHeight * count_);
}

int SwatchPopup::itemAt(QPoint p) const
{
    if (!rect().contains(p)) return -1;
    return std::min(p.y() / kItemHeight, count_ - 1);
}

void SwatchPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < count_; ++i) {
        const QRect r(0, i * kItemHeight, kItemWidth, kItemHeight);
        p.fillRect(r, ToQColor(palette_[size_t(i)]));
        if (i == highlighted_) DrawEdge(p, r.adjusted(0, 0, -1, -1), false, palette());
    }
}

void SwatchPopup::mouseMoveEvent(QMouseEvent *e)
{
    const int i = itemAt(e->position().toPoint());
    if (i != highlighted_) {
        highlighted_ = i;
        update();
    }
}

void SwatchPopup::mouseReleaseEvent(QMouseEvent *e)
{
    const int i = itemAt(e->position().toPoint());
    close();
    if (i >= 0 && chosen_) chosen_(i);
}

ColourBar::ColourBar(ColourBarModel &model, const std::array<uint32_t, 16> &palette, QWidget *parent)
    : QWidget(parent), model_(model), palette_(palette)
{
    setObjectName("143");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    fg_ = new SwatchButton(tr("前景"), [this] { return palette_[size_t(model_.barFg & 15)]; }, this);
    fg_->setObjectName("329");
    bg_ = new SwatchButton(tr("背景"), [this] { return palette_[size_t(model_.barBg & 7)]; }, this);
    bg_->setObjectName("328");
    blink_ = new QCheckBox(tr("闪烁"), this);
    blink_->setObjectName("330");
    blink_->setFocusPolicy(Qt::NoFocus);
    send_ = new QToolButton(this);
    send_->setObjectName("331");
    send_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menu_ = new QToolButton(this);
    menu_->setObjectName("332");
    menu_->setArrowType(Qt::DownArrow);
    menu_->setPopupMode(QToolButton::InstantPopup);
    for (QWidget *w : std::initializer_list<QWidget *>{fg_, bg_, blink_, send_, menu_}) row->addWidget(w);
    row->addStretch();
    connect(fg_, &QPushButton::clicked, this, [this] { openPopup(BarPart::Foreground); });
    connect(bg_, &QPushButton::clicked, this, [this] { openPopup(BarPart::Background); });
    connect(blink_, &QCheckBox::toggled, this, [this](bool on) {
        model_.barBlink = on;
        if (onChoice) onChoice(BarPart::Blink);
    });
}

SwatchPopup *ColourBar::openPopup(BarPart part)
{
    const bool fg = part == BarPart::Foreground;
    QWidget *button = fg ? static_cast<QWidget *>(fg_) : bg_;
    auto *popup = new SwatchPopup(palette_, fg ? 16 : 8, [this, part, fg](int i) {
        (fg ? model_.barFg : model_.barBg) = i;
        (fg ? fg_ : bg_)->update();
        if (onChoice) onChoice(part);
    }, this);
    popup->move(button->mapToGlobal(QPoint(0, button->height())));
    popup->show();
    return popup;
}

void ColourBar::showSendMenu()
{
    if (menu_->isEnabled()) menu_->showMenu();
}

void ColourBar::setSendActions(QAction *send, const std::array<QAction *, 3> &menuItems)
{
    send_->setDefaultAction(send);
    send->setText(tr("送出"));
    auto *menu = new QMenu(menu_);
    const char *texts[3] = {VETRA_TR_NOOP("vetra", "只送出前景颜色"), VETRA_TR_NOOP("vetra", "只送出背景颜色"), VETRA_TR_NOOP("vetra", "送出颜色还原码")};
    for (size_t i = 0; i < 3; ++i) {
        menuItems[i]->setText(UiText(texts[i]));
        menu->addAction(menuItems[i]);
    }
    menu_->setMenu(menu);
    // The arrow is enabled with the send button.
    connect(send, &QAction::changed, menu_, [this, send] { menu_->setEnabled(send->isEnabled()); });
    menu_->setEnabled(send->isEnabled());
}

} // namespace vetra
