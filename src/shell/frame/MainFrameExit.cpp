// The window placement and the exit sequence.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include "shell/frame/BarHost.h"
#include "shell/frame/FirstPlacement.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"

namespace vetra {
namespace {
enum ShowCmd { kShowNormal = 1, kShowMinimised = 2, kShowMaximised = 3 };
}

WindowPlacement MainFrame::firstStartPlacement()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    FrameChrome chrome;
    chrome.width = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int barWidth = std::min(avail.width(), 40 * kReadableCell + chrome.width);
    chrome.height = menuBar()->sizeHint().height() + bars_->arrange(barWidth) + kTabStripHeight + kStatusBarHeight;
    const SiteSettings &site = config_.defaultSite;
    return FirstStartPlacement({avail.x(), avail.y(), avail.width(), avail.height()}, chrome, site.columns,
                               site.rows, config_.mainWindowPlacement.showCmd);
}

void MainFrame::applyPlacement(bool firstStart)
{
    if (firstStart) config_.mainWindowPlacement = firstStartPlacement();
    if (config_.fullScreen) { // started in full-screen mode: the stored rectangle would undo it
        show();
        return;
    }
    const WindowPlacement &p = config_.mainWindowPlacement;
    int width = p.right - p.left;
    int height = p.bottom - p.top;
    if (width > 0 && height > 0) setGeometry(p.left, p.top, width, height);
    switch (p.showCmd) {
    case kShowMinimised: showMinimized(); break;
    case kShowMaximised: showMaximized(); break;
    default: show(); break;
    }
}

void MainFrame::storeWindowState()
{
    WindowPlacement &p = config_.mainWindowPlacement;
    QRect r = config_.fullScreen && beforeFullScreen_.isValid() ? beforeFullScreen_
              : isMaximized() || isMinimized() || config_.fullScreen ? normalGeometry()
                                                                     : geometry();
    if (r.isValid()) {
        p.left = r.left();
        p.top = r.top();
        p.right = r.left() + r.width();
        p.bottom = r.top() + r.height();
    }
    p.showCmd = isMinimized() ? kShowMinimised : isMaximized() ? kShowMaximised : kShowNormal;
    config_.bandLayout = bars_->layoutRecords();
}

bool MainFrame::exitProgram()
{
    if (exiting_) return true;
    if (askOnExit_ && services_.askToSave) {
        for (int i = 0; i < tabs_.count(); ++i)
            if (TabObject *tab = tabs_.at(i).object)
                if (std::optional<bool> go = services_.askToSave(*tab); go && !*go) return false;
    }
    if (askOnExit_ && tabs_.count() > 0 && config_.confirmExit &&
        !ask(tr("还有连线分页正在打开中，您确实要退出本程序？")))
        return false;
    exiting_ = true;
    if (services_.saveHistory) services_.saveHistory();
    storeWindowState();
    if (services_.releaseHotKey) services_.releaseHotKey();
    if (services_.saveConfig) services_.saveConfig();
    hide();
    if (config_.reopenLastConnections && services_.writeExitLog) {
        std::vector<const TabObject *> open;
        for (int i = 0; i < tabs_.count(); ++i)
            if (const TabObject *tab = tabAt(i)) open.push_back(tab);
        services_.writeExitLog(open);
    }
    // Every tab object goes in strip order; web pages go with their windows.
    while (tabs_.count() > 0) {
        TabObject *object = tabs_.remove(0);
        syncing_ = true;
        strip_->removeTab(0);
        syncing_ = false;
        destroyObject(object);
    }
    return true;
}

void MainFrame::terminate()
{
    askOnExit_ = false;
    close();
}

void MainFrame::closeEvent(QCloseEvent *e)
{
    if (!exitProgram()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace vetra
