#include "StringsCommands.h"

#include "conn/TelnetConn.h"
#include "options/StoredStrings.h"
#include "options/StringsDialog.h"
#include "platform/CommandIds.h"
#include "shell/commands/AcceleratorKeys.h"
#include "shell/frame/MainFrame.h"

namespace vetra {

StringsCommands::StringsCommands(MainFrame &frame, AppConfig &config, std::string fusPath)
    : frame_(frame), config_(config), path_(std::move(fusPath))
{
    frame_.commands().addHandler(kCmdStoredStrings, [this] { openDialog(); });
    loadHotKeys();
}

void StringsCommands::loadHotKeys()
{
    std::vector<StringPage> pages;
    LoadStringsFile(path_, pages);
    table_ = BuildStringHotKeys(pages);
    std::vector<Accelerator> keys;
    for (std::size_t n = 0; n < table_.size(); ++n) {
        const StringHotKey &k = table_[n];
        QKeySequence key = AcceleratorKey(k.modifiers, k.key);
        if (!key.isEmpty()) keys.push_back({key, k.command});
        frame_.commands().addHandler(k.command, [this, n] { run(n); });
    }
    frame_.setStringAccelerators(std::move(keys));
}

void StringsCommands::run(std::size_t n)
{
    // A handler left from a longer table than the current one does nothing.
    if (n < table_.size()) sendToCurrentTab(table_[n].command, table_[n].text, table_[n].kindBits);
}

void StringsCommands::sendToCurrentTab(uint16_t command, const std::string &text, uint8_t bits)
{
    TabObject *tab = frame_.currentTab();
    if (!tab) return;
    if (IsWebState(tab->tabState())) {
        if (webTab) webTab(command, text);
        return;
    }
    if (auto *conn = dynamic_cast<TelnetConn *>(tab)) SendStoredString(*conn, text, bits);
}

void StringsCommands::openDialog()
{
    std::optional<StoredString> chosen =
        RunStringsDialog(path_, config_.stringsPlacement, [this] { loadHotKeys(); }, &frame_);
    if (chosen && !chosen->text.empty()) sendToCurrentTab(0, chosen->text, chosen->kindBits());
}

} // namespace vetra
