#include "shell/HotKeyDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "conn/KeyMap.h"
#include "core/CodePage.h"
#include "formats/MenuFile.h"
#include "platform/qt/QtText.h"

namespace vetra {
namespace {

struct QtVk {
    int key;
    uint16_t vk;
};

// Keys outside the letter, digit and function-key ranges. Shifted symbols of the US layout name
// the key they are on, so Shift+1 is captured as Shift and the 1 key.
constexpr QtVk kKeys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},        {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},       {Qt::Key_Left, 37},        {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},
    {Qt::Key_NumLock, 144},   {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},     {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},     {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},     {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
    {Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},         {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},   {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// The keypad's own keys when Qt marks them with the keypad modifier.
constexpr QtVk kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110},
    {Qt::Key_Slash, 111},    {Qt::Key_Delete, 46}, {Qt::Key_Insert, 45},
};

template <size_t N>
uint16_t Lookup(const QtVk (&table)[N], int key)
{
    for (const QtVk &k : table)
        if (k.key == key) return k.vk;
    return 0;
}

const char kSeparatorText[] = "──────────";

} // namespace

uint16_t VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers, bool *extended)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (extended) *extended = !keypad;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return uint16_t(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return uint16_t(keypad ? 96 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(112 + (key - Qt::Key_F1));
    if (keypad)
        if (uint16_t vk = Lookup(kKeypadKeys, key); vk && vk >= 106) return vk;
    return Lookup(kKeys, key);
}

KeyCaptureEdit::KeyCaptureEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void KeyCaptureEdit::showKey(uint16_t vk, uint8_t flags)
{
    model_.SetKey(vk, flags);
    setText(vk ? QString::fromStdString(model_.text()) : QString());
}

bool KeyCaptureEdit::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void KeyCaptureEdit::keyPressEvent(QKeyEvent *e)
{
    bool extended = true;
    const uint16_t vk = VirtualKeyOf(e->key(), e->modifiers(), &extended);
    if (!vk) return;
    const bool modifier = vk == vk::kShift || vk == vk::kControl || vk == vk::kMenu;
    if (!modifier) {
        // Qt knows which modifiers are down, including those pressed before the field had the
        // focus or held over from the previous key.
        model_.SetKey(0, 0);
        if (e->modifiers() & Qt::ShiftModifier) model_.KeyDown(vk::kShift, false);
        if (e->modifiers() & Qt::ControlModifier) model_.KeyDown(vk::kControl, false);
        if (e->modifiers() & Qt::AltModifier) model_.KeyDown(vk::kMenu, false);
    }
    const bool done = model_.KeyDown(vk, extended);
    setText(QString::fromStdString(model_.text()));
    if (done) emit captured(model_.vk(), model_.flags());
}

void KeyCaptureEdit::keyReleaseEvent(QKeyEvent *e)
{
    if (uint16_t vk = VirtualKeyOf(e->key(), e->modifiers())) model_.KeyUp(vk);
    if (!model_.completed()) setText(model_.flags() ? QString::fromStdString(model_.text()) : QString());
}

void KeyCaptureEdit::focusOutEvent(QFocusEvent *e)
{
    model_.FocusLost();
    if (!model_.completed()) clear();
    QLineEdit::focusOutEvent(e);
}

HotKeyDialog::HotKeyDialog(const std::string &uiPath, QWidget *parent) : QDialog(parent), path_(uiPath)
{
    setWindowTitle(QString::fromUtf8("自定义操作热键"));
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    keys_ = new QListWidget;
    capture_ = new KeyCaptureEdit;
    holder_ = new QLabel;
    letter_ = new QLineEdit;
    letter_->setMaximumWidth(40);
    apply_ = new QPushButton(QString::fromUtf8("应用这个热键"));
    remove_ = new QPushButton(QString::fromUtf8("删除选定的热键"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));

    auto *side = new QGridLayout;
    side->addWidget(new QLabel(QString::fromUtf8("本功能当前使用的热键：")), 0, 0, 1, 2);
    side->addWidget(keys_, 1, 0, 1, 2);
    side->addWidget(remove_, 2, 0, 1, 2);
    side->addWidget(new QLabel(QString::fromUtf8("热键：")), 3, 0);
    side->addWidget(capture_, 3, 1);
    side->addWidget(new QLabel(QString::fromUtf8("此热键当前指定给：")), 4, 0, 1, 2);
    side->addWidget(holder_, 5, 0, 1, 2);
    side->addWidget(new QLabel(QString::fromUtf8("菜单快捷字母：")), 6, 0);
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
    ReadMenuFile(path_, file); // missing: an empty tree; damaged: what could be read
    model_.Load(file);
    buildTree();

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { entrySelected(); });
    connect(keys_, &QListWidget::currentRowChanged, this, [this](int row) { model_.SelectKeyLine(row); });
    connect(capture_, &KeyCaptureEdit::captured, this, [this](uint16_t vk, uint8_t flags) {
        model_.CaptureKey({uint8_t(flags & kAccelKeyMods), vk});
        holder_->setText(FromProgramText(model_.holderText()));
    });
    connect(letter_, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = letter_->cursorPosition() - 1;
        const QString typed = text.isEmpty() ? QString() : text.mid(at >= 0 ? at : 0, 1);
        model_.SetAccessLetter(typed.toStdString());
        letter_->setText(FromProgramText(model_.accessLetter()));
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (!model_.Apply()) return;
        refreshTexts();
        refreshSide();
        holder_->setText(FromProgramText(model_.holderText()));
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
        items_[i]->setText(0, entries[i].isSeparator() ? QString::fromUtf8(kSeparatorText) : FromProgramText(entries[i].text));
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
    for (const HotKey &k : model_.keyList()) keys_->addItem(FromProgramText(HotKeyText(k)));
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
    const QString text = FromProgramText(question);
    if (confirm) return confirm(text);
    return QMessageBox::question(this, QString::fromUtf8("确认"), text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void HotKeyDialog::accept()
{
    if (!WriteMenuFile(path_, model_.Result())) return;
    QDialog::accept();
}

bool RunHotKeyDialog(const std::string &uiPath, QWidget *parent)
{
    HotKeyDialog dialog(uiPath, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vetra
