#include "formats/Password.h"

#include "core/CodePage.h"
#include "core/UiText.h"

namespace vetra {

const char *const kPasswordCaption = "\xCA\xE4\xC8\xEB\xC3\xDC\xC2\xEB";
const char *const kPasswordConfirmCaption = "\xD4\xD9\xB4\xCE\xC8\xB7\xC8\xCF\xC3\xDC\xC2\xEB";
const char *const kPasswordSetCaption = "\xC9\xE8\xD6\xC3\x56\x65\x74\x72\x61\xC3\xDC\xC2\xEB";
const char *const kPasswordWrongCaption = "\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3";
// The captions above (GBK), marked for the window that shows them.
[[maybe_unused]] constexpr const char *kCaptionTexts[] = {VETRA_TR_NOOP("vetra", "输入密码"), VETRA_TR_NOOP("vetra", "再次确认密码"),
                                                          VETRA_TR_NOOP("vetra", "设置Vetra密码"), VETRA_TR_NOOP("vetra", "密码错误")};

std::string PasswordDialogText() { return Utf8ToGbk(VETRA_TR_NOOP("vetra", "请键入Vetra密码：\n输入后请按Enter确定，或按Esc取消")); }
std::string PasswordDialogText(const std::string &caption)
{
    // A password nobody set before is not "the" Vetra password yet: say that one is being made.
    if (caption == kPasswordSetCaption)
        return Utf8ToGbk(VETRA_TR_NOOP("vetra", "请设置Vetra密码，以后解锁窗口时要输入它：\n输入后请按Enter确定，或按Esc取消"));
    if (caption == kPasswordWrongCaption)
        return Utf8ToGbk(VETRA_TR_NOOP("vetra", "密码错误，请重新键入Vetra密码：\n输入后请按Enter确定，或按Esc取消"));
    return PasswordDialogText();
}
std::string PasswordMismatchText() { return Utf8ToGbk(VETRA_TR_NOOP("vetra", "两次密码不同!")); }
std::string PasswordErrorCaption() { return Utf8ToGbk(VETRA_TR_NOOP("vetra", "错误")); }

namespace {
// A dialog keeps itself open on an empty field; an asker that returns one anyway is asked again.
std::optional<std::string> AskNonEmpty(PasswordAsker &asker, const std::string &caption)
{
    for (;;) {
        std::optional<std::string> text = asker.askOnce(caption);
        if (!text || !text->empty()) return text;
    }
}
} // namespace

std::optional<std::string> AskNewPassword(PasswordAsker &asker, bool confirm, const std::string &prompt)
{
    const std::string caption = prompt.empty() ? kPasswordCaption : prompt;
    for (;;) {
        std::optional<std::string> first = AskNonEmpty(asker, caption);
        if (!first || !confirm) return first;
        std::optional<std::string> second = AskNonEmpty(asker, kPasswordConfirmCaption);
        if (!second) return std::nullopt;
        if (*first == *second) return first;
        asker.showMismatch();
    }
}

bool AskPassword(std::string &password, PasswordAsker &asker, bool confirm, const std::string &prompt)
{
    if (!password.empty()) return true;
    std::optional<std::string> answer = AskNewPassword(asker, confirm, prompt);
    if (!answer) return false;
    password = std::move(*answer);
    return true;
}

bool AskPassword(ReplyKey key, bool confirm, const std::string &prompt)
{
    if (!key.password.empty()) return true;
    return key.asker && AskPassword(key.password, *key.asker, confirm, prompt);
}

} // namespace vetra
