#pragma once
// The program password (AppConfig::appPassword) is asked for through this interface: the GUI shows
// its dialog, vetra-cli reads standard input, tests script the answers. The password itself is only
// ever held in memory; nothing here writes, logs or shows it.
#include <optional>
#include <string>

namespace vetra {

class PasswordAsker {
public:
    virtual ~PasswordAsker() = default;
    // One masked entry under `caption` ("输入密码" unless a prompt replaces it; "再次确认密码" for
    // the second entry). nullopt when cancelled (Esc). A dialog never accepts an empty field.
    virtual std::optional<std::string> askOnce(const std::string &caption) = 0;
    // The two entries differed: "两次密码不同!" (caption "错误").
    virtual void showMismatch() = 0;
};

// Captions, program code page (GBK).
extern const char *const kPasswordCaption;        // "输入密码"
extern const char *const kPasswordConfirmCaption; // "再次确认密码"
extern const char *const kPasswordSetCaption;     // "设置Vetra密码": the first lock sets the password
extern const char *const kPasswordWrongCaption;   // "密码错误": asked again after a wrong entry
// For the dialogs that implement PasswordAsker: the text above the field, and the mismatch box.
std::string PasswordDialogText();    // "请键入Vetra密码：\n输入后请按Enter确定，或按Esc取消"
// The text for a dialog under `caption`: setting a password and a wrong entry say so.
std::string PasswordDialogText(const std::string &caption);
std::string PasswordMismatchText();  // "两次密码不同!"
std::string PasswordErrorCaption();  // "错误"
constexpr int kPasswordMaxLength = 16; // characters the dialog's field takes

// Asks for a password regardless of what is remembered; with `confirm`, twice, starting over when
// the two differ. nullopt when cancelled.
std::optional<std::string> AskNewPassword(PasswordAsker &asker, bool confirm, const std::string &prompt);

// True at once when `password` is set; otherwise asks and, on success, stores the answer there.
bool AskPassword(std::string &password, PasswordAsker &asker, bool confirm, const std::string &prompt = {});

// The run's password and who asks for it, as a reader of protected replies is handed them.
// `password` is the run's remembered one (AppConfig::appPassword): asked for through `asker` when
// it is needed and still empty, cleared when a protected reply proves it wrong.
struct ReplyKey {
    std::string &password;
    PasswordAsker *asker = nullptr; // null: a needed password counts as refused
};

// AskPassword on the key's password through its asker; false without an asker (unless known).
bool AskPassword(ReplyKey key, bool confirm, const std::string &prompt = {});

} // namespace vetra
