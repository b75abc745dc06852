// The tab operations of the main window: adding, switching, closing, moving and labelling tabs,
// and the texts that follow the current tab.
#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTime>

#include "conn/ConnAddress.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"
#include "shell/frame/BarHost.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/StatusLine.h"
#include "shell/frame/TabBar.h"

namespace vetra {
namespace {

QString CodePageLabel(SiteCodePage page)
{
    switch (page) {
    case SiteCodePage::Gb: return QStringLiteral("GB");
    case SiteCodePage::Big5: return QStringLiteral("Big5");
    case SiteCodePage::Utf8Gb: return QStringLiteral("UTF-8 (GB)");
    case SiteCodePage::Utf8Big5: return QStringLiteral("UTF-8 (Big5)");
    }
    return {};
}

} // namespace

TabObject *MainFrame::currentConn() const
{
    TabObject *tab = currentTab();
    return tab && IsConnState(tab->tabState()) ? tab : nullptr;
}

void MainFrame::syncStripTab(int index)
{
    const TabEntry &e = tabs_.at(index);
    strip_->setTabText(index, FromProgramText(tabs_.label(index)));
    QString tip = FromProgramText(e.fullName);
    if (!e.closedAt.empty()) tip += tr("\n连线已断开 ") + QString::fromStdString(e.closedAt);
    strip_->setTabToolTip(index, tip);
    strip_->setTabIconIndex(index, e.icon);
}

void MainFrame::relabelFrom(int index)
{
    for (int i = tabs_.count() - 1; i >= index && i >= 0; --i) syncStripTab(i);
}

int MainFrame::addTab(TabObject &object, int index)
{
    int i = tabs_.insert(&object, object.tabName(), TabIconByKind(object.tabState()), index);
    syncing_ = true;
    strip_->insertTab(i, QString());
    syncing_ = false;
    relabelFrom(i);
    emit tabsChanged();
    return i;
}

int MainFrame::addMadeTab(const MadeTab &made, int index)
{
    if (!made.object) return -1;
    if (QWidget *window = made.window) {
        windows_[made.object] = window;
        window->setParent(client_);
        window->hide();
        window->setEnabled(false);
    }
    return addTab(*made.object, index);
}

int MainFrame::tabIcon(int index) const { return tabs_.valid(index) ? tabs_.at(index).icon : -1; }

void MainFrame::setTabIcon(int index, int icon)
{
    if (!tabs_.valid(index)) return;
    tabs_.setIcon(index, icon);
    strip_->setTabIconIndex(index, icon);
    // A connection whose host closed says so, with the time, until it connects again.
    const TabEntry &e = tabs_.at(index);
    const bool closedConn = icon == kTabClosed && e.object && IsConnState(e.object->tabState()) &&
                            !IsEditorState(e.object->tabState());
    if (closedConn || icon == kTabConnecting || icon == kTabConnected) {
        tabs_.setClosedAt(index, closedConn ? QTime::currentTime().toString("HH:mm:ss").toStdString() : "");
        syncStripTab(index);
    }
    // Connections change their icon with their state; the buttons follow the state.
    if (e.object == tabs_.current) {
        if (closedConn || icon == kTabConnected) updateStatusText();
        commands_->refresh();
    }
}

void MainFrame::renameTab(int index, const std::string &name)
{
    if (!tabs_.valid(index)) return;
    tabs_.rename(index, name);
    syncStripTab(index);
    if (tabs_.at(index).object == tabs_.current) updateTitleAndAddress();
}

void MainFrame::moveTab(int from, int to)
{
    if (!tabs_.move(from, to)) return;
    syncing_ = true;
    strip_->moveTab(from, to);
    strip_->setCurrentIndex(tabs_.indexOf(tabs_.current));
    syncing_ = false;
    relabelFrom(std::min(from, to));
    emit tabsChanged();
}

void MainFrame::switchToTab(int index)
{
    TabObject *old = tabs_.current;
    if (!tabs_.noteSwitch(index)) return;
    if (auto w = windows_.find(old); w != windows_.end()) {
        w->second->hide();
        w->second->setEnabled(false);
    }
    TabObject *tab = currentTab();
    if (auto w = windows_.find(tabs_.current); w != windows_.end()) {
        w->second->setGeometry(workArea_);
        w->second->show();
        w->second->setEnabled(true);
        w->second->setFocus();
        view_->hide();
        showInView(nullptr);
    } else {
        showInView(tabs_.current);
        view_->show();
        view_->update();
        view_->setFocus();
        if (tab && tab->tabState() == kStateConnected) setTabIcon(index, kTabConnected);
    }
    syncing_ = true;
    strip_->setCurrentIndex(tabs_.valid(index) ? index : -1);
    syncing_ = false;
    updateStatusText();
    updateTitleAndAddress();
    recalcLayout(); // the colour bar follows an editor tab
    commands_->refresh();
}

void MainFrame::showInView(TabObject *object)
{
    shown_ = object;
    if (showConnection) showConnection(object);
}

void MainFrame::destroyObject(TabObject *object)
{
    if (!object) return;
    closeRequests_.erase(object);
    if (object == shown_) showInView(nullptr);
    if (auto w = windows_.find(object); w != windows_.end()) {
        w->second->hide();
        w->second->deleteLater();
        windows_.erase(w);
    }
    object->tabClosed(); // a connection still looking up its host waits for the lookup
}

void MainFrame::closeTab(int index)
{
    if (!tabs_.valid(index)) return;
    TabObject *tab = tabAt(index);
    if (tab && IsWebState(tab->tabState()))
        AddConnectionHistory("w" + tab->tabName() + "\t" + tab->tabAddress());
    bool wasCurrent = tabs_.at(index).object == tabs_.current;
    TabObject *object = tabs_.remove(index);
    syncing_ = true;
    strip_->removeTab(index);
    syncing_ = false;
    relabelFrom(index);
    if (wasCurrent) {
        if (auto w = windows_.find(object); w != windows_.end()) w->second->hide();
        switchToTab(tabs_.indexAfterClose(index, config_.returnToPreviousTab));
    } else {
        // A tab closed behind the user's back (a pop-up the ad filter shut) leaves them where they are.
        syncing_ = true;
        strip_->setCurrentIndex(tabs_.indexOf(tabs_.current));
        syncing_ = false;
    }
    destroyObject(object);
    emit tabsChanged();
}

void MainFrame::closeCurrentTab()
{
    TabObject *tab = currentTab();
    if (!tab) return;
    // A question about unsaved work takes the place of the plain one; an editor tab with nothing
    // unsaved has nothing to lose, so the connected tabs' question is not its.
    const std::optional<bool> saved = services_.askToSave ? services_.askToSave(*tab) : std::nullopt;
    if (saved && !*saved) return;
    if (!saved && (tab->tabState() & kStateUp) && !IsEditorState(tab->tabState()) && config_.confirmCloseConnected &&
        !ask(tr("确定关闭?")))
        return;
    closeTab(tabs_.indexOf(tab));
}

void MainFrame::nextTab()
{
    int i = tabs_.nextIndex();
    if (i >= 0) switchToTab(i);
}

void MainFrame::previousTabCommand()
{
    int i = tabs_.previousIndex();
    if (i >= 0) switchToTab(i);
}

void MainFrame::lastTab()
{
    if (tabs_.count() > 0) switchToTab(tabs_.count() - 1);
}

void MainFrame::goToTab(int index)
{
    if (tabs_.valid(index) && tabs_.at(index).object != tabs_.current) switchToTab(index);
}

void MainFrame::returnToPrevious()
{
    if (tabs_.isOpen(tabs_.previous)) switchToTab(tabs_.indexOf(tabs_.previous));
}

void MainFrame::showStatusNotice(const QString &text)
{
    notice_ = text;
    noticeAge_.start();
    updateStatusText();
}

void MainFrame::updateStatusText()
{
    constexpr qint64 kNoticeMs = 6000;
    if (!notice_.isEmpty() && noticeAge_.isValid() && noticeAge_.elapsed() < kNoticeMs) {
        status_->setText(notice_);
        return;
    }
    notice_.clear();
    TabObject *conn = currentConn();
    if (!conn) {
        status_->setText({});
        return;
    }
    if (IsEditorState(conn->tabState())) {
        std::string path = conn->tabAddress();
        status_->setText(tr("ANSI彩色编辑\t编辑模式：") +
                         (conn->editorInsertMode() ? tr("插入") : tr("替换")) +
                         tr("\t文件：") +
                         (path.empty() ? tr("尚未保存") : FromProgramText(path)));
        return;
    }
    const TabEntry &entry = tabs_.at(tabs_.indexOf(conn));
    if (conn->tabState() == kStateClosed) {
        // Counting down to the next automatic attempt, so a host that keeps failing is seen waited for.
        const int countdown = conn->reconnectCountdown();
        QString text = entry.closedAt.empty() ? QString("\t") : tr("\t连线已断开 %1　　").arg(QString::fromStdString(entry.closedAt));
        const std::string reason = conn->closeReason();
        // Reasons below Qt are marked texts; any other passes as it is.
        if (!reason.empty()) text += UiText(reason.c_str()) + QString::fromUtf8("　　");
        if (countdown >= 0) text += tr("%1 秒后自动重新连线　　").arg(countdown);
        if (!entry.closedAt.empty() || countdown >= 0 || !reason.empty()) {
            status_->setText(text + tr("地址：%1").arg(FromProgramText(AddressText(conn->tabAddress(), conn->tabPort()))));
            return;
        }
    }
    int64_t s = conn->connectedSeconds();
    QString text = tr("\t连线时间：%1 小时 %2 分 %3 秒　　地址：%4")
                       .arg(s / 3600)
                       .arg((s / 60) % 60)
                       .arg(s % 60)
                       .arg(FromProgramText(AddressText(conn->tabAddress(), conn->tabPort())));
    if (const auto page = conn->tabCodePage()) text += tr("　　内码：") + CodePageLabel(*page);
    status_->setText(text + (statusSuffix ? statusSuffix(conn) : QString()));
}

void MainFrame::updateTitleAndAddress()
{
    TabObject *tab = currentTab();
    if (!tab) {
        setWindowTitle(kProductTitle);
        address_->setEditText({});
        if (QLineEdit *line = address_->lineEdit()) line->setPlaceholderText({});
        return;
    }
    setWindowTitle(FromProgramText(tab->tabName()) + " - " + kProductTitle);
    std::string address = tab->tabAddress();
    const bool editor = IsEditorState(tab->tabState());
    if (IsConnState(tab->tabState()) && !editor) address = AddressText(address, tab->tabPort());
    address_->setEditText(FromProgramText(address));
    // A document without a file says so, as a hint: Enter on the bar must not open the words.
    if (QLineEdit *line = address_->lineEdit()) line->setPlaceholderText(editor && address.empty() ? tr("尚未存档") : QString());
}

QMenu *MainFrame::tabMenuFor(int index)
{
    TabObject *tab = tabAt(index);
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    uint8_t state = tab ? tab->tabState() : 0;
    std::vector<std::pair<uint16_t, const char *>> items;
    if (IsWebState(state)) {
        items = {{kCmdNewBlankWebPage, QT_TR_NOOP("开新浏览器分页 (&W)")},
                 {kCmdOpenWebPage, QT_TR_NOOP("打开网页 (&O)")},
                 {kCmdSaveWebPage, QT_TR_NOOP("另存网页 (&A)")},
                 {kCmdWebPageSetup, QT_TR_NOOP("网页打印设置 (&P)")},
                 {kCmdPrintWebPage, QT_TR_NOOP("打印网页 (&P)")},
                 {kCmdViewSource, QT_TR_NOOP("查看网页原始码 (&V)")},
                 {kCmdAddPageToAdFilters, QT_TR_NOOP("将当前网页添加挡广告设置 (&A)")}};
    } else if (!IsEditorState(state)) {
        items = {{kCmdReconnectOrReload, QT_TR_NOOP("重新连接 (&R)")}, {kCmdStopOrDisconnect, QT_TR_NOOP("断开这个连线 (&D)")}};
    }
    QMenu *editor = editorMenu_;
    QAction *close = new QAction(tr("关闭这个分页 (&C)"), menu);
    connect(close, &QAction::triggered, this, [this] { commands_->dispatch(kCmdCloseTab); });
    close->setEnabled(commands_->state(kCmdCloseTab).enabled);
    if (!config_.tabsAtBottom) {
        menu->addAction(close);
        menu->addSeparator();
    }
    if (IsEditorState(state) && editor) {
        for (QAction *a : editor->actions()) menu->addAction(a);
    }
    for (auto &[command, text] : items) {
        QAction *a = menu->addAction(tr(text));
        CommandState s = commands_->state(command);
        a->setEnabled(s.enabled);
        connect(a, &QAction::triggered, this, [this, command = command] { commands_->dispatch(command); });
    }
    if (config_.tabsAtBottom) {
        menu->addSeparator();
        menu->addAction(close);
    }
    return menu;
}

void MainFrame::showTabMenu(int index, QPoint globalPos)
{
    switchToTab(index);
    tabMenuFor(index)->popup(globalPos);
}

void MainFrame::openBbs(const BbsAddress &address)
{
    if (!services_.makeBbs) return;
    // A connection adds its own tab and makes it current; other makers leave that to the frame.
    MadeTab made = services_.makeBbs(address);
    if (made.object) switchToTab(addMadeTab(made));
}

void MainFrame::openWeb(const std::string &url) { openWebTab(url, true); }

void MainFrame::openWebTab(const std::string &url, bool switchTo)
{
    if (!services_.makeWeb) return;
    int index = addMadeTab(services_.makeWeb(url));
    if (index >= 0 && switchTo) switchToTab(index);
}

AddressTarget MainFrame::classifyAddress(const std::string &text)
{
    return ClassifyAddress(text, [](const std::string &name) {
        QFileInfo info(FromProgramText(name));
        return info.exists() && info.isFile();
    });
}

bool MainFrame::openBbsAddress(const std::string &text)
{
    AddressTarget target = classifyAddress(text);
    if (target.kind != AddressTarget::Bbs) return false;
    if (services_.addAddressHistory) services_.addAddressHistory(text);
    openBbs(target.bbs);
    return true;
}

void MainFrame::takeInArrived()
{
    // A connect's answer and the read it enables are one pass each; a pass that finds nothing ends it.
    QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 8 && events && events->processEvents(QEventLoop::ExcludeUserInputEvents); ++pass) {
    }
}

void MainFrame::openAddress(const std::string &text)
{
    if (services_.addAddressHistory) services_.addAddressHistory(text);
    AddressTarget target = classifyAddress(text);
    switch (target.kind) {
    case AddressTarget::Bbs: openBbs(target.bbs); break;
    case AddressTarget::Web: openWeb(text); break;
    case AddressTarget::AnsiFile: {
        MadeTab made = services_.makeEditor ? services_.makeEditor(text) : MadeTab{};
        if (made.object) {
            const int own = tabIndexOf(*made.object); // an editor document adds its own tab
            switchToTab(own >= 0 ? own : addMadeTab(made));
        }
        else
            openBbs(target.bbs);
        break;
    }
    }
    BringToFront();
}

} // namespace vetra
