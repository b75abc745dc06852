#include "sites/SiteTreeView.h"
#include "platform/qt/UiLanguage.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <set>

#include "platform/qt/QtPictures.h"
#include "platform/qt/QtText.h"

namespace vetra {

namespace {

constexpr int kEntryRole = Qt::UserRole + 1;

QString Shown(const std::string &text)
{
    QString s = FromProgramText(text);
    s.replace('\t', "    ");
    return s;
}

} // namespace

std::vector<QIcon> StripIcons(const QString &path)
{
    std::vector<QIcon> icons(16);
    const QPixmap strip = LoadPictureStrip(path);
    for (int i = 0; i * 16 + 16 <= strip.width() && i < 16; ++i) icons[i] = QIcon(strip.copy(i * 16, 0, 16, 16));
    return icons;
}

SiteTreeView::SiteTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName("siteTree");
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setStyleSheet("QTreeView::item { height: 20px; }");
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &SiteTreeView::tick);
    // A window of its own so the picture can leave the tree; it never takes the pointer or focus.
    image_.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    image_.setAttribute(Qt::WA_TransparentForMouseEvents);
    image_.setAttribute(Qt::WA_ShowWithoutActivating);
}

void SiteTreeView::show(const SiteTree &tree, const QString &iconStrip)
{
    std::set<const SiteEntry *> expanded;
    for (auto &[entry, item] : items_)
        if (item->isExpanded()) expanded.insert(entry);
    hover_ = source_ = nullptr;
    items_.clear();
    clear();
    const std::vector<QIcon> icons = StripIcons(iconStrip);
    for (const auto &root : tree.top.children) add(nullptr, *root, icons);
    for (auto &[entry, item] : items_)
        if (expanded.count(entry)) item->setExpanded(true);
}

void SiteTreeView::add(QTreeWidgetItem *parent, const SiteEntry &entry, const std::vector<QIcon> &icons)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    // The four roots are the program's own names, shown in the interface language.
    item->setText(0, parent ? Shown(entry.text) : UiProgramText(entry.text));
    item->setData(0, kEntryRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&entry)));
    int icon = EntryIcon(static_cast<char>(entry.kind));
    if (icon >= 0) {
        QIcon i = icons[icon];
        // A cut entry shows dimmed until it is pasted or another is marked.
        item->setIcon(0, entry.cutMark ? QIcon(i.pixmap(16, QIcon::Disabled)) : i);
    }
    items_[&entry] = item;
    for (const auto &child : entry.children) add(item, *child, icons);
}

SiteEntry *SiteTreeView::entryOf(const QTreeWidgetItem *item) const
{
    return item ? reinterpret_cast<SiteEntry *>(item->data(0, kEntryRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem *SiteTreeView::itemOf(const SiteEntry *entry) const
{
    auto it = items_.find(entry);
    return it == items_.end() ? nullptr : it->second;
}

void SiteTreeView::expandEntry(const SiteEntry *entry)
{
    for (QTreeWidgetItem *i = itemOf(entry); i; i = i->parent()) i->setExpanded(true);
}

QTreeWidgetItem *SiteTreeView::entryItemAt(QPoint pos) const
{
    QTreeWidgetItem *item = itemAt(pos);
    if (!item) return nullptr;
    QRect r = visualItemRect(item);
    // The icon and label, not the empty row to their right.
    const int textWidth = fontMetrics().horizontalAdvance(item->text(0)) + iconSize().width() + 12;
    return pos.x() <= r.left() + textWidth ? item : nullptr;
}

void SiteTreeView::mousePressEvent(QMouseEvent *e)
{
    QTreeWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        pressPos_ = e->position().toPoint();
        source_ = entryItemAt(pressPos_);
    }
}

void SiteTreeView::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (!dragging_) {
        if ((e->buttons() & Qt::LeftButton) && source_ &&
            (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance())
            startDrag();
        if (!dragging_) return; // no rubber band or drag of the base class
    }
    showDragImage(e->globalPosition().toPoint());
    if (pos.y() >= viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    else if (pos.y() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    setHover(entryItemAt(pos));
}

void SiteTreeView::mouseReleaseEvent(QMouseEvent *e)
{
    if (!dragging_) {
        QTreeWidget::mouseReleaseEvent(e);
        source_ = nullptr;
        return;
    }
    QTreeWidgetItem *target = entryItemAt(e->position().toPoint());
    SiteEntry *s = entryOf(source_), *t = entryOf(target);
    const bool copy = (e->modifiers() & Qt::ControlModifier) != 0;
    const bool allowed = cursor_ != Qt::ForbiddenCursor;
    endDrag();
    if (allowed && s && t && s != t && dropped) dropped(*s, *t, copy, e->globalPosition().toPoint());
}

void SiteTreeView::keyPressEvent(QKeyEvent *e)
{
    if (!dragging_) return QTreeWidget::keyPressEvent(e);
    if (e->key() == Qt::Key_Escape) endDrag();
    else if (e->key() == Qt::Key_Control && cursor_ != Qt::ForbiddenCursor) setCursorShape(Qt::DragCopyCursor);
}

void SiteTreeView::keyReleaseEvent(QKeyEvent *e)
{
    if (!dragging_) return QTreeWidget::keyReleaseEvent(e);
    if (e->key() == Qt::Key_Control && cursor_ != Qt::ForbiddenCursor) setCursorShape(Qt::DragMoveCursor);
}

void SiteTreeView::startDrag()
{
    dragging_ = true;
    SiteEntry *s = entryOf(source_);
    // The viewport takes the grab: the scroll area itself drops mouse events sent to it.
    viewport()->grabMouse();
    setFocus();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    setCursorShape(s && draggable && draggable(*s) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    hoverMs_ = 0;
    timer_.start();
    if (source_) {
        const QRect row = visualItemRect(source_);
        const QString text = source_->text(0);
        const int width = iconSize().width() + 6 + fontMetrics().horizontalAdvance(text) + 4;
        QPixmap picture(width, row.height());
        picture.fill(palette().base().color());
        QPainter p(&picture);
        p.setOpacity(0.6); // faint, as a picture of the entry rather than the entry itself
        source_->icon(0).paint(&p, QRect(2, (row.height() - 16) / 2, 16, 16));
        p.setPen(palette().text().color());
        p.drawText(QRect(iconSize().width() + 6, 0, width, row.height()), Qt::AlignVCenter, text);
        p.end();
        image_.setPixmap(picture);
        image_.resize(picture.size());
        const QPoint corner = viewport()->mapToGlobal(row.topLeft());
        imageOffset_ = corner - viewport()->mapToGlobal(pressPos_);
    }
}

void SiteTreeView::showDragImage(QPoint globalPos)
{
    if (!source_) return;
    image_.move(globalPos + imageOffset_);
    if (!image_.isVisible()) image_.show();
}

void SiteTreeView::endDrag()
{
    dragging_ = false;
    timer_.stop();
    image_.hide();
    setHover(nullptr);
    viewport()->releaseMouse();
    QApplication::restoreOverrideCursor();
    cursor_ = Qt::ArrowCursor;
    source_ = nullptr;
}

void SiteTreeView::setCursorShape(Qt::CursorShape shape)
{
    cursor_ = shape;
    QApplication::changeOverrideCursor(shape);
}

void SiteTreeView::setHover(QTreeWidgetItem *item)
{
    if (item == hover_) return;
    if (hover_) hover_->setBackground(0, QBrush());
    hover_ = item;
    hoverMs_ = 0;
    if (hover_) hover_->setBackground(0, palette().highlight().color().lighter(160));
}

void SiteTreeView::tick()
{
    if (!hover_ || hoverMs_ > kExpandAfterMs) return;
    hoverMs_ += kTickMs;
    if (hoverMs_ > kExpandAfterMs && hover_->childCount() > 0) hover_->setExpanded(true);
}

} // namespace vetra
