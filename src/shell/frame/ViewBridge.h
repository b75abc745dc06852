#pragma once
// Joins the terminal view and the main window: the view's host (commands it passes on, links it
// opens) and the view's side of the command routing.
#include "shell/commands/Commands.h"
#include "view/ViewHost.h"

namespace vetra {

class BbsView;
class MainFrame;

class ViewBridge : public ViewHost, public CommandTarget {
public:
    // `shell`: the platform's, through which links that are not tabs open.
    ViewBridge(MainFrame &frame, BbsView &view, Shell *shell = nullptr);
    ~ViewBridge() override;
    ViewBridge(const ViewBridge &) = delete;
    ViewBridge &operator=(const ViewBridge &) = delete;

    // ViewHost
    void RunCommand(uint16_t command) override;
    QMenu *PopupTemplate() override;
    void OpenAddress(const std::string &address) override;
    void OpenWebTab(const std::string &url, bool switchTo) override;
    // A target the desktop cannot open (a mail link with no mail program) is said in the status bar.
    bool SystemOpen(const std::string &target, const std::string &argument, bool maximized) override;

    // CommandTarget
    bool canHandle(uint16_t command) const override;
    bool handleCommand(uint16_t command) override;
    void fillContext(CommandContext &context) const override;

private:
    MainFrame &frame_;
    BbsView &view_;
};

} // namespace vetra
