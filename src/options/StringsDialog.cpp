#include "options/StringsDialog.h"
#include "core/UiText.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "conn/KeyMap.h"
#include "options/KeyCaptureEdit.h"
#include "options/OptionWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

// The model's texts, marked below Qt; any other text passes unchanged.
QString U(const std::string &utf8) { return UiText(utf8.c_str()); }

QPushButton *Small(const char *text)
{
    auto *b = new QPushButton(UiText(text));
    b->setFixedWidth(32);
    return b;
}

} // namespace

StringsDialog::StringsDialog(std::vector<StringPage> pages, QWidget *parent)
    : QDialog(parent), model_(std::move(pages)), tabs_(new QTabBar), list_(new QTreeWidget), edit_(new QPlainTextEdit),
      control_(new QCheckBox(tr("文字内容包含控制字符，用^M表示Enter，^[表示ESC"))),
      ansi_(new QCheckBox(tr("文字内容包含ANSI颜色码，需做ESC转换成其他字符"))), key_(new KeyCaptureEdit(kCaptureStyleDefault)),
      up_(Small("▲")), down_(Small("▼"))
{
    setWindowTitle(tr("按下Enter可送出选定的文字，按下ESC取消 ( 用箭头键上下选字，左右换页 )"));
    setWindowIcon(QApplication::windowIcon());
    setSizeGripEnabled(true);
    const char *captions[] = {VETRA_TR_NOOP("vetra", "新建 (&A)"), VETRA_TR_NOOP("vetra", "修改 (&M)"), VETRA_TR_NOOP("vetra", "删除 (&D)"), VETRA_TR_NOOP("vetra", "送出 (&O)"), VETRA_TR_NOOP("vetra", "关闭 (&C)")};
    for (int i = 0; i < 5; ++i) buttons_[i] = new QPushButton(U(captions[i]));
    buttons_[3]->setDefault(true);
    const char *pageCaptions[] = {VETRA_TR_NOOP("vetra", "新"), VETRA_TR_NOOP("vetra", "改"), VETRA_TR_NOOP("vetra", "删"), "◀", "▶"};
    for (int i = 0; i < 5; ++i) pageButtons_[i] = Small(pageCaptions[i]);

    list_->setColumnCount(2);
    list_->setHeaderLabels({tr("常用文字"), tr("热键")});
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    list_->header()->resizeSection(1, 150);
    list_->installEventFilter(this);
    edit_->setTabChangesFocus(true);
    edit_->setFixedHeight(64);
    tabs_->setExpanding(false);

    // Grows with the dialog: the list both ways, the tabs, edit box and option boxes in width;
    // buttons and the key field stay by the right and bottom edges.
    auto *top = new QHBoxLayout;
    top->addWidget(tabs_, 1);
    for (QPushButton *b : pageButtons_) top->addWidget(b);
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(edit_, 1);
    auto *arrows = new QVBoxLayout;
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    editRow->addLayout(arrows);
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(control_, 1);
    keyRow->addWidget(new QLabel(tr("热键")));
    keyRow->addWidget(key_);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (QPushButton *b : buttons_) buttonRow->addWidget(b);
    auto *note = new QLabel(tr("设置对BBS站点送出的常用字符串，可使用控制字符 (关于控制字符请参阅说明文件，ESC键用^[表示)"));
    note->setWordWrap(true);
    auto *box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(list_, 1);
    box->addLayout(editRow);
    box->addLayout(keyRow);
    box->addWidget(ansi_);
    box->addLayout(buttonRow);
    box->addWidget(note);

    confirm = [this](const QString &q, bool yesNo) {
        const auto yes = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
        return QMessageBox::question(this, tr("确认"), q, yes | (yesNo ? QMessageBox::No : QMessageBox::Cancel)) == yes;
    };
    error = [this](const QString &t) { QMessageBox::warning(this, tr("错误"), t); };
    askName = [this](const QString &current) { return AskName(this, current); };

    connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (i < 0 || i == model_.currentPage()) return;
        model_.selectPage(i);
        fillList();
        refresh();
    });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item || model_.editing()) return;
        model_.select(list_->indexOfTopLevelItem(item));
        refresh();
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { send(); });
    connect(key_, &KeyCaptureEdit::captured, this, [this](uint16_t vk, uint8_t flags) {
        model_.key = vk;
        model_.modifiers = flags;
    });
    connect(buttons_[0], &QPushButton::clicked, this, &StringsDialog::pressFirst);
    connect(buttons_[1], &QPushButton::clicked, this, &StringsDialog::pressModify);
    connect(buttons_[2], &QPushButton::clicked, this, &StringsDialog::pressThird);
    connect(buttons_[3], &QPushButton::clicked, this, &StringsDialog::send);
    connect(buttons_[4], &QPushButton::clicked, this, &StringsDialog::reject);
    connect(up_, &QPushButton::clicked, this, [this] {
        if (model_.moveUp()) fillList(), refresh();
    });
    connect(down_, &QPushButton::clicked, this, [this] {
        if (model_.moveDown()) fillList(), refresh();
    });
    connect(pageButtons_[0], &QPushButton::clicked, this, [this] {
        if (std::optional<QString> name = askName({})) {
            model_.addPage(ToProgramText(*name));
            fillTabs();
        }
    });
    connect(pageButtons_[1], &QPushButton::clicked, this, [this] {
        if (model_.currentPage() < 0) return;
        const std::string &old = model_.pages()[size_t(model_.currentPage())].name;
        if (std::optional<QString> name = askName(FromProgramText(old))) {
            model_.renamePage(ToProgramText(*name));
            fillTabs();
        }
    });
    connect(pageButtons_[2], &QPushButton::clicked, this, [this] {
        if (model_.canDeletePage() && confirm(tr("所有此页下的字符串会一并删除，是否继续?"), true)) {
            model_.deletePage();
            fillTabs();
        }
    });
    connect(pageButtons_[3], &QPushButton::clicked, this, [this] {
        if (model_.movePageLeft()) fillTabs();
    });
    connect(pageButtons_[4], &QPushButton::clicked, this, [this] {
        if (model_.movePageRight()) fillTabs();
    });

    fillTabs();
    list_->setFocus();
    adjustSize();
    setMinimumSize(sizeHint());
}

void StringsDialog::fillTabs()
{
    QSignalBlocker block(tabs_);
    while (tabs_->count()) tabs_->removeTab(0);
    for (const StringPage &p : model_.pages())
        tabs_->addTab(p.name == kFirstStringPageName ? UiText(kFirstStringPageText) : FromProgramText(p.name));
    tabs_->setCurrentIndex(model_.currentPage());
    fillList();
    refresh();
}

void StringsDialog::fillList()
{
    QSignalBlocker block(list_);
    list_->clear();
    for (const StoredString &s : model_.rows())
        new QTreeWidgetItem(list_, {FromProgramText(s.text), s.key() ? U(KeyStrokeText(s.key(), s.modifiers())) : QString()});
    if (model_.selected() >= 0) list_->setCurrentItem(list_->topLevelItem(model_.selected()));
}

void StringsDialog::refresh()
{
    const bool editing = model_.editing();
    edit_->setPlainText(FromProgramText(model_.text));
    edit_->setReadOnly(!editing);
    control_->setChecked(model_.controlText);
    ansi_->setChecked(model_.ansiColours);
    key_->showKey(model_.key, model_.modifiers);
    for (QWidget *w : std::initializer_list<QWidget *>{control_, ansi_, key_}) w->setEnabled(model_.fieldsEnabled());
    list_->setEnabled(model_.listEnabled());
    buttons_[0]->setText(U(model_.firstButtonText()));
    buttons_[2]->setText(U(model_.thirdButtonText()));
    buttons_[0]->setEnabled(editing || model_.currentPage() >= 0); // a string needs a page
    buttons_[1]->setEnabled(!editing && model_.selected() >= 0);
    buttons_[2]->setEnabled(model_.modifyDeleteEnabled());
    buttons_[3]->setEnabled(model_.sendCloseEnabled());
    buttons_[4]->setEnabled(model_.sendCloseEnabled());
    for (QPushButton *b : pageButtons_) b->setEnabled(!editing);
    up_->setEnabled(!editing);
    down_->setEnabled(!editing);
}

void StringsDialog::readFields()
{
    if (!model_.editing()) return;
    model_.text = ToProgramText(edit_->toPlainText().replace('\n', "\r\n"));
    model_.controlText = control_->isChecked();
    model_.ansiColours = ansi_->isChecked();
}

void StringsDialog::pressFirst()
{
    if (!model_.editing()) {
        if (model_.beginNew()) {
            refresh();
            edit_->setFocus();
        }
        return;
    }
    readFields();
    if (model_.save() == StringSaveResult::Empty) {
        error(tr("尚未输入数据!"));
        edit_->setFocus();
        return;
    }
    fillList();
    refresh();
    list_->setFocus();
}

void StringsDialog::pressModify()
{
    if (model_.beginModify()) {
        refresh();
        edit_->setFocus();
    }
}

void StringsDialog::pressThird()
{
    if (model_.editing()) {
        model_.cancel();
    } else if (model_.selected() >= 0 && confirm(tr("确定删除?"), false)) {
        model_.deleteSelected();
        fillList();
    }
    refresh();
    list_->setFocus();
}

void StringsDialog::send()
{
    if (model_.editing()) return;
    chosen_ = model_.chosen();
    accept();
}

void StringsDialog::reject()
{
    chosen_.reset();
    QDialog::reject();
}

void StringsDialog::keyPressEvent(QKeyEvent *e)
{
    if (model_.editing() && e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void StringsDialog::closeEvent(QCloseEvent *e)
{
    if (model_.editing()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// In the list the left and right arrows change pages; Enter sends.
bool StringsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Right || k->key() == Qt::Key_Left) {
            if (k->key() == Qt::Key_Right) model_.nextPage();
            else model_.previousPage();
            QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(model_.currentPage());
            fillList();
            refresh();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            send();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PlaceStringsDialog(QDialog &dialog, const WindowPlacement &p)
{
    const QSize least = dialog.minimumSize();
    const int w = std::max(p.right - p.left, least.width()), h = std::max(p.bottom - p.top, least.height());
    // The same rectangle as StringsDialogPlacement reads (without the window frame); move() would
    // place the frame there and the dialog would creep by the frame's size at every opening.
    dialog.setGeometry(p.left, p.top, w, h);
}

WindowPlacement StringsDialogPlacement(const QDialog &dialog)
{
    const QRect r = dialog.geometry();
    return {5, r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::optional<StoredString> RunStringsDialog(const std::string &path, WindowPlacement &placement,
                                             const std::function<void()> &reload, QWidget *parent)
{
    std::vector<StringPage> pages;
    DataFileState file;
    const StringsFileState state = LoadStringsFile(path, pages, file);
    StringsDialog dialog(std::move(pages), parent);
    PlaceStringsDialog(dialog, placement);
    if (state == StringsFileState::Damaged)
        QMessageBox::warning(&dialog, QCoreApplication::translate("StringsDialog", "错误"), QCoreApplication::translate("StringsDialog", "常用文字文件 \"FUS\" 已损坏，只读出了损坏之前的部分。\n保存修改前，原文件会先另存一份 (FUS.damaged)。"));
    else if (state == StringsFileState::Unreadable)
        QMessageBox::warning(&dialog, QCoreApplication::translate("StringsDialog", "错误"), QCoreApplication::translate("StringsDialog", "无法读取常用文字文件 \"FUS\"，修改不会被保存。"));
    dialog.exec();
    if (dialog.model().changed()) {
        SaveStringsFile(file, dialog.model().pages());
        if (reload) reload();
    }
    placement = StringsDialogPlacement(dialog);
    return dialog.chosen();
}

} // namespace vetra
