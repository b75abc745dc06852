#include "options/AutoReplyPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CodePage.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The reply field shows CR LF as line breaks; the model keeps the typed CR LF.
QString ShownReply(const std::string &text) { return FromProgramText(text).replace("\r\n", "\n"); }
std::string TypedReply(const QString &text)
{
    QString t = text;
    t.replace("\r\n", "\n").replace("\n", "\r\n");
    return ToProgramText(t);
}

} // namespace

AutoReplyPage::AutoReplyPage(const AutoReplyList &replies, std::string &password, PasswordAsker &asker, QWidget *parent)
    : QWidget(parent), model_(replies, password, asker, *this), result_(replies), list_(new QListWidget),
      trigger_(new QLineEdit), reply_(new QPlainTextEdit), start_(new QLineEdit), stop_(new QLineEdit),
      protect_(new QCheckBox(tr("用密码保护自动回覆的文字内容。"))), first_(new QPushButton), modify_(new QPushButton(tr("修改 (&M)"))),
      delete_(new QPushButton), help_(new QPushButton(tr("说明 (&H)"))), password_(new QPushButton(tr("设置密码 (&P)")))
{
    list_->setUniformItemSizes(true);
    reply_->setTabChangesFocus(true);
    start_->setValidator(new QIntValidator(0, 65535, start_));
    stop_->setValidator(new QIntValidator(0, 65535, stop_));
    start_->setMaximumWidth(70);
    stop_->setMaximumWidth(70);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("使用字符串事件触发，自动回覆主机送来的信息\n可用来全自动登录BBS站，但是机密数据请务必记得勾选密码保护")), 0, 0, 1, 3);
    grid->addWidget(list_, 1, 0, 6, 1);
    grid->addWidget(new QLabel(tr("如果收到信息")), 1, 1, 1, 2);
    grid->addWidget(trigger_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(tr("就自动回覆")), 3, 1, 1, 2);
    grid->addWidget(reply_, 4, 1, 1, 2);
    auto *startRow = new QHBoxLayout;
    startRow->addWidget(new QLabel(tr("从第")));
    startRow->addWidget(start_);
    startRow->addWidget(new QLabel(tr("次收到这个信息开始，才自动回覆 (整数)")));
    startRow->addStretch();
    grid->addLayout(startRow, 5, 1, 1, 2);
    auto *stopRow = new QHBoxLayout;
    stopRow->addWidget(new QLabel(tr("在自动回覆")));
    stopRow->addWidget(stop_);
    stopRow->addWidget(new QLabel(tr("次之后，就不再自动回覆 (整数)")));
    stopRow->addStretch();
    grid->addLayout(stopRow, 6, 1, 1, 2);
    grid->addWidget(protect_, 7, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {first_, modify_, delete_, help_, password_}) buttons->addWidget(b);
    grid->addLayout(buttons, 8, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);

    show = [this](const std::string &text, const std::string &caption) {
        QMessageBox::information(this, UiProgramText(caption), UiProgramText(text));
    };
    ask = [this](const std::string &text, const std::string &caption) {
        return QMessageBox::question(this, UiProgramText(caption), UiProgramText(text),
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (model_.editing()) return;
        model_.select(row);
        refresh();
    });
    connect(first_, &QPushButton::clicked, this, [this] {
        readFields();
        const bool wasEditing = model_.editing();
        model_.pressFirst();
        fillList();
        refresh();
        if (!wasEditing || model_.editing()) trigger_->setFocus();
    });
    connect(modify_, &QPushButton::clicked, this, [this] {
        model_.pressModify();
        refresh();
        trigger_->setFocus();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        model_.pressDelete();
        fillList();
        refresh();
    });
    connect(protect_, &QCheckBox::clicked, this, [this](bool checked) {
        readFields();
        model_.setProtect(checked);
        refresh();
    });
    connect(password_, &QPushButton::clicked, this, [this] { model_.pressSetPassword(); });
    connect(help_, &QPushButton::clicked, this, [this] { model_.pressHelp(); });

    fillList();
    model_.select(model_.items().empty() ? -1 : 0);
    refresh();
}

void AutoReplyPage::fillList()
{
    QSignalBlocker block(list_);
    list_->clear();
    for (const AutoReply &e : model_.items()) list_->addItem(FromProgramText(e.trigger));
    list_->setCurrentRow(model_.selected());
}

void AutoReplyPage::readFields()
{
    if (!model_.editing()) return;
    model_.trigger = ToProgramText(trigger_->text());
    if (!model_.replyMasked()) model_.replyText = TypedReply(reply_->toPlainText());
    model_.startText = start_->text().toStdString();
    model_.stopText = stop_->text().toStdString();
}

void AutoReplyPage::refresh()
{
    const bool fields = model_.fieldsEnabled();
    trigger_->setText(FromProgramText(model_.trigger));
    // Masked: as many '*' as the reply has characters, never its text.
    const QString reply = ShownReply(model_.replyText);
    reply_->setPlainText(model_.replyMasked() ? QString(reply.size(), '*') : reply);
    reply_->setReadOnly(model_.replyMasked());
    start_->setText(QString::fromStdString(model_.startText));
    stop_->setText(QString::fromStdString(model_.stopText));
    protect_->setChecked(model_.protect);
    for (QWidget *w : std::initializer_list<QWidget *>{trigger_, reply_, start_, stop_, protect_}) w->setEnabled(fields);
    list_->setEnabled(model_.listEnabled());
    first_->setText(UiProgramText(model_.firstButtonLabel()));
    delete_->setText(UiProgramText(model_.deleteButtonLabel()));
    modify_->setEnabled(model_.modifyEnabled());
    delete_->setEnabled(model_.editing() || model_.selected() >= 0);
    if (sheetButtons) sheetButtons(model_.sheetButtonsEnabled());
}

void AutoReplyPage::applyPage() { result_ = model_.result(); }

} // namespace vetra
