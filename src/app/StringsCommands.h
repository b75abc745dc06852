#pragma once
// The frequently used strings joined to the program: their hot keys (commands 6001 and up, matched
// after the accelerators of "UI") and the dialog of command 32837.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/StringsFile.h"

namespace vetra {

struct AppConfig;
class MainFrame;

class StringsCommands {
public:
    StringsCommands(MainFrame &frame, AppConfig &config, std::string fusPath);

    // Reads "FUS" and replaces the hot-key table and its accelerators.
    void loadHotKeys();
    const std::vector<StringHotKey> &table() const { return table_; }

    // A stored string for the current web tab (the page pastes it; command 6005 reloads instead).
    // Unset: nothing happens on a web tab.
    std::function<void(uint16_t command, const std::string &text)> webTab;

private:
    void run(std::size_t n);
    void openDialog();
    void sendToCurrentTab(uint16_t command, const std::string &text, uint8_t bits);

    MainFrame &frame_;
    AppConfig &config_;
    std::string path_;
    std::vector<StringHotKey> table_;
};

} // namespace vetra
