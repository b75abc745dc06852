#pragma once
// The ANSI colour bar (dialog 143, band 3 of the main window): "背景" (328) and "前景" (329)
// painted in their colour with a pop-up of swatches, "闪烁" (330), "送出" (331) and the arrow
// (332) with its menu of three. The numbers are the commands' that reach them by hot key.
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "editor/ColourBarModel.h"

class QCheckBox;
class QToolButton;

namespace vetra {

// A colour button: filled with its colour, the caption black on a light colour and white
// otherwise, sunken while pressed and raised otherwise.
class SwatchButton : public QPushButton {
    Q_OBJECT
public:
    SwatchButton(const QString &caption, std::function<uint32_t()> colour, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::function<uint32_t()> colour_;
};

// The pop-up of `count` swatches (50 x 16 pixels each), palette entries 0 … count-1; the one under
// the pointer has a raised edge. Closes on a choice or a click outside.
class SwatchPopup : public QWidget {
    Q_OBJECT
public:
    SwatchPopup(const std::array<uint32_t, 16> &palette, int count, std::function<void(int)> chosen, QWidget *parent);
    static constexpr int kItemWidth = 50, kItemHeight = 16;
    int highlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    int itemAt(QPoint p) const;

    const std::array<uint32_t, 16> &palette_;
    int count_;
    int highlighted_ = -1;
    std::function<void(int)> chosen_;
};

class ColourBar : public QWidget {
    Q_OBJECT
public:
    ColourBar(ColourBarModel &model, const std::array<uint32_t, 16> &palette, QWidget *parent = nullptr);

    SwatchButton *foregroundButton() const { return fg_; }
    SwatchButton *backgroundButton() const { return bg_; }
    QCheckBox *blinkBox() const { return blink_; }
    QToolButton *sendButton() const { return send_; }
    QToolButton *menuButton() const { return menu_; }
    // The pop-up for foreground (16 swatches) or background (8) under its button; tests pick in it.
    SwatchPopup *openPopup(BarPart part);

    // A choice was made (the model already holds it): apply it to the editor, give the view focus.
    std::function<void(BarPart)> onChoice;
    // Command 332 by hot key: the arrow's menu under it.
    void showSendMenu();
    // The send button's and the arrow menu's actions (commands 331, 32893-32895).
    void setSendActions(QAction *send, const std::array<QAction *, 3> &menuItems);

private:
    ColourBarModel &model_;
    const std::array<uint32_t, 16> &palette_;
    SwatchButton *fg_ = nullptr;
    SwatchButton *bg_ = nullptr;
    QCheckBox *blink_ = nullptr;
    QToolButton *send_ = nullptr;
    QToolButton *menu_ = nullptr;
};

} // namespace vetra
