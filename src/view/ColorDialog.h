#pragma once
// Dialog 142: sixteen colour buttons in "正常颜色" and "高亮度颜色", "默认", OK and Cancel, bound
// to a ColorDialogModel.
#include <QDialog>
#include <QPushButton>
#include <array>

#include "view/ColorDialogModel.h"

namespace vetra {

class ColorButton : public QPushButton {
    Q_OBJECT
public:
    ColorButton(ColorDialogModel &model, int index, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ColorDialogModel &model_;
    int index_;
};

class ColorDialog : public QDialog {
    Q_OBJECT
public:
    ColorDialog(const std::array<uint32_t, 16> &palette, QWidget *parent = nullptr);
    ColorDialogModel &model() { return model_; }
    ColorButton *colourButton(int index) const { return buttons_[size_t(index & 15)]; }
    QPushButton *defaultButton() const { return default_; }

    // Opens the platform colour chooser; replaceable for tests.
    std::function<QColor(QColor start)> chooseColour;

private:
    void pick(int index);

    ColorDialogModel model_;
    std::array<ColorButton *, 16> buttons_{};
    QPushButton *default_ = nullptr;
};

} // namespace vetra
