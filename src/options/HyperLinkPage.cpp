#include "options/HyperLinkPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "options/OptionWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

// The model's texts, marked below Qt; any other text passes unchanged.
QString U(const std::string &utf8) { return UiText(utf8.c_str()); }

} // namespace

HyperLinkPage::HyperLinkPage(const AppConfig &config, QWidget *parent)
    : QWidget(parent), underline_(new QCheckBox(tr("BBS画面检测到超链结显示下划线"))),
      jump_(new QCheckBox(tr("BBS 画面点选超链接后自动跳到新连线画面"))), list_(new QTreeWidget), kind_(new QLineEdit),
      program_(new QLineEdit), browse_(new QPushButton(tr("浏览"))), colour_(new ColourButton), new_(new QPushButton(tr("新建 (&A)"))),
      edit_(new QPushButton), delete_(new QPushButton)
{
    list_->setColumnCount(2);
    list_->setHeaderLabels({tr("超链接"), tr("打开程序")});
    list_->setRootIsDecorated(false);
    list_->setColumnWidth(0, 100);
    auto *grid = new QGridLayout(this);
    grid->addWidget(underline_, 0, 0, 1, 4);
    grid->addWidget(jump_, 1, 0, 1, 4);
    grid->addWidget(new QLabel(tr("自动检测下列超链结，并用指定程序打开 (空白未指定则使用默认程序)：")), 2, 0, 1, 4);
    grid->addWidget(list_, 3, 0, 1, 4);
    grid->addWidget(new QLabel(tr("超链接种类：")), 4, 0);
    grid->addWidget(kind_, 4, 1);
    grid->addWidget(new QLabel(tr("下划线颜色：")), 4, 2);
    grid->addWidget(colour_, 4, 3);
    grid->addWidget(new QLabel(tr("打开程序：")), 5, 0);
    grid->addWidget(program_, 5, 1, 1, 2);
    grid->addWidget(browse_, 5, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new_);
    buttons->addWidget(edit_);
    buttons->addWidget(delete_);
    grid->addLayout(buttons, 6, 0, 1, 4);

    model_.ask = [this](const std::string &q, const std::string &caption) {
        return QMessageBox::question(this, U(caption), U(q), QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item || model_.editing()) return;
        model_.select(list_->indexOfTopLevelItem(item));
        refresh();
    });
    connect(new_, &QPushButton::clicked, this, [this] {
        model_.newRow();
        fillList();
        refresh();
    });
    connect(edit_, &QPushButton::clicked, this, [this] {
        readFields();
        model_.editOrSave();
        fillList();
        refresh();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        model_.deleteOrCancel();
        fillList();
        refresh();
    });
    connect(browse_, &QPushButton::clicked, this, [this] {
        // Programs here carry no ".exe": the chooser lists the files that may be run.
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(tr("可运行文件 (*)"));
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            program_->setText(dialog.selectedFiles().first());
    });
    connect(colour_, &ColourButton::colourChosen, this, [this](uint32_t c) { model_.colourChosen(c); });

    model_.attach(config);
    underline_->setChecked(model_.underlineLinks);
    jump_->setChecked(model_.jumpToOpenedLink);
    fillList();
    refresh();
}

void HyperLinkPage::fillList()
{
    QSignalBlocker block(list_);
    list_->clear();
    for (const LinkKind &k : model_.rows()) {
        auto *item = new QTreeWidgetItem(list_, {FromProgramText(k.scheme), FromProgramText(k.program)});
        item->setData(0, Qt::UserRole, uint(k.colour));
        item->setData(0, Qt::DecorationRole, ColourOf(k.colour)); // the underline colour beside its kind
    }
    if (model_.selected() >= 0) list_->setCurrentItem(list_->topLevelItem(model_.selected()));
}

void HyperLinkPage::readFields()
{
    if (!model_.editing()) return;
    model_.kindField = ToProgramText(kind_->text());
    model_.programField = ToProgramText(program_->text());
}

void HyperLinkPage::refresh()
{
    kind_->setText(FromProgramText(model_.kindField));
    program_->setText(FromProgramText(model_.programField));
    if (model_.hasColour()) colour_->setColour(model_.colourField);
    else colour_->clearColour();
    const bool fields = model_.fieldsEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{kind_, program_, browse_, colour_}) w->setEnabled(fields);
    list_->setEnabled(model_.listEnabled());
    new_->setEnabled(model_.newEnabled());
    edit_->setText(U(model_.editButtonText()));
    delete_->setText(U(model_.deleteButtonText()));
    edit_->setEnabled(model_.editEnabled());
    delete_->setEnabled(model_.deleteEnabled());
    if (sheetButtons) sheetButtons(model_.sheetButtonsEnabled());
    if (model_.focusKindField) {
        model_.focusKindField = false;
        kind_->setFocus();
    }
}

void HyperLinkPage::applyPage()
{
    model_.underlineLinks = underline_->isChecked();
    model_.jumpToOpenedLink = jump_->isChecked();
}

} // namespace vetra
