#pragma once
// The command set: one dispatch (terminal view first, then the frame), the enabled and checked
// state of every item and button, one QAction per command shared by bars and menus, and the
// accelerators.
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "shell/commands/CommandState.h"

class QAction;
class QWidget;

namespace vetra {

class MainFrame;

// The terminal view's side of the routing; it sees every command before the frame.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool canHandle(uint16_t command) const = 0;
    virtual bool handleCommand(uint16_t command) = 0; // true: handled, the frame does not see it
    virtual void fillContext(CommandContext &) const {}
};

struct Accelerator {
    QKeySequence key;
    uint16_t command;
};

class Commands : public QObject {
    Q_OBJECT
public:
    explicit Commands(MainFrame &frame);

    void setViewTarget(CommandTarget *view) { view_ = view; }
    // The web tabs' side: sees every command before the view (copy, paste, stop, reload of a page).
    void setWebTarget(CommandTarget *web) { web_ = web; }
    // Parts that own a check mark's state (the colour bar's blink) fill it in the context.
    void addContextSource(std::function<void(CommandContext &)> source) { contextSources_.push_back(std::move(source)); }
    // Other handlers (dialogs of other parts) join the frame's table.
    void addHandler(uint16_t command, std::function<void()> handler);
    // One handler for the commands first..last (a menu of many entries), told which one ran.
    void addRangeHandler(uint16_t first, uint16_t last, std::function<void(uint16_t)> handler);
    void setTooltipSource(std::function<QString(uint16_t)> source) { tooltips_ = std::move(source); }

    bool dispatch(uint16_t command);
    bool hasHandler(uint16_t command) const;
    CommandContext context() const;
    CommandState state(uint16_t command) const;
    QString tooltip(uint16_t command) const;

    QAction *action(uint16_t command); // made on first use
    void refresh();                    // every action's enabled and checked state

    // The accelerators of "UI" first, then those of the frequently used strings; a key already
    // taken by the first table keeps its command.
    void setAccelerators(const std::vector<Accelerator> &menuFile, const std::vector<Accelerator> &strings);
    const std::vector<Accelerator> &accelerators() const { return accelerators_; }
    const std::vector<Accelerator> &menuAccelerators() const { return menuFile_; }

private:
    bool frameHandles(uint16_t command) const;
    void runFrame(uint16_t command);

    MainFrame &frame_;
    CommandTarget *view_ = nullptr;
    CommandTarget *web_ = nullptr;
    std::vector<std::function<void(CommandContext &)>> contextSources_;
    std::map<uint16_t, std::function<void()>> extra_;
    struct RangeHandler {
        uint16_t first, last;
        std::function<void(uint16_t)> run;
    };
    std::vector<RangeHandler> ranges_;
    const RangeHandler *rangeOf(uint16_t command) const;
    std::map<uint16_t, QAction *> actions_;
    std::vector<Accelerator> accelerators_;
    std::vector<Accelerator> menuFile_;
    std::vector<QAction *> shortcutActions_;
    std::function<QString(uint16_t)> tooltips_;
};

} // namespace vetra
