#pragma once
// The tree control of the site list: one item per entry with its kind's icon, and dragging with
// the left button by hand (mouse capture, a picture of the entry under the pointer, a 200 ms timer,
// auto-expand after 1200 ms over a folder, move/copy/not-allowed cursors), so the drop menu and the
// rules stay with the dialog.
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "formats/SiteTree.h"

namespace vetra {

// The 16x16 pictures of "Icons.bmp" (magenta transparent); null icons where the strip has none.
std::vector<QIcon> StripIcons(const QString &path);

class SiteTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit SiteTreeView(QWidget *parent = nullptr);

    // Items for the tree's roots and everything below; expansion of the entries kept.
    void show(const SiteTree &tree, const QString &iconStrip);
    SiteEntry *entryOf(const QTreeWidgetItem *item) const;
    QTreeWidgetItem *itemOf(const SiteEntry *entry) const;
    void expandEntry(const SiteEntry *entry);

    std::function<bool(const SiteEntry &)> draggable;
    std::function<void(SiteEntry &source, SiteEntry &target, bool copy, QPoint globalPos)> dropped;

    // While dragging: the cursor shown (Qt::DragMoveCursor, Qt::DragCopyCursor or Qt::ForbiddenCursor).
    bool dragging() const { return dragging_; }
    Qt::CursorShape dragCursor() const { return cursor_; }
    QTreeWidgetItem *dropHighlight() const { return hover_; }
    // The dragged entry's picture, kept where the entry sat relative to the pointer.
    const QWidget *dragImage() const { return &image_; }

    static constexpr int kTickMs = 200;
    static constexpr int kExpandAfterMs = 1000; // hover time that expands on the tick after

protected:
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void keyReleaseEvent(QKeyEvent *) override;

private:
    void add(QTreeWidgetItem *parent, const SiteEntry &entry, const std::vector<QIcon> &icons);
    QTreeWidgetItem *entryItemAt(QPoint viewportPos) const; // on an item's icon or label only
    void startDrag();
    void endDrag();
    void setCursorShape(Qt::CursorShape shape);
    void setHover(QTreeWidgetItem *item);
    void showDragImage(QPoint globalPos);
    void tick();

    std::map<const SiteEntry *, QTreeWidgetItem *> items_;
    QTimer timer_;
    bool dragging_ = false;
    QPoint pressPos_;
    QTreeWidgetItem *source_ = nullptr;
    QTreeWidgetItem *hover_ = nullptr;
    int hoverMs_ = 0;
    Qt::CursorShape cursor_ = Qt::ArrowCursor;
    QLabel image_;
    QPoint imageOffset_; // from the pointer to the picture's corner
};

} // namespace vetra
