#include "options/HotKeyDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "conn/KeyMap.h"
#include "formats/MenuFile.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"
#include "view/VirtualKeys.h"

namespace vetra {
namespace {

const char kSeparatorText[] = "──────────";

// Menu captions carry their key after a TAB. Drawn as is, the TAB glues some keys to their
// caption and leaves the others ragged; the key goes to the right edge, as in a menu.
class CaptionKeyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const qsizetype tab = opt.text.indexOf('\t');
        if (tab < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString key = opt.text.mid(tab + 1);
        opt.text.truncate(tab);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        painter->save();
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text.adjusted(0, 0, -kKeyMargin, 0), Qt::AlignRight | Qt::AlignVCenter, key);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for the gap a menu leaves between caption and key.
        if (index.data().toString().contains('\t')) size.rwidth() += 4 * kKeyMargin;
        return size;
    }

private:
    static constexpr int kKeyMargin = 8;
};

} // namespace

HotKeyDialog::HotKeyDialog(const std::string &uiPath, QWidget *parent, const std::string &readFrom)
    : QDialog(parent), path_(uiPath)
{
    setWindowTitle(tr("自定义操作热键"));
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setItemDelegate(new CaptionKeyDelegate(tree_));
    keys_ = new QListWidget;
    capture_ = new KeyCaptureEdit;
    holder_ = new QLabel;
    letter_ = new QLineEdit;
    letter_->setMaximumWidth(40);
    apply_ = new QPushButton(tr("应用这个热键"));
    remove_ = new QPushButton(tr("删除选定的热键"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));

    auto *side = new QGridLayout;
    side->addWidget(new QLabel(tr("本功能当前使用的热键：")), 0, 0, 1, 2);
    side->addWidget(keys_, 1, 0, 1, 2);
    side->addWidget(remove_, 2, 0, 1, 2);
    side->addWidget(new QLabel(tr("热键：")), 3, 0);
    side->addWidget(capture_, 3, 1);
    side->addWidget(new QLabel(tr("此热键当前指定给：")), 4, 0, 1, 2);
    side->addWidget(holder_, 5, 0, 1, 2);
    side->addWidget(new QLabel(tr("菜单快捷字母：")), 6, 0);
    side->addWidget(letter_, 6, 1);
    side->addWidget(apply_, 7, 0, 1, 2);
    side->setRowStretch(8, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(tree_, 1);
    body->addLayout(side);
    auto *all = new QVBoxLayout(this);
    all->addLayout(body);
    all->addWidget(buttons);
    resize(640, 480);

    model_.ask = [this](const std::string &q) { return askUser(q); };
    MenuFile file;
    (void)ReadMenuFile(readFrom.empty() ? path_ : readFrom, file); // missing: an empty tree; damaged: what could be read
    model_.Load(file);
    buildTree();

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { entrySelected(); });
    connect(keys_, &QListWidget::currentRowChanged, this, [this](int row) { model_.SelectKeyLine(row); });
    connect(capture_, &KeyCaptureEdit::captured, this, [this](uint16_t vk, uint8_t flags) {
        model_.CaptureKey({uint8_t(flags & kAccelKeyMods), vk});
        holder_->setText(UiProgramText(ShownCaption(model_.holderText())));
    });
    connect(letter_, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = letter_->cursorPosition() - 1;
        const QString typed = text.isEmpty() ? QString() : text.mid(at >= 0 ? at : 0, 1);
        model_.SetAccessLetter(ToProgramText(typed));
        letter_->setText(FromProgramText(model_.accessLetter()));
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (!model_.Apply()) return;
        refreshTexts();
        refreshSide();
        holder_->setText(UiProgramText(ShownCaption(model_.holderText())));
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (!model_.RemoveSelectedKey()) return;
        refreshTexts();
        refreshSide();
        capture_->showKey(0, 0);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &HotKeyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &HotKeyDialog::reject);
    entrySelected();
}

void HotKeyDialog::buildTree()
{
    const std::vector<HotKeyEntry> &entries = model_.entries();
    items_.assign(entries.size(), nullptr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const HotKeyEntry &e = entries[i];
        QTreeWidgetItem *item = e.parent < 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(items_[size_t(e.parent)]);
        item->setData(0, Qt::UserRole, int(i));
        items_[i] = item;
    }
    refreshTexts();
    tree_->expandAll();
    if (!items_.empty()) tree_->scrollToItem(items_.front());
}

void HotKeyDialog::refreshTexts()
{
    const std::vector<HotKeyEntry> &entries = model_.entries();
    for (size_t i = 0; i < entries.size() && i < items_.size(); ++i)
        items_[i]->setText(0, entries[i].isSeparator() ? QString::fromUtf8(kSeparatorText)
                                                            : FromProgramText(ShownCaption(entries[i].text)));
}

void HotKeyDialog::entrySelected()
{
    QTreeWidgetItem *item = tree_->currentItem();
    if (item) model_.Select(item->data(0, Qt::UserRole).toInt());
    capture_->showKey(0, 0);
    holder_->clear();
    letter_->setText(FromProgramText(model_.accessLetter()));
    refreshSide();
}

void HotKeyDialog::refreshSide()
{
    keys_->blockSignals(true);
    keys_->clear();
    for (const HotKey &k : model_.keyList()) keys_->addItem(UiProgramText(HotKeyText(k)));
    keys_->setCurrentRow(model_.keyListSelection());
    keys_->blockSignals(false);
    const bool item = tree_->currentItem() != nullptr;
    capture_->setEnabled(item && model_.keyEnabled());
    letter_->setEnabled(item && model_.letterEnabled());
    apply_->setEnabled(item && (model_.keyEnabled() || model_.letterEnabled()));
    remove_->setEnabled(item && model_.keyEnabled() && !model_.keyList().empty());
}

bool HotKeyDialog::askUser(const std::string &question)
{
    const QString text = UiProgramText(question);
    if (confirm) return confirm(text);
    return QMessageBox::question(this, tr("确认"), text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void HotKeyDialog::accept()
{
    if (!WriteMenuFile(path_, model_.Result())) return;
    QDialog::accept();
}

bool RunHotKeyDialog(const std::string &uiPath, QWidget *parent, const std::string &readFrom)
{
    HotKeyDialog dialog(uiPath, parent, readFrom);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vetra
