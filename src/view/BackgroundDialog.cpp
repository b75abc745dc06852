#include "view/BackgroundDialog.h"
#include "platform/qt/UiLanguage.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace vetra {

BackgroundDialog::BackgroundDialog(const AppConfig &config, QWidget *parent) : QDialog(parent), model_(config)
{
    setWindowTitle(tr("设置背景"));
    choosePicture = [this] {
        QFileDialog dialog(this, QString(), QString(), tr("位图文件(*.bmp)"));
        dialog.setDefaultSuffix("bmp");
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                        : QString();
    };
    showRefusal = [this](const QString &text) { QMessageBox::warning(this, tr("注意"), text); };

    auto *layout = new QVBoxLayout(this);
    auto *brightRow = new QHBoxLayout;
    brightRow->addWidget(new QLabel(tr("背景亮度："), this));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("1078");
    slider_->setRange(0, 10);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setValue(model_.brightness);
    brightRow->addWidget(slider_);
    layout->addLayout(brightRow);

    auto *box = new QGroupBox(this);
    auto *boxLayout = new QVBoxLayout(box);
    modes_ = new QButtonGroup(this);
    for (int m = 0; m < BackgroundDialogModel::kModes; ++m) {
        auto *radio = new QRadioButton(UiText(BackgroundDialogModel::modeCaption(m)), box);
        radio->setObjectName(QString::number(BackgroundDialogModel::kFirstRadio + m));
        modes_->addButton(radio, m);
        boxLayout->addWidget(radio);
    }
    modes_->button(model_.mode)->setChecked(true);
    layout->addWidget(box);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(tr("背景图片路径："), this));
    path_ = new QLineEdit(FromProgramText(model_.path), this);
    path_->setObjectName("1072");
    pathRow->addWidget(path_);
    auto *browse = new QPushButton(tr("浏览 (&B)"), this);
    browse->setObjectName("1080");
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = choosePicture();
        if (!chosen.isEmpty()) path_->setText(chosen);
    });
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &BackgroundDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void BackgroundDialog::readControls()
{
    model_.brightness = slider_->value();
    model_.mode = std::max(0, modes_->checkedId());
    model_.path = ToProgramText(path_->text());
}

void BackgroundDialog::accept()
{
    readControls();
    const std::string refusal = model_.refusal();
    if (!refusal.empty()) {
        showRefusal(UiText(refusal.c_str()));
        return; // the dialog stays open
    }
    QDialog::accept();
}

} // namespace vetra
