#include "shell/frame/ViewBridge.h"

#include <QCoreApplication>
#include <QMenu>

#include "platform/qt/QtText.h"
#include "shell/frame/MainFrame.h"
#include "view/BbsView.h"
#include "view/Selection.h"

namespace vetra {

ViewBridge::ViewBridge(MainFrame &frame, BbsView &view, Shell *shell)
    : ViewHost(shell), frame_(frame), view_(view)
{
    view_.setHost(this);
    frame_.setTerminalView(&view_);
    frame_.commands().setViewTarget(this);
    // The view shows the current BBS or editor tab and lets go of a connection before it ends.
    frame_.showConnection = [this](TabObject *object) { view_.SetConnection(dynamic_cast<TelnetConn *>(object)); };
}

ViewBridge::~ViewBridge()
{
    // Without the bridge the frame can no longer tell the view that a connection ends, so the view
    // lets go of it now.
    view_.SetConnection(nullptr);
    frame_.showConnection = nullptr;
    frame_.commands().setViewTarget(nullptr);
    view_.setHost(nullptr);
}

void ViewBridge::RunCommand(uint16_t command) { frame_.commands().dispatch(command); }

QMenu *ViewBridge::PopupTemplate()
{
    // An editor tab's context menu is the editor's menu.
    const TelnetConn *conn = view_.connection();
    if (conn && IsEditorState(conn->state) && frame_.editorMenu()) return frame_.editorMenu();
    return frame_.menuBarSubmenu(1, -1);
}

void ViewBridge::OpenAddress(const std::string &address) { frame_.openAddress(address); }

void ViewBridge::OpenWebTab(const std::string &url, bool switchTo) { frame_.openWebTab(url, switchTo); }

bool ViewBridge::SystemOpen(const std::string &target, const std::string &argument, bool maximized)
{
    if (ViewHost::SystemOpen(target, argument, maximized)) return true;
    frame_.showStatusNotice(QCoreApplication::translate("vetra::ViewBridge", "无法打开 %1：没有可以打开它的程序").arg(FromProgramText(target)));
    return false;
}

bool ViewBridge::canHandle(uint16_t command) const { return view_.canHandle(command); }

bool ViewBridge::handleCommand(uint16_t command) { return view_.handleCommand(command); }

void ViewBridge::fillContext(CommandContext &context) const
{
    TelnetConn *conn = view_.connection();
    // The check mark says what the bar does: an editor tab always has it.
    context.scrollBar = conn ? conn->settings.showScrollBar || conn->screen.localMode
                             : frame_.config().defaultSite.showScrollBar;
    if (!conn) return;
    context.selection = !SelectionEmpty(*conn);
    context.keptSelection = conn->keptSelection;
    context.dbcsArrows = conn->settings.dbcsArrows;
    context.dbcsMouse = conn->settings.dbcsMouse;
    context.dbcsBackspace = conn->settings.dbcsBackspace;
    context.dbcsDelete = conn->settings.dbcsDelete;
}

} // namespace vetra
