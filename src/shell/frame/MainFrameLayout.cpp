// Placing the bars, the tab strip, the work area and the status bar; full-screen mode and the
// commands that show and hide bars.
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include "platform/CommandIds.h"
#include "shell/frame/BarHost.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"

namespace vetra {
namespace {

struct BarFlags {
    uint16_t command;
    bool AppConfig::*normal;
    bool AppConfig::*fullScreen;
};

const BarFlags kBarFlags[] = {
    {kCmdToolbar, &AppConfig::showToolbar, &AppConfig::fsShowToolbar},
    {kCmdAddressBar, &AppConfig::showAddressBar, &AppConfig::fsShowAddressBar},
    {kCmdTabStrip, &AppConfig::showTabStrip, &AppConfig::fsShowTabStrip},
    {kCmdStatusBar, &AppConfig::showStatusBar, &AppConfig::fsShowStatusBar},
    {kCmdCloseButtonBar, &AppConfig::showCloseBar, &AppConfig::fsShowCloseBar},
    {kCmdAnsiColourBar, &AppConfig::showAnsiBar, &AppConfig::fsShowAnsiBar},
    {kCmdWebToolbar, &AppConfig::showWebBar, &AppConfig::fsShowWebBar},
};

const BarFlags *FindBar(uint16_t command)
{
    for (const BarFlags &b : kBarFlags)
        if (b.command == command) return &b;
    return nullptr;
}

} // namespace

bool MainFrame::ansiBarFilled() const { return ansiBar_ && !ansiBar_->actions().isEmpty(); }

bool MainFrame::barFlag(uint16_t command) const
{
    const BarFlags *b = FindBar(command);
    return b && config_.*(config_.fullScreen ? b->fullScreen : b->normal);
}

void MainFrame::toggleBar(uint16_t command)
{
    const BarFlags *b = FindBar(command);
    if (!b) return;
    bool &flag = config_.*(config_.fullScreen ? b->fullScreen : b->normal);
    flag = !flag;
    recalcLayout();
}

void MainFrame::toggleTabsAtBottom()
{
    config_.tabsAtBottom = !config_.tabsAtBottom;
    if (!config_.buttonTabs) strip_->setAtBottom(config_.tabsAtBottom);
    recalcLayout();
}

void MainFrame::applyTabStyle()
{
    const uint32_t c = config_.activeTabTextColour;
    strip_->setActiveTextColour(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    // Flat buttons leave the bottom position; tabs go back to it when it is set.
    strip_->setButtonTabs(config_.buttonTabs);
    strip_->setAtBottom(!config_.buttonTabs && config_.tabsAtBottom);
    recalcLayout();
    strip_->update();
}

void MainFrame::recalcLayout()
{
    if (!bars_ || !status_ || !view_) return;
    TabObject *conn = currentConn();
    bool editor = conn && IsEditorState(conn->tabState());
    bars_->setBandVisible(kBandToolbar, barFlag(kCmdToolbar));
    bars_->setBandVisible(kBandAddress, barFlag(kCmdAddressBar));
    // Outside an editor tab an empty colour bar would only be a blank row.
    bars_->setBandVisible(kBandAnsi, (barFlag(kCmdAnsiColourBar) && ansiBarFilled()) || editor);
    bars_->setBandVisible(kBandClose, barFlag(kCmdCloseButtonBar));
    bars_->setBandVisible(kBandWeb, barFlag(kCmdWebToolbar));
    int width = client_->width();
    int height = client_->height();
    int barHeight = bars_->arrange(width);
    bars_->setGeometry(0, 0, width, barHeight);
    bars_->setVisible(barHeight > 0);

    bool statusShown = barFlag(kCmdStatusBar);
    status_->setVisible(statusShown);
    if (statusShown) status_->setGeometry(0, height - kStatusBarHeight, width, kStatusBarHeight);

    bool stripShown = barFlag(kCmdTabStrip);
    int stripY = config_.tabsAtBottom ? height - (statusShown ? kStatusBarHeight + kTabStripHeight : kTabStripHeight)
                                      : barHeight;
    strip_->setGeometry(0, stripY, width, kTabStripHeight);
    strip_->setVisible(stripShown);

    int top = barHeight + (stripShown && !config_.tabsAtBottom ? kTabStripHeight : 0);
    int bottom = height - (statusShown ? kStatusBarHeight : 0) -
                 (stripShown && config_.tabsAtBottom ? kTabStripHeight : 0);
    workArea_ = QRect(0, top, width, std::max(bottom - top, 0));
    view_->setGeometry(workArea_);
    if (auto w = windows_.find(tabs_.current); w != windows_.end()) w->second->setGeometry(workArea_);
}

void MainFrame::toggleFullScreen()
{
    if (!config_.fullScreen) {
        wasMaximized_ = isMaximized();
        beforeFullScreen_ = wasMaximized_ ? normalGeometry() : geometry();
        showNormal();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        config_.fullScreen = true;
        showMaximized();
        // The menu bar goes above the screen's top edge.
        QRect screen = this->screen() ? this->screen()->geometry() : geometry();
        int menuHeight = menuBar()->isVisible() ? menuBar()->sizeHint().height() : 0;
        setGeometry(screen.x(), screen.y() - menuHeight, screen.width(), screen.height() + menuHeight);
    } else {
        setWindowFlags(Qt::Window);
        config_.fullScreen = false;
        // The full-screen rectangle was set by hand, so the normal one is put back by hand too.
        if (wasMaximized_) {
            if (beforeFullScreen_.isValid()) setGeometry(beforeFullScreen_);
            showMaximized();
        } else {
            showNormal();
            if (beforeFullScreen_.isValid()) setGeometry(beforeFullScreen_);
        }
    }
    recalcLayout();
    // Changing the frame flags makes a new native window, which the keyboard must follow.
    activateWindow();
    if (view_->isVisible()) view_->setFocus();
}

} // namespace vetra
