#include "options/KeyMapEditorDialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "options/KeyCaptureEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

// The model's texts, marked below Qt; key names pass unchanged.
QString U(const std::string &utf8) { return UiText(utf8.c_str()); }

} // namespace

KeyMapEditorDialog::KeyMapEditorDialog(KeyMap &map, QWidget *parent)
    : QDialog(parent), model_(map), list_(new QTreeWidget), key_(new KeyCaptureEdit(kCaptureStyleKeyMap)),
      value_(new QLineEdit), new_(new QPushButton), modify_(new QPushButton), delete_(new QPushButton),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setWindowTitle(UiText(KeyMapEditorModel::titleFormat()).arg(QString::fromStdString(model_.mapName())));
    list_->setColumnCount(2);
    list_->setHeaderLabels({tr("键盘按键"), tr("映射的设置数值")});
    list_->setRootIsDecorated(false);
    list_->setColumnWidth(0, 200);
    list_->setMinimumWidth(360);
    value_->setMaxLength(KeyMapEditorModel::kValueMaxChars);

    auto *grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("在此输入要定义的键盘按键  (直接按键)")), 1, 0, 1, 3);
    grid->addWidget(key_, 2, 0, 1, 3);
    grid->addWidget(new QLabel(tr("映射的设置数值")), 3, 0, 1, 3);
    grid->addWidget(value_, 4, 0, 1, 3);
    grid->addWidget(new_, 5, 0);
    grid->addWidget(modify_, 5, 1);
    grid->addWidget(delete_, 5, 2);
    grid->addWidget(buttons_, 6, 0, 1, 3);

    confirm = [this](const QString &q) {
        return QMessageBox::question(this, tr("确认"), q, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    error = [this](const QString &t) { QMessageBox::warning(this, tr("错误"), t); };

    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item || model_.editing()) return;
        model_.Select(list_->indexOfTopLevelItem(item));
        refresh();
    });
    connect(key_, &KeyCaptureEdit::captured, this, [this](uint16_t vk, uint8_t flags) { model_.capture().SetKey(vk, flags); });
    connect(value_, &QLineEdit::textEdited, this, [this](const QString &t) { model_.SetValue(ToProgramText(t)); });
    connect(new_, &QPushButton::clicked, this, [this] { pressEdit(false); });
    connect(modify_, &QPushButton::clicked, this, [this] { pressEdit(true); });
    connect(delete_, &QPushButton::clicked, this, &KeyMapEditorDialog::pressDelete);
    connect(buttons_, &QDialogButtonBox::accepted, this, &KeyMapEditorDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &KeyMapEditorDialog::reject);
    fillList();
    refresh();
}

void KeyMapEditorDialog::fillList()
{
    QSignalBlocker block(list_);
    list_->clear();
    for (const KeyMapRow &r : model_.rows()) {
        auto *item = new QTreeWidgetItem(list_, {U(r.keyText()), FromProgramText(r.value)});
        item->setData(0, Qt::UserRole, r.itemData());
    }
    if (model_.selected() >= 0) list_->setCurrentItem(list_->topLevelItem(model_.selected()));
}

void KeyMapEditorDialog::refresh()
{
    const bool editing = model_.editing();
    list_->setEnabled(model_.listEnabled());
    for (QAbstractButton *b : buttons_->buttons()) b->setEnabled(model_.okCancelEnabled());
    key_->setEnabled(model_.fieldsEnabled());
    value_->setEnabled(model_.fieldsEnabled());
    new_->setText(U(model_.newButtonText()));
    modify_->setText(U(model_.modifyButtonText()));
    delete_->setText(U(model_.deleteButtonText()));
    new_->setEnabled(!editing || model_.mode() == KeyMapEditMode::NewEntry);
    modify_->setEnabled(editing ? model_.mode() == KeyMapEditMode::Modify : model_.selected() >= 0);
    delete_->setEnabled(editing || model_.selected() >= 0);
    key_->showKey(model_.capture().vk(), model_.capture().flags());
    value_->setText(FromProgramText(model_.value()));
}

void KeyMapEditorDialog::pressEdit(bool modify)
{
    if (!model_.editing()) {
        if (modify) model_.BeginModify();
        else model_.BeginNew();
        refresh();
        key_->setFocus();
        return;
    }
    const KeyMapSaveResult result = model_.Save();
    if (const char *text = KeyMapEditorModel::SaveErrorText(result)) {
        error(U(text));
        return;
    }
    fillList();
    refresh();
    list_->setFocus();
}

void KeyMapEditorDialog::pressDelete()
{
    if (model_.editing()) {
        model_.CancelEdit();
    } else if (model_.selected() >= 0 && confirm(tr("确定删除?"))) {
        model_.DeleteSelected();
        fillList();
    }
    refresh();
}

void KeyMapEditorDialog::accept()
{
    if (model_.editing()) return;
    model_.Accept();
    QDialog::accept();
}

void KeyMapEditorDialog::keyPressEvent(QKeyEvent *e)
{
    if (model_.editing() && e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void KeyMapEditorDialog::closeEvent(QCloseEvent *e)
{
    if (model_.editing()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool EditKeyMap(KeyMap &map, QWidget *parent)
{
    KeyMapEditorDialog dialog(map, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vetra
