#pragma once
// The auto-reply page (dialog 200, "BBS自动回讯") over AutoReplyDialogModel. A protected reply is
// shown masked and cannot be edited until its box is unchecked with the password.
#include <QWidget>
#include <functional>

#include "options/AutoReplyDialogModel.h"
#include "options/SettingsSheet.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vetra {

class AutoReplyPage : public QWidget, public SheetPage, private AutoReplyDialogUi {
    Q_OBJECT
public:
    // `password` is the run's appPassword; `asker` shows the "输入密码" dialogs.
    AutoReplyPage(const AutoReplyList &replies, std::string &password, PasswordAsker &asker, QWidget *parent = nullptr);
    void applyPage() override;
    const AutoReplyList &replies() const { return result_; } // after OK (the given list until then)
    AutoReplyDialogModel &model() { return model_; }

    std::function<void(bool enabled)> sheetButtons;
    // Messages and questions (program code page texts); tests answer for the user.
    std::function<void(const std::string &text, const std::string &caption)> show;
    std::function<bool(const std::string &text, const std::string &caption)> ask;

    QListWidget *list() const { return list_; }
    QLineEdit *triggerField() const { return trigger_; }
    QPlainTextEdit *replyField() const { return reply_; }
    QLineEdit *startField() const { return start_; }
    QLineEdit *stopField() const { return stop_; }
    QCheckBox *protectBox() const { return protect_; }
    QPushButton *firstButton() const { return first_; }
    QPushButton *modifyButton() const { return modify_; }
    QPushButton *deleteButton() const { return delete_; }
    QPushButton *passwordButton() const { return password_; }

private:
    void message(const std::string &text, const std::string &caption) override { show(text, caption); }
    bool confirm(const std::string &text, const std::string &caption) override { return ask(text, caption); }
    void fillList();
    void refresh();
    void readFields();

    AutoReplyDialogModel model_;
    AutoReplyList result_;
    QListWidget *list_;
    QLineEdit *trigger_;
    QPlainTextEdit *reply_;
    QLineEdit *start_;
    QLineEdit *stop_;
    QCheckBox *protect_;
    QPushButton *first_;
    QPushButton *modify_;
    QPushButton *delete_;
    QPushButton *help_;
    QPushButton *password_;
};

} // namespace vetra
