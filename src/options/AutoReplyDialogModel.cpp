#include "options/AutoReplyDialogModel.h"

#include <algorithm>
#include <cctype>

#include "options/SiteOptionsModel.h"
#include "core/CodePage.h"
#include "core/UiText.h"
#include "formats/Password.h"

namespace vetra {

namespace {

std::string Text(const char *utf8) { return Utf8ToGbk(utf8); }

const char *const kNew = VETRA_TR_NOOP("vetra", "新建 (&A)");
const char *const kSave = VETRA_TR_NOOP("vetra", "保存 (&S)");
const char *const kDelete = VETRA_TR_NOOP("vetra", "删除 (&D)");
const char *const kCancel = VETRA_TR_NOOP("vetra", "取消 (&N)");
const char *const kIncomplete = VETRA_TR_NOOP("vetra", "设置不完整，必须输入要自动回应的信息!");
const char *const kAskDelete = VETRA_TR_NOOP("vetra", "确定删除?");
const char *const kConfirmCaption = VETRA_TR_NOOP("vetra", "确认");
const char *const kWrongPassword = VETRA_TR_NOOP("vetra", "密码错误!");
const char *const kErrorCaption = VETRA_TR_NOOP("vetra", "错误");
const char *const kNoticeCaption = VETRA_TR_NOOP("vetra", "注意");
const char *const kOldPassword = VETRA_TR_NOOP("vetra", "输入旧密码");
const char *const kNewPassword = VETRA_TR_NOOP("vetra", "输入新密码");
const char *const kHelpCaption = VETRA_TR_NOOP("vetra", "说明");
const char *const kHelp = VETRA_TR_NOOP("vetra", "以上填入文字的地方，都可以使用像是Enter，箭头键，等等的各种控制字符\n\n"
                          "使用本功能正确设置，可在登录BBS站的时候，完全免输入帐号密码自动登录\n\n"
                          "这是个非常方便的功能请多加利用，详细设置方式请见教学文件。");

uint16_t TypedCount(const std::string &text)
{
    return static_cast<uint16_t>(std::clamp<int32_t>(TypedNumber(text), 0, 0xFFFF));
}

// Case is ignored for ASCII letters only: GBK trail bytes must not be folded.
bool StartsWithIgnoringCase(const std::string &text, const std::string &prefix)
{
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(prefix[i]);
        if (a < 0x80 && b < 0x80 ? std::tolower(a) != std::tolower(b) : a != b) return false;
    }
    return true;
}

} // namespace

AutoReplyDialogModel::AutoReplyDialogModel(AutoReplyList items, std::string &password, PasswordAsker &asker,
                                           AutoReplyDialogUi &ui)
    : items_(std::move(items)), password_(password), asker_(asker), ui_(ui)
{
}

std::string AutoReplyDialogModel::firstButtonLabel() const { return Text(editing() ? kSave : kNew); }
std::string AutoReplyDialogModel::deleteButtonLabel() const { return Text(editing() ? kCancel : kDelete); }

void AutoReplyDialogModel::clearFields()
{
    trigger.clear();
    replyText.clear();
    protect = false;
    startText.clear();
    stopText.clear();
}

void AutoReplyDialogModel::showSelected()
{
    clearFields();
    if (selected_ < 0) return;
    const AutoReply &e = items_[static_cast<std::size_t>(selected_)];
    trigger = e.trigger;
    replyText = std::string(e.text());
    protect = e.isProtected();
    startText = std::to_string(e.startAt);
    stopText = e.stopAfter ? std::to_string(e.stopAfter) : "";
}

void AutoReplyDialogModel::select(int index)
{
    if (editing()) return;
    selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    showSelected();
}

void AutoReplyDialogModel::pressFirst()
{
    if (editing()) {
        save();
        return;
    }
    clearFields();
    startText = "1";
    stopText = "1";
    mode_ = Mode::New;
}

void AutoReplyDialogModel::pressModify()
{
    if (modifyEnabled()) mode_ = Mode::Modify;
}

bool AutoReplyDialogModel::triggerTaken(const std::string &typed) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [&](const AutoReply &e) { return StartsWithIgnoringCase(e.trigger, typed); });
}

void AutoReplyDialogModel::save()
{
    if (trigger.empty()) {
        ui_.message(Text(kIncomplete), Text(kNoticeCaption));
        return;
    }
    if (mode_ == Mode::New && triggerTaken(trigger)) return;
    AutoReply e;
    e.trigger = trigger;
    e.reply = (protect ? kProtectedMarker : kPlainMarker) + replyText;
    e.startAt = std::max<uint16_t>(1, TypedCount(startText));
    e.stopAfter = TypedCount(stopText);
    if (mode_ == Mode::New) {
        items_.push_back(std::move(e));
        selected_ = static_cast<int>(items_.size()) - 1;
    } else {
        items_[static_cast<std::size_t>(selected_)] = std::move(e);
    }
    mode_ = Mode::None;
    showSelected();
}

void AutoReplyDialogModel::pressDelete()
{
    if (editing()) {
        mode_ = Mode::None;
        showSelected();
        return;
    }
    if (selected_ < 0 || !ui_.confirm(Text(kAskDelete), Text(kConfirmCaption))) return;
    items_.erase(items_.begin() + selected_);
    if (selected_ >= static_cast<int>(items_.size())) selected_ = static_cast<int>(items_.size()) - 1;
    showSelected();
}

void AutoReplyDialogModel::passwordWrong() { ui_.message(Text(kWrongPassword), Text(kErrorCaption)); }

void AutoReplyDialogModel::setProtect(bool checked)
{
    if (!editing() || checked == protect) return;
    if (checked) {
        protect = AskPassword(password_, asker_, true);
        return;
    }
    std::optional<std::string> typed = AskNewPassword(asker_, false, {});
    if (!typed) return; // cancelled: stays checked
    if (*typed != password_) {
        passwordWrong();
        return;
    }
    protect = false;
}

void AutoReplyDialogModel::pressSetPassword()
{
    if (!password_.empty()) {
        std::optional<std::string> old = AskNewPassword(asker_, false, Text(kOldPassword));
        if (!old) return;
        if (*old != password_) {
            passwordWrong();
            return;
        }
    }
    std::optional<std::string> fresh = AskNewPassword(asker_, true, Text(kNewPassword));
    if (fresh) password_ = std::move(*fresh);
}

void AutoReplyDialogModel::pressHelp() { ui_.message(Text(kHelp), Text(kHelpCaption)); }

} // namespace vetra
