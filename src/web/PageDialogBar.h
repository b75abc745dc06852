#pragma once
// The thin widget over a tab's PageDialogs: the page's current box, shown inside the tab above the
// page (never a window of its own), with its answer buttons.
#include <QFrame>
#include <functional>

#include "web/PageDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace vetra {

class PageDialogBar : public QFrame {
    Q_OBJECT
public:
    PageDialogBar(PageDialogs &dialogs, std::function<int64_t()> clockMs, QWidget *parent);
    // Shows the model's current box, or hides when there is none.
    void refresh();
    // Takes the keyboard when the tab is the one shown.
    void focusAnswer();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void answer(bool accepted);
    void fitText();

    static constexpr int kMaxTextHeight = 160;

    PageDialogs &dialogs_;
    QScrollArea *scroll_;
    std::function<int64_t()> clockMs_;
    QLabel *origin_, *text_, *note_, *behind_;
    QLineEdit *input_;
    QCheckBox *stop_;
    QPushButton *ok_, *cancel_;
};

} // namespace vetra
