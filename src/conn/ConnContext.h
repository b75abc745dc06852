#pragma once
// What a connection is handed instead of reaching for globals: the settings record of the run,
// the platform it talks through and who asks for the program password. The program (App) and
// vetra-cli own one each and give it to every connection they open; a test owns its own.
#include <functional>
#include <string>

#include "formats/AppConfig.h"
#include "formats/Password.h"
#include "platform/FileTransfer.h"
#include "platform/Platform.h"

namespace vetra {

struct ConnContext {
    explicit ConnContext(AppConfig &config, Platform platform = NullPlatform(), PasswordAsker *passwordAsker = nullptr)
        : config(config), platform(CompletePlatform(platform)), passwordAsker(passwordAsker)
    {
    }

    AppConfig &config;
    Platform platform;                      // no member null: NullPlatform's stand in for missing ones
    PasswordAsker *passwordAsker = nullptr; // null: a needed password counts as refused
    Transfers *transfers = nullptr;         // null: every file transfer a host starts is refused
    // A text marked with VETRA_TR_NOOP("vetra", …) in the interface language (UTF-8 both ways);
    // unset: the simplified text itself.
    std::function<std::string(const char *utf8)> uiText;

    // What the site-file reader needs to open protected automatic replies.
    ReplyKey replyKey() { return {config.appPassword, passwordAsker}; }
};

} // namespace vetra
