#include "shell/dialogs/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace vetra {

FindDialog::FindDialog(const std::string &lastText, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("查找"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    model_.text = lastText;

    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("查找内容(&N):"), this);
    text_ = new QLineEdit(FromProgramText(model_.text), this);
    label->setBuddy(text_);
    grid->addWidget(label, 0, 0);
    grid->addWidget(text_, 0, 1);

    // The platform's whole-word box, given another meaning.
    wholeBuffer_ = new QCheckBox(tr("查找整个缓冲区(&B)"), this);
    matchCase_ = new QCheckBox(tr("区分大小写(&C)"), this);
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(wholeBuffer_);
    boxes->addWidget(matchCase_);
    grid->addLayout(boxes, 1, 0);

    auto *direction = new QGroupBox(tr("方向"), this);
    auto *dirLayout = new QHBoxLayout(direction);
    up_ = new QRadioButton(tr("向上(&U)"), direction);
    down_ = new QRadioButton(tr("向下(&D)"), direction);
    down_->setChecked(true);
    dirLayout->addWidget(up_);
    dirLayout->addWidget(down_);
    grid->addWidget(direction, 1, 1);

    auto *buttons = new QVBoxLayout;
    findNext_ = new QPushButton(tr("查找下一个(&F)"), this);
    findNext_->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    buttons->addWidget(findNext_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 2, 1);

    findNext_->setEnabled(model_.canFindNext());
    connect(text_, &QLineEdit::textChanged, this, [this] {
        readControls();
        findNext_->setEnabled(model_.canFindNext());
    });
    connect(findNext_, &QPushButton::clicked, this, [this] {
        readControls();
        if (model_.canFindNext() && onFindNext) onFindNext(model_);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void FindDialog::readControls()
{
    model_.text = ToProgramText(text_->text());
    model_.matchCase = matchCase_->isChecked();
    model_.down = down_->isChecked();
    model_.wholeBuffer = wholeBuffer_->isChecked();
}

} // namespace vetra
