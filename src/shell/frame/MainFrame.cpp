#include "shell/frame/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <utility>

#include "conn/ConnAddress.h"
#include "conn/TelnetConn.h"
#include "core/AppPaths.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "shell/frame/BarHost.h"
#include "shell/commands/Commands.h"
#include "shell/commands/ConnCommands.h"
#include "platform/qt/QtPictures.h"
#include "shell/frame/PlaceholderView.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"

namespace vetra {
namespace {

// Keeps the frame's child layout in step with the client area's size.
class ClientArea : public QWidget {
public:
    ClientArea(MainFrame &frame) : QWidget(&frame), frame_(frame) { setObjectName("ClientArea"); }

protected:
    void resizeEvent(QResizeEvent *) override { frame_.recalcLayout(); }

private:
    MainFrame &frame_;
};

} // namespace

MainFrame::MainFrame(AppConfig &config, FrameServices services, QWidget *parent)
    : QMainWindow(parent), config_(config), services_(std::move(services))
{
    setObjectName("VetraC");
    setWindowTitle(kProductTitle);
    setWindowIcon(QApplication::windowIcon());
    tabs_.numbered = config_.numberTabs;
    tabs_.cycle = config_.cycleTabs;
    icons_ = LoadPictureStrip(QString::fromStdString(Paths().dataDir + "Icons.bmp"));
    commands_ = new Commands(*this);
    AddConnectionCommands(*commands_, *this);
    client_ = new ClientArea(*this);
    setCentralWidget(client_);

    strip_ = new TabBar(client_);
    strip_->setIconStrip(icons_);
    strip_->setButtonTabs(config_.buttonTabs);
    strip_->setAtBottom(!config_.buttonTabs && config_.tabsAtBottom);
    QColor active(config_.activeTabTextColour & 0xFF, (config_.activeTabTextColour >> 8) & 0xFF,
                  (config_.activeTabTextColour >> 16) & 0xFF);
    strip_->setActiveTextColour(active);
    connect(strip_, &QTabBar::currentChanged, this, [this](int i) {
        if (!syncing_ && i >= 0) switchToTab(i);
    });
    // A click selects the tab even where the strip already shows it selected.
    connect(strip_, &QTabBar::tabBarClicked, this, [this](int i) {
        if (tabs_.valid(i) && tabs_.at(i).object != tabs_.current) switchToTab(i);
    });
    connect(strip_, &TabBar::tabDoubleClicked2, this, [this](int i) {
        if (!config_.dblClickClosesTab) return;
        if (tabs_.valid(i) && tabs_.at(i).object != tabs_.current) switchToTab(i);
        commands_->dispatch(kCmdCloseTab);
    });
    connect(strip_, &TabBar::tabDropped, this, &MainFrame::moveTab);
    connect(strip_, &TabBar::tabContextMenu, this, &MainFrame::showTabMenu);

    createBars();
    view_ = new PlaceholderView(client_);
    status_ = new StatusLine(client_);
    // The strip, the address bar and the status bar use the interface font 12 pixels high.
    QFont small = QApplication::font();
    small.setPixelSize(12);
    for (QWidget *w : {static_cast<QWidget *>(strip_), static_cast<QWidget *>(address_), static_cast<QWidget *>(status_)})
        w->setFont(small);
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) lastFocus_ = QApplication::focusWidget();
    });
    switchToTab(-1);
    recalcLayout();
}

MainFrame::~MainFrame()
{
    // Tabs still open (a frame that never ran its exit): their objects go with it.
    while (tabs_.count() > 0) destroyObject(tabs_.remove(tabs_.count() - 1));
}

void MainFrame::afterFirstFrame(std::function<void()> work)
{
    if (firstFrameShown_) {
        work();
        return;
    }
    if (afterFirstFrame_.empty()) QTimer::singleShot(kFirstFrameWaitMs, this, [this] { runAfterFirstFrame(); });
    afterFirstFrame_.push_back(std::move(work));
}

void MainFrame::runAfterFirstFrame()
{
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
    // Work may add more, which then runs at once.
    for (std::function<void()> &work : std::exchange(afterFirstFrame_, {})) work();
}

void MainFrame::setTerminalView(QWidget *view)
{
    if (!view || view == view_) return;
    delete view_;
    view_ = view;
    view_->setParent(client_);
    recalcLayout();
    switchToTab(tabs_.indexOf(tabs_.current));
}

bool MainFrame::ask(const QString &question)
{
    if (confirm) return confirm(question);
    QMessageBox box(QMessageBox::Question, tr("确认"), question,
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.button(QMessageBox::Ok)->setText(tr("确定"));
    box.button(QMessageBox::Cancel)->setText(tr("取消"));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void MainFrame::postCloseTab(TabObject *object)
{
    if (!closeRequests_.insert(object).second) return; // one is on its way
    QMetaObject::invokeMethod(
        this,
        [this, object] {
            if (closeRequests_.erase(object) == 0) return; // its tab closed meanwhile
            int index = tabs_.indexOf(object); // an object no tab holds is ignored
            if (index >= 0) closeTab(index);
        },
        Qt::QueuedConnection);
}

bool MainFrame::IsForeground() { return isActiveWindow(); }

void MainFrame::BringToFront()
{
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void MainFrame::FlashTitle()
{
    flashOn_ = !flashOn_;
    QApplication::alert(this);
}

void MainFrame::AddConnectionHistory(const std::string &entry)
{
    if (services_.addConnectionHistory) services_.addConnectionHistory(entry);
}

void MainFrame::AddVisitedAddress(const std::string &address)
{
    if (services_.addVisitedAddress) services_.addVisitedAddress(address);
}

// A connection says its address as it connects; only the current tab's reaches the bar, or a tab
// reconnecting behind the current one would put its address over it.
void MainFrame::ShowAddress(const std::string &address)
{
    const TabObject *tab = currentTab();
    if (!tab || !IsConnState(tab->tabState()) || IsEditorState(tab->tabState())) return;
    if (AddressText(tab->tabAddress(), tab->tabPort()) != address) return;
    address_->setEditText(FromProgramText(address));
}

void MainFrame::focusInEvent(QFocusEvent *)
{
    if (view_->isVisible()) view_->setFocus();
}

void MainFrame::moveEvent(QMoveEvent *e)
{
    // A see-through background shows what lies behind the window.
    if (config_.backgroundMode == 1) view_->update();
    QMainWindow::moveEvent(e);
}

bool MainFrame::event(QEvent *e)
{
    // The window's expose paints and flushes its first frame synchronously; what waits for that
    // frame runs from the loop right after.
    if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show)
        if (QWindow *window = windowHandle(); window && !firstFrameShown_) window->installEventFilter(this);
    return QMainWindow::event(e);
}

void MainFrame::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        flashOn_ = false; // a pending title flash ends
        Alerts().unseenMessage = false;
        QWidget *target = lastFocus_ && isAncestorOf(lastFocus_) ? lastFocus_.data() : view_;
        if (target && target->isVisible()) target->setFocus();
    }
    QMainWindow::changeEvent(e);
}

} // namespace vetra
