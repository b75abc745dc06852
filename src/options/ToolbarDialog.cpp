#include "options/ToolbarDialog.h"
#include "core/UiText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/CommandTable.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {

ToolbarDialog::ToolbarDialog(ToolbarOrderModel &model, std::function<void(const std::vector<uint8_t> &)> changed,
                             QWidget *parent)
    : QDialog(parent), model_(model), changed_(std::move(changed)), available_(new QListWidget),
      shown_(new QListWidget)
{
    setWindowTitle(tr("自定义工具栏"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("可用工具栏按钮：")), 0, 0);
    grid->addWidget(new QLabel(tr("当前工具栏按钮：")), 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addWidget(shown_, 1, 2);
    auto *middle = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    auto button = [this](QBoxLayout *box, const char *text, std::function<bool()> act) {
        auto *b = new QPushButton(UiText(text));
        box->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, act] { apply(act()); });
    };
    button(middle, VETRA_TR_NOOP("vetra", "添加 ->"), [this] {
        QListWidgetItem *item = available_->currentItem();
        return item && model_.insert(item->data(Qt::UserRole).toInt(), shown_->currentRow() + 1);
    });
    button(middle, VETRA_TR_NOOP("vetra", "<- 删除"), [this] { return model_.remove(shown_->currentRow()); });
    button(right, VETRA_TR_NOOP("vetra", "重置"), [this] { model_.reset(); return true; });
    button(right, VETRA_TR_NOOP("vetra", "上移"), [this] {
        int row = shown_->currentRow();
        bool moved = model_.moveUp(row);
        if (moved) shown_->setProperty("select", row - 1);
        return moved;
    });
    button(right, VETRA_TR_NOOP("vetra", "下移"), [this] {
        int row = shown_->currentRow();
        bool moved = model_.moveDown(row);
        if (moved) shown_->setProperty("select", row + 1);
        return moved;
    });
    auto *close = new QPushButton(tr("关闭"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    right->addStretch();
    right->addWidget(close);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addLayout(right, 1, 3);
    fill();
}

QString ToolbarDialog::textOf(int tableIndex) const
{
    uint16_t command = model_.table()[tableIndex];
    if (command == 0) return tr("分隔符");
    return UiText(CommandTooltip(command).data()); // the table's literals end in a zero
}

void ToolbarDialog::fill()
{
    int keep = shown_->property("select").isValid() ? shown_->property("select").toInt() : shown_->currentRow();
    shown_->setProperty("select", QVariant());
    available_->clear();
    shown_->clear();
    for (int index : model_.available()) {
        auto *item = new QListWidgetItem(textOf(index), available_);
        item->setData(Qt::UserRole, index);
    }
    for (int index : model_.shown()) new QListWidgetItem(textOf(index), shown_);
    if (keep >= 0 && keep < shown_->count()) shown_->setCurrentRow(keep);
}

void ToolbarDialog::apply(bool changedModel)
{
    if (!changedModel) return;
    fill();
    if (changed_) changed_(model_.recordedOrder());
}

} // namespace vetra
