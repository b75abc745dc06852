#pragma once
// Dialog 145 ("设置背景"): the brightness slider 1078, radio buttons 100-104, the path field 1072
// and "浏览 (&B)" 1080, bound to a BackgroundDialogModel.
#include <QDialog>
#include <functional>

#include "view/BackgroundDialogModel.h"

class QButtonGroup;
class QLineEdit;
class QSlider;

namespace vetra {

class BackgroundDialog : public QDialog {
    Q_OBJECT
public:
    BackgroundDialog(const AppConfig &config, QWidget *parent = nullptr);
    BackgroundDialogModel &model() { return model_; }
    QSlider *slider() const { return slider_; }
    QButtonGroup *modes() const { return modes_; }
    QLineEdit *pathField() const { return path_; }

    // The bitmap chooser; replaceable for tests. Empty: cancelled.
    std::function<QString()> choosePicture;
    // The refusal message box; replaceable for tests.
    std::function<void(const QString &)> showRefusal;

    void accept() override;

private:
    void readControls();

    BackgroundDialogModel model_;
    QSlider *slider_ = nullptr;
    QButtonGroup *modes_ = nullptr;
    QLineEdit *path_ = nullptr;
};

} // namespace vetra
