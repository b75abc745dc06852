#pragma once
// The rules of the auto-reply page (dialog 200, "BBS自动回讯"): the list, its edit mode, what
// save stores, and the password protection of reply texts. The Qt page binds widgets to this and
// shows the messages it asks for; passwords go through PasswordAsker and are never shown.
#include <string>

#include "formats/AutoReplyRecord.h"

namespace vetra {

class PasswordAsker;

class AutoReplyDialogUi {
public:
    virtual ~AutoReplyDialogUi() = default;
    virtual void message(const std::string &text, const std::string &caption) = 0;
    // OK/Cancel question; true for OK.
    virtual bool confirm(const std::string &text, const std::string &caption) = 0;
};

class AutoReplyDialogModel {
public:
    // `password` is the run's AppConfig::appPassword; the page may set or change it.
    AutoReplyDialogModel(AutoReplyList items, std::string &password, PasswordAsker &asker, AutoReplyDialogUi &ui);

    const AutoReplyList &items() const { return items_; }
    int selected() const { return selected_; } // -1: none
    bool editing() const { return mode_ != Mode::None; }

    // The fields (shown texts; the start and stop fields as typed).
    std::string trigger;
    std::string replyText; // without the marker
    bool protect = false;
    std::string startText;
    std::string stopText;
    bool replyMasked() const { return protect; }

    // Controls.
    std::string firstButtonLabel() const;  // "新建 (&A)" or "保存 (&S)"
    std::string deleteButtonLabel() const; // "删除 (&D)" or "取消 (&N)"
    bool fieldsEnabled() const { return editing(); }
    bool listEnabled() const { return !editing(); }
    bool modifyEnabled() const { return !editing() && selected_ >= 0; }
    bool sheetButtonsEnabled() const { return !editing(); } // the sheet's OK, Cancel and close

    void select(int index);
    void pressFirst();  // "新建 (&A)" / "保存 (&S)"
    void pressModify(); // "修改 (&M)"
    void pressDelete(); // "删除 (&D)" / "取消 (&N)"
    void setProtect(bool checked);
    void pressSetPassword(); // "设置密码 (&P)"
    void pressHelp();        // "说明 (&H)"

    // OK: the list in order.
    AutoReplyList result() const { return items_; }

private:
    enum class Mode { None, New, Modify };

    void showSelected();
    void clearFields();
    void save();
    bool triggerTaken(const std::string &typed) const;
    void passwordWrong();

    AutoReplyList items_;
    std::string &password_;
    PasswordAsker &asker_;
    AutoReplyDialogUi &ui_;
    int selected_ = -1;
    Mode mode_ = Mode::None;
};

} // namespace vetra
