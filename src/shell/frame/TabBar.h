#pragma once
// The tab strip: draws its own tabs (icon, label 20 pixels right of the icon, active colour, the
// highlighted message tab, flat buttons), drags tabs to move them and reports clicks to the frame.
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QVector>

namespace vetra {

constexpr int kTabStripHeight = 26;

class TabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);
    ~TabBar() override { delete dragImage_; }

    void setIconStrip(const QPixmap &strip) { icons_ = strip; update(); }
    void setTabIconIndex(int index, int icon);
    int tabIconIndex(int index) const;
    void setButtonTabs(bool on) { buttonTabs_ = on; update(); }
    void setActiveTextColour(const QColor &c) { activeText_ = c; update(); }
    void setAtBottom(bool bottom) { setShape(bottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth); }

    static constexpr int kBellIcon = 5;

signals:
    void tabDropped(int from, int to);
    void tabDoubleClicked2(int index);
    void tabContextMenu(int index, QPoint globalPos);

protected:
    QSize tabSizeHint(int index) const override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;

private:
    void paintTab(QPainter &p, int index);
    QPixmap iconAt(int icon) const;

    QPixmap icons_;
    QVector<int> iconOf_;
    bool buttonTabs_ = true;
    QColor activeText_;
    int pressed_ = -1;
    QPoint pressPos_;
    bool dragging_ = false;
    QLabel *dragImage_ = nullptr; // the dragged tab's picture at the pointer
    void endDrag();
};

} // namespace vetra
