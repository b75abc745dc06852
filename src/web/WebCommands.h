#pragma once
// The web commands: those only web tabs have (joined through Commands::addHandler) and the
// shared ones (stop, reload, copy, paste, select all) taken before the terminal view while a web
// tab is current.
#include <functional>
#include <string>

#include "shell/commands/Commands.h"

class QMenu;

namespace vetra {

struct AdRuleModel;
class WebTabs;

class WebCommands : public CommandTarget {
public:
    explicit WebCommands(WebTabs &tabs);
    ~WebCommands() override;
    WebCommands(const WebCommands &) = delete;
    WebCommands &operator=(const WebCommands &) = delete;

    // Joins the command set of the tabs' frame.
    void install();

    bool canHandle(uint16_t command) const override;
    bool handleCommand(uint16_t command) override;
    void fillContext(CommandContext &context) const override;

    // The back and forward lists (commands 32909, 32910) of the current page.
    void fillHistoryMenu(uint16_t command, QMenu &menu);

    // The dialogs, which tests answer in place of the user.
    std::function<bool(AdRuleModel &)> editRule;
    std::function<void(std::vector<std::string> &)> editFilters;
    std::function<std::string()> chooseLocalPage; // program code page; empty: cancelled
    std::string helpPage;                         // the address command 18 opens

private:
    void openHomeInNewTab();
    void addCurrentPageToFilters();
    void showInternetOptions();

    WebTabs &tabs_;
};

} // namespace vetra
