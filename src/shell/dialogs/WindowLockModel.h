#pragma once
// The rules of the window lock (command kCmdLockWindow), without widgets: the password is asked for twice
// when none was given in this run (Esc: nothing is locked); then the window goes away and the
// password is asked for again and again until the right one is entered. Esc and a wrong text only
// ask again. Connections keep running meanwhile: the caller's event loop goes on in the dialog.
#include <functional>

#include "formats/AppConfig.h"
#include "formats/Password.h"
#include "platform/CommandIds.h"

namespace vetra {

struct LockActions {
    std::function<void()> hideWindow; // minimise and remove the menu bar
    std::function<void()> showWindow; // put the menu bar back and restore
    // The program is ending (a signal): a cancelled question then ends the lock with the window
    // still away, instead of asking again for ever.
    std::function<bool()> ending;
};

// Runs the whole lock; false when the first question was cancelled and nothing was locked.
// `config.windowLocked` is set for exactly as long as the window is away.
bool RunWindowLock(AppConfig &config, PasswordAsker &asker, const LockActions &actions);

} // namespace vetra
