#include "shell/dialogs/WindowLockModel.h"

namespace vetra {

namespace {

// Compares without stopping at the first difference, so the time taken says nothing of the text.
bool SameSecret(const std::string &a, const std::string &b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void Wipe(std::string &s)
{
    volatile char *p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

} // namespace

bool RunWindowLock(AppConfig &config, PasswordAsker &asker, const LockActions &actions)
{
    if (!AskPassword(config.appPassword, asker, true, kPasswordSetCaption)) return false;
    config.windowLocked = true;
    if (actions.hideWindow) actions.hideWindow();
    bool wrong = false;
    for (;;) {
        std::optional<std::string> entered = asker.askOnce(wrong ? kPasswordWrongCaption : kPasswordCaption);
        if (!entered) {
            if (actions.ending && actions.ending()) return true;
            wrong = false;
            continue;
        }
        bool right = !config.appPassword.empty() && SameSecret(*entered, config.appPassword);
        Wipe(*entered);
        if (right) break;
        wrong = true;
    }
    if (actions.showWindow) actions.showWindow();
    config.windowLocked = false;
    return true;
}

} // namespace vetra
