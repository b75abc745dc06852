#include "shell/frame/TabBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace vetra {
namespace {
constexpr int kIconSize = 16;
constexpr int kLabelOffset = 20; // from the icon's left edge
constexpr int kPadding = 6;
constexpr int kDragStart = 4;
} // namespace

TabBar::TabBar(QWidget *parent) : QTabBar(parent)
{
    setObjectName("TabBar");
    setFocusPolicy(Qt::NoFocus);
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    setMouseTracking(true); // highlights the tab under the pointer
    setFixedHeight(kTabStripHeight);
}

void TabBar::setTabIconIndex(int index, int icon)
{
    // Busy background tabs set "new data" on every read: only a change is worth a repaint.
    if (index < 0 || index >= iconOf_.size() || iconOf_[index] == icon) return;
    iconOf_[index] = icon;
    update();
}

int TabBar::tabIconIndex(int index) const
{
    return index >= 0 && index < iconOf_.size() ? iconOf_[index] : -1;
}

void TabBar::tabInserted(int index)
{
    iconOf_.insert(index, -1);
    QTabBar::tabInserted(index);
}

void TabBar::tabRemoved(int index)
{
    if (index >= 0 && index < iconOf_.size()) iconOf_.remove(index);
    QTabBar::tabRemoved(index);
}

QSize TabBar::tabSizeHint(int index) const
{
    int text = fontMetrics().horizontalAdvance(tabText(index));
    // Room for the pressed look's 2-pixel shift, so a label that fits is never cut.
    int width = qMin(kPadding + kLabelOffset + text + kPadding + 4, 220);
    return {width, kTabStripHeight};
}

QPixmap TabBar::iconAt(int icon) const
{
    if (icon < 0 || icons_.isNull() || (icon + 1) * kIconSize > icons_.width()) return {};
    return icons_.copy(icon * kIconSize, 0, kIconSize, qMin(kIconSize, icons_.height()));
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i) paintTab(p, i);
}

void TabBar::paintTab(QPainter &p, int index)
{
    QRect r = tabRect(index);
    bool current = index == currentIndex();
    bool bell = !current && tabIconIndex(index) == kBellIcon;
    const QPalette &pal = palette();
    QColor background = bell ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button);
    QColor text = bell ? pal.color(QPalette::HighlightedText)
                       : current && activeText_.isValid() ? activeText_ : pal.color(QPalette::WindowText);
    if (buttonTabs_) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = r.adjusted(1, 2, -1, -2);
        opt.state = current ? QStyle::State_Sunken : QStyle::State_Raised;
        if (r.contains(mapFromGlobal(QCursor::pos())) && !current) opt.state |= QStyle::State_MouseOver;
        opt.features = QStyleOptionButton::Flat;
        p.fillRect(opt.rect, background);
        if (current || (opt.state & QStyle::State_MouseOver))
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
    } else {
        QStyleOptionTab opt;
        initStyleOption(&opt, index);
        opt.text.clear();
        style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, this);
        if (bell) p.fillRect(r.adjusted(2, 3, -2, -3), background);
    }
    QPoint shift = buttonTabs_ && current ? QPoint(2, 2) : QPoint();
    QRect content = r.adjusted(kPadding, 0, -kPadding, 0).translated(shift);
    QPixmap icon = iconAt(tabIconIndex(index));
    if (!icon.isNull()) p.drawPixmap(content.left(), content.top() + (r.height() - icon.height()) / 2, icon);
    QRect labelRect = content.adjusted(kLabelOffset, 0, 0, 0);
    p.setPen(text);
    p.setFont(font());
    QString label = fontMetrics().elidedText(tabText(index), Qt::ElideRight, labelRect.width());
    p.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, label);
}

void TabBar::mousePressEvent(QMouseEvent *e)
{
    int index = tabAt(e->position().toPoint());
    if (e->button() == Qt::RightButton) {
        if (index >= 0) {
            setCurrentIndex(index);
            emit tabContextMenu(index, e->globalPosition().toPoint());
        }
        return;
    }
    if (e->button() == Qt::LeftButton) {
        pressed_ = index;
        pressPos_ = e->position().toPoint();
        dragging_ = false;
    }
    QTabBar::mousePressEvent(e);
}

void TabBar::mouseMoveEvent(QMouseEvent *e)
{
    if (pressed_ >= 0 && (e->buttons() & Qt::LeftButton) &&
        qAbs(e->position().toPoint().x() - pressPos_.x()) > kDragStart) {
        if (!dragging_) {
            setCursor(Qt::DragMoveCursor);
            dragImage_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
            dragImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
            dragImage_->setPixmap(grab(tabRect(pressed_)));
            dragImage_->setWindowOpacity(0.7);
            dragImage_->show();
        }
        dragging_ = true;
        dragImage_->move(e->globalPosition().toPoint() + QPoint(8, 8));
    }
    update(); // the tab under the pointer
}

void TabBar::mouseReleaseEvent(QMouseEvent *e)
{
    if (dragging_ && e->button() == Qt::LeftButton) {
        endDrag();
        int target = tabAt(e->position().toPoint());
        int from = pressed_;
        dragging_ = false;
        pressed_ = -1;
        if (target >= 0 && target != from) emit tabDropped(from, target);
        return;
    }
    pressed_ = -1;
    QTabBar::mouseReleaseEvent(e);
}

void TabBar::endDrag()
{
    unsetCursor();
    delete dragImage_;
    dragImage_ = nullptr;
}

void TabBar::mouseDoubleClickEvent(QMouseEvent *e)
{
    int index = tabAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && index >= 0) emit tabDoubleClicked2(index);
}

} // namespace vetra
