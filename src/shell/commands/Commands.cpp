#include "shell/commands/Commands.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <set>
#include <unistd.h>

#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "platform/CommandIds.h"
#include "platform/CommandTable.h"
#include "platform/qt/QtNetwork.h"
#include "platform/qt/UiLanguage.h"
#include "shell/frame/MainFrame.h"

namespace vetra {
namespace {

using FrameCommand = void (*)(MainFrame &, uint16_t);

struct FrameEntry {
    uint16_t first, last;
    FrameCommand run;
};

// The lookup runs in the background: a slow or absent name server must not freeze the window.
// A frame closed meanwhile takes the answer with it.
void ShowLocalAddress(MainFrame &frame)
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
    QPointer<MainFrame> alive(&frame);
    QtNetwork().LookUp(name, [alive](bool, const std::string &address) {
        if (!alive) return;
        QMessageBox::information(alive, QCoreApplication::translate("Commands", "本机IP地址"), QString::fromStdString(address));
    });
}

// The commands the frame itself carries out.
const FrameEntry kFrameCommands[] = {
    {kCmdCloseTab, kCmdCloseTab, [](MainFrame &f, uint16_t) { f.closeCurrentTab(); }},
    {kCmdExit, kCmdExit, [](MainFrame &f, uint16_t) { f.close(); }},
    {kCmdPreviousTab, kCmdPreviousTab, [](MainFrame &f, uint16_t) { f.previousTabCommand(); }},
    {kCmdNextTab, kCmdNextTab, [](MainFrame &f, uint16_t) { f.nextTab(); }},
    {kCmdFullScreen, kCmdFullScreen, [](MainFrame &f, uint16_t) { f.toggleFullScreen(); }},
    {kCmdAnsiColourBar, kCmdAnsiColourBar, [](MainFrame &f, uint16_t c) { f.toggleBar(c); }},
    {kCmdToolbar, kCmdAddressBar, [](MainFrame &f, uint16_t c) { f.toggleBar(c); }},
    {kCmdCloseButtonBar, kCmdWebToolbar, [](MainFrame &f, uint16_t c) { f.toggleBar(c); }},
    {kCmdTabsAtBottom, kCmdTabsAtBottom, [](MainFrame &f, uint16_t) { f.toggleTabsAtBottom(); }},
    {kCmdGoHttp, kCmdGoHttp, [](MainFrame &f, uint16_t) { f.focusAddressBar("http://", true); }},
    {kCmdGoTelnet, kCmdGoTelnet, [](MainFrame &f, uint16_t) { f.focusAddressBar("telnet://", true); }},
    {kCmdFocusAddressBar, kCmdFocusAddressBar, [](MainFrame &f, uint16_t) { f.focusAddressBar({}, false); }},
    {kCmdBlockPopups, kCmdBlockPopups,
     [](MainFrame &f, uint16_t) { f.config().blockPopups = !f.config().blockPopups; }},
    {kCmdNewPageFromAddressBar, kCmdNewPageFromAddressBar,
     [](MainFrame &f, uint16_t) { f.config().newPageFromAddressBar = !f.config().newPageFromAddressBar; }},
    {kCmdReopenLastConnections, kCmdReopenLastConnections,
     [](MainFrame &f, uint16_t) { f.config().reopenLastConnections = !f.config().reopenLastConnections; }},
    {kCmdLastTab, kCmdLastTab, [](MainFrame &f, uint16_t) { f.lastTab(); }},
    {kCmdLocalAddress, kCmdLocalAddress, [](MainFrame &f, uint16_t) { ShowLocalAddress(f); }},
    {kCmdReturnToPreviousTab, kCmdReturnToPreviousTab, [](MainFrame &f, uint16_t) { f.returnToPrevious(); }},
    {kCmdGoToTabFirst, kCmdGoToTabLast, [](MainFrame &f, uint16_t c) { f.goToTab(c - kCmdGoToTabFirst); }},
};

const FrameEntry *FindFrameCommand(uint16_t command)
{
    for (const FrameEntry &e : kFrameCommands)
        if (command >= e.first && command <= e.last) return &e;
    return nullptr;
}

void ApplyState(QAction *action, const CommandState &s)
{
    action->setEnabled(s.enabled);
    action->setCheckable(s.checkable);
    if (s.checkable) action->setChecked(s.checked);
}

} // namespace

Commands::Commands(MainFrame &frame) : QObject(&frame), frame_(frame) {}

void Commands::addHandler(uint16_t command, std::function<void()> handler) { extra_[command] = std::move(handler); }

void Commands::addRangeHandler(uint16_t first, uint16_t last, std::function<void(uint16_t)> handler)
{
    ranges_.push_back({first, last, std::move(handler)});
}

const Commands::RangeHandler *Commands::rangeOf(uint16_t command) const
{
    for (const RangeHandler &r : ranges_)
        if (command >= r.first && command <= r.last) return &r;
    return nullptr;
}

bool Commands::frameHandles(uint16_t command) const
{
    return FindFrameCommand(command) || extra_.count(command) || rangeOf(command);
}

bool Commands::hasHandler(uint16_t command) const
{
    return (web_ && web_->canHandle(command)) || (view_ && view_->canHandle(command)) || frameHandles(command);
}

void Commands::runFrame(uint16_t command)
{
    auto extra = extra_.find(command);
    if (extra != extra_.end()) {
        extra->second();
        return;
    }
    if (const RangeHandler *r = rangeOf(command)) {
        r->run(command);
        return;
    }
    if (const FrameEntry *e = FindFrameCommand(command)) e->run(frame_, command);
}

bool Commands::dispatch(uint16_t command)
{
    bool handled = web_ && web_->canHandle(command) && web_->handleCommand(command);
    if (!handled) handled = view_ && view_->canHandle(command) && view_->handleCommand(command);
    if (!handled && frameHandles(command)) {
        runFrame(command);
        handled = true;
    }
    refresh();
    return handled;
}

CommandContext Commands::context() const
{
    CommandContext c;
    const AppConfig &cfg = frame_.config();
    if (TabObject *tab = frame_.currentTab()) {
        c.tabState = tab->tabState();
        c.insertMode = tab->editorInsertMode();
    }
    for (uint16_t cmd : {kCmdToolbar, kCmdStatusBar, kCmdTabStrip, kCmdAddressBar, kCmdCloseButtonBar,
                         kCmdAnsiColourBar, kCmdWebToolbar}) {
        bool on = frame_.barFlag(cmd);
        switch (cmd) {
        case kCmdToolbar: c.toolbar = on; break;
        case kCmdStatusBar: c.statusBar = on; break;
        case kCmdTabStrip: c.tabStrip = on; break;
        case kCmdAddressBar: c.addressBar = on; break;
        case kCmdCloseButtonBar: c.closeBar = on; break;
        case kCmdAnsiColourBar: c.ansiBar = on; break;
        default: c.webBar = on; break;
        }
    }
    c.ansiBarFilled = frame_.ansiBarFilled();
    c.tabsAtBottom = cfg.tabsAtBottom;
    c.blockPopups = cfg.blockPopups;
    c.newPageFromAddressBar = cfg.newPageFromAddressBar;
    c.reopenLastConnections = cfg.reopenLastConnections;
    c.smoothDrawing = cfg.smoothDrawing;
    c.switchToMessageTab = Alerts().autoSwitch;
    c.dbcsArrows = cfg.defaultSite.dbcsArrows;
    c.dbcsMouse = cfg.defaultSite.dbcsMouse;
    c.dbcsBackspace = cfg.defaultSite.dbcsBackspace;
    c.dbcsDelete = cfg.defaultSite.dbcsDelete;
    if (view_) view_->fillContext(c);
    if (web_) web_->fillContext(c);
    for (const auto &source : contextSources_) source(c);
    return c;
}

CommandState Commands::state(uint16_t command) const
{
    CommandState s = StateOf(command, context());
    // A command without a handler yet stays disabled rather than pretending to work.
    if (!hasHandler(command)) s.enabled = false;
    return s;
}

QString Commands::tooltip(uint16_t command) const
{
    if (tooltips_) return tooltips_(command);
    return UiText(CommandTooltip(command).data()); // the table's literals end in a zero
}

QAction *Commands::action(uint16_t command)
{
    auto it = actions_.find(command);
    if (it != actions_.end()) return it->second;
    auto *a = new QAction(this);
    a->setData(int(command));
    QString tip = tooltip(command);
    if (!tip.isEmpty()) a->setToolTip(tip);
    connect(a, &QAction::triggered, this, [this, command] { dispatch(command); });
    actions_[command] = a;
    ApplyState(a, state(command));
    return a;
}

void Commands::refresh()
{
    CommandContext c = context();
    for (auto &[command, a] : actions_) {
        CommandState s = StateOf(command, c);
        if (!hasHandler(command)) s.enabled = false;
        ApplyState(a, s);
    }
}

void Commands::setAccelerators(const std::vector<Accelerator> &menuFile, const std::vector<Accelerator> &strings)
{
    menuFile_ = menuFile;
    for (QAction *a : shortcutActions_) delete a;
    shortcutActions_.clear();
    accelerators_.clear();
    std::set<QString> taken;
    for (const auto *table : {&menuFile, &strings})
        for (const Accelerator &acc : *table)
            if (!acc.key.isEmpty() && taken.insert(acc.key.toString()).second) accelerators_.push_back(acc);
    // Window-wide shortcuts: a matching key becomes the command and the focused control never
    // sees it. A hot key reaches the handler even while its item is disabled.
    for (const Accelerator &acc : accelerators_) {
        auto *a = new QAction(&frame_);
        a->setShortcut(acc.key);
        a->setShortcutContext(Qt::WindowShortcut);
        uint16_t command = acc.command;
        connect(a, &QAction::triggered, this, [this, command] { dispatch(command); });
        frame_.addAction(a);
        shortcutActions_.push_back(a);
    }
}

} // namespace vetra
