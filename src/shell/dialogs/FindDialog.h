#pragma once
// The modeless find dialog over a FindDialogModel: "查找内容(&N):", match case, up or down, the
// whole-buffer box, "查找下一个(&F)" and "取消". At most one exists; the frame raises it again.
#include <QDialog>
#include <functional>

#include "shell/dialogs/FindDialogModel.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vetra {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(const std::string &lastText, QWidget *parent = nullptr);
    FindDialogModel &model() { return model_; }
    QLineEdit *textField() const { return text_; }
    QCheckBox *matchCaseBox() const { return matchCase_; }
    QCheckBox *wholeBufferBox() const { return wholeBuffer_; }
    QRadioButton *upButton() const { return up_; }
    QPushButton *findNextButton() const { return findNext_; }

    // Find next pressed with the model read from the controls.
    std::function<void(const FindDialogModel &)> onFindNext;

private:
    void readControls();

    FindDialogModel model_;
    QLineEdit *text_ = nullptr;
    QCheckBox *matchCase_ = nullptr;
    QCheckBox *wholeBuffer_ = nullptr;
    QRadioButton *up_ = nullptr;
    QRadioButton *down_ = nullptr;
    QPushButton *findNext_ = nullptr;
};

} // namespace vetra
