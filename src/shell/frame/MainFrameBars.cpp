// The bands of the bar host: main tool bar, address bar, close-tab bar, web tool bar and the
// place of the ANSI colour bar; and the address bar's keys.
#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "core/AppPaths.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "shell/frame/BarHost.h"
#include "shell/commands/Commands.h"
#include "shell/frame/MainFrame.h"
#include "platform/qt/QtPictures.h"
#include "options/ToolbarDialog.h"
#include "options/ToolbarOrderModel.h"

namespace vetra {
namespace {

enum ButtonKind { Button, DropDown, Separator };

struct ToolButtonEntry {
    int image;
    uint16_t command;
    ButtonKind kind;
};

// toolbarOrder indexes this table.
constexpr ToolButtonEntry kMainButtons[kToolbarButtons] = {
    {0, kCmdSiteList, Button},
    {1, kCmdNewBlankWebPage, DropDown},
    {2, kCmdWebBack, DropDown},
    {3, kCmdWebForward, DropDown},
    {4, kCmdStopOrDisconnect, Button},
    {5, kCmdReconnectOrReload, Button},
    {6, kCmdCloseTab, Button},
    {7, kCmdAddToFavorites, Button},
    {-1, 0, Separator},
    {8, kCmdCopy, Button},
    {9, kCmdCopyWithColours, Button},
    {10, kCmdPaste, Button},
    {11, kCmdDbcsMenu, Button},
    {-1, 0, Separator},
    {12, kCmdFont, Button},
    {13, kCmdOptions, Button},
    {14, kCmdFullScreen, Button},
    {-1, 0, Separator},
    {15, kCmdBackground, Button},
    {16, kCmdPunctuationInput, Button},
    {17, kCmdLockWindow, Button},
    {-1, 0, Separator},
    {18, kCmdAbout, Button},
};
constexpr int kToolbarImages = 19;

constexpr ToolButtonEntry kWebButtons[kWebbarButtons] = {
    {0, kCmdWebHome, Button}, {1, kCmdAddPageToAdFilters, Button}, {2, kCmdBlockPopups, Button},
    {3, kCmdGoHttp, Button},  {4, kCmdGoTelnet, Button},
};

constexpr int kAddressBarWidth = 200;

QPixmap CloseImage()
{
    QPixmap image(16, 15);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0, 0), 2));
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
    return image;
}

QToolBar *NewBand(const char *name)
{
    auto *bar = new QToolBar;
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

template <std::size_t N>
std::vector<uint16_t> TableCommands(const ToolButtonEntry (&table)[N])
{
    std::vector<uint16_t> out;
    for (const ToolButtonEntry &e : table) out.push_back(e.kind == Separator ? 0 : e.command);
    return out;
}

} // namespace

QMenu *MainFrame::menuBarSubmenu(int position, int item) const
{
    QList<QAction *> top = menuBar()->actions();
    if (position < 0 || position >= top.size() || !top[position]->menu()) return nullptr;
    if (item == -1) return top[position]->menu();
    QList<QAction *> items = top[position]->menu()->actions();
    if (item < 0 || item >= items.size()) return nullptr;
    return items[item]->menu();
}

QToolBar *MainFrame::createMainToolbar()
{
    QToolBar *bar = NewBand("MainToolbar");
    QPixmap strip = LoadPictureStrip(QString::fromStdString(Paths().dataDir + "Toolbar.bmp"));
    QSize imageSize = strip.isNull() ? QSize(16, 16) : QSize(strip.width() / kToolbarImages, strip.height());
    bar->setIconSize(imageSize);
    for (uint8_t index : config_.toolbarOrder) {
        if (index >= kToolbarButtons) continue;
        const ToolButtonEntry &e = kMainButtons[index];
        if (e.kind == Separator) {
            bar->addSeparator();
            continue;
        }
        QAction *a = commands_->action(e.command);
        a->setIcon(StripImage(strip, kToolbarImages, e.image));
        if (a->text().isEmpty()) a->setText(commands_->tooltip(e.command));
        bar->addAction(a);
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
        if (!button) continue;
        button->setFixedSize(imageSize + QSize(7, 6));
        if (e.kind == DropDown || e.command == kCmdDbcsMenu) {
            auto *menu = new QMenu(button);
            uint16_t command = e.command;
            connect(menu, &QMenu::aboutToShow, this, [this, menu, command] {
                menu->clear();
                QMenu *source = command == kCmdNewBlankWebPage ? menuBarSubmenu(0, 0)
                                : command == kCmdDbcsMenu      ? menuBarSubmenu(2, 8)
                                                               : nullptr;
                if (source) menu->addActions(source->actions());
                else if (fillDropDown) fillDropDown(command, menu);
            });
            button->setMenu(menu);
            if (command == kCmdDbcsMenu)
                commands_->addHandler(kCmdDbcsMenu, [button] { button->showMenu(); });
            // The double-byte button only opens its menu; the others act and have an arrow.
            button->setPopupMode(command == kCmdDbcsMenu ? QToolButton::InstantPopup
                                                         : QToolButton::MenuButtonPopup);
            button->setFixedSize(imageSize + QSize(7 + 12, 6)); // room for the arrow
        }
    }
    return bar;
}

QToolBar *MainFrame::createWebToolbar()
{
    QToolBar *bar = NewBand("WebToolbar");
    QPixmap strip = LoadPictureStrip(QString::fromStdString(Paths().dataDir + "webbar.bmp"));
    bar->setIconSize({16, 16});
    int images = strip.isNull() ? 0 : strip.width() / 16;
    for (uint8_t index : config_.webbarOrder) {
        if (index >= kWebbarButtons) continue;
        const ToolButtonEntry &e = kWebButtons[index];
        QAction *a = commands_->action(e.command);
        a->setIcon(StripImage(strip, images, e.image));
        bar->addAction(a);
        if (QWidget *button = bar->widgetForAction(a)) button->setFixedSize(23, 22);
    }
    return bar;
}

QToolBar *MainFrame::createCloseBar()
{
    QToolBar *bar = NewBand("CloseBar");
    bar->setIconSize({16, 15});
    QAction *a = commands_->action(kCmdCloseTab);
    QAction *button = bar->addAction(CloseImage(), commands_->tooltip(kCmdCloseTab));
    button->setToolTip(commands_->tooltip(kCmdCloseTab));
    connect(button, &QAction::triggered, this, [this] { commands_->dispatch(kCmdCloseTab); });
    connect(a, &QAction::changed, button, [a, button] { button->setEnabled(a->isEnabled()); });
    button->setEnabled(a->isEnabled());
    return bar;
}

QWidget *MainFrame::createAddressBand()
{
    address_ = new QComboBox;
    address_->setObjectName("AddressBar");
    address_->setEditable(true);
    address_->setInsertPolicy(QComboBox::NoInsert);
    // The box's own inline completion would finish "telnet://host" into a listed "telnet://host:2323"
    // and Enter would open that; the completion pop-up (AddressCompleter) only offers, and only a
    // chosen row changes what Enter opens.
    address_->setCompleter(nullptr);
    // Long history entries must not widen the band; the row's spare width goes to it anyway.
    address_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    address_->setMinimumContentsLength(8);
    address_->setMinimumWidth(80);
    address_->resize(kAddressBarWidth, address_->sizeHint().height());
    // With the focus in the bar, the bar hands keys to its field directly, past the field's
    // filters; so the bar is watched as well.
    address_->lineEdit()->installEventFilter(this);
    address_->installEventFilter(this);
    // The bar reports a field that merely loses the focus with text equal to a list entry as a
    // choice of that entry; only a choice from the list may open it.
    QObject::disconnect(address_->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    connect(address_, qOverload<int>(&QComboBox::activated), this, &MainFrame::addressChosen);
    return address_;
}

// The context menu of either tool bar: item 1000 customizes it.
void MainFrame::offerCustomizing(QToolBar *bar, bool web)
{
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar, web](QPoint at) {
        QMenu menu;
        QAction *customize = menu.addAction(tr("自定义工具栏"));
        customize->setData(1000);
        if (menu.exec(bar->mapToGlobal(at)) == customize) customizeToolbar(web);
    });
}

void MainFrame::rebuildToolbar(bool web)
{
    QToolBar *old = web ? webBar_ : mainBar_;
    QToolBar *bar = web ? createWebToolbar() : createMainToolbar();
    offerCustomizing(bar, web);
    bars_->replaceBand(web ? kBandWeb : kBandToolbar, bar);
    (web ? webBar_ : mainBar_) = bar;
    old->deleteLater();
    recalcLayout();
}

void MainFrame::customizeToolbar(bool web)
{
    std::vector<uint8_t> &order = web ? config_.webbarOrder : config_.toolbarOrder;
    ToolbarOrderModel model(web ? TableCommands(kWebButtons) : TableCommands(kMainButtons), order);
    auto show = [this, web, &order](const std::vector<uint8_t> &shown) {
        order = shown;
        rebuildToolbar(web);
    };
    if (customizeDialog) customizeDialog(model);
    else ToolbarDialog(model, show, this).exec();
    show(model.recordedOrder());
}

void MainFrame::createBars()
{
    bars_ = new BarHost(client_);
    mainBar_ = createMainToolbar();
    QWidget *addressBand = createAddressBand();
    ansiBar_ = NewBand("AnsiBar"); // the editor fills it
    closeBar_ = createCloseBar();
    webBar_ = createWebToolbar();
    offerCustomizing(mainBar_, false);
    offerCustomizing(webBar_, true);
    commands_->addHandler(kCmdCustomizeToolbar, [this] { customizeToolbar(false); });
    commands_->addHandler(kCmdCustomizeWebToolbar, [this] { customizeToolbar(true); });
    bars_->addBand(kBandToolbar, mainBar_);
    bars_->addBand(kBandAddress, addressBand);
    bars_->addBand(kBandAnsi, ansiBar_);
    bars_->addBand(kBandClose, closeBar_);
    bars_->addBand(kBandWeb, webBar_);
    connect(bars_, &BarHost::layoutChanged, this, &MainFrame::recalcLayout);
    bool stored = std::any_of(config_.bandLayout.begin(), config_.bandLayout.end(),
                              [](const BandRecord &r) { return r.id != -1; });
    if (stored) bars_->applyLayout(config_.bandLayout);
    else bars_->applyFirstStartLayout();
}

void MainFrame::addressChosen(int row)
{
    // Entries may carry a TAB and more after the address; the address is what comes before.
    QString text = address_->itemText(row);
    int tab = text.lastIndexOf('\t');
    if (tab >= 0) text.truncate(tab);
    openAddress(ToProgramText(text));
}

void MainFrame::setAddressList(const std::vector<std::string> &items)
{
    QString text = address_->currentText();
    int cursor = address_->lineEdit()->cursorPosition();
    address_->clear();
    for (const std::string &item : items) address_->addItem(FromProgramText(item));
    address_->setEditText(text);
    address_->lineEdit()->setCursorPosition(cursor);
}

void MainFrame::focusAddressBar(const QString &text, bool replace)
{
    if (replace) address_->setEditText(text);
    address_->setFocus();
    // A prefix is there to be typed after; the address itself is there to be typed over.
    if (replace) address_->lineEdit()->setCursorPosition(address_->lineEdit()->text().size());
    else address_->lineEdit()->selectAll();
}

void MainFrame::navigate()
{
    std::string text = ToProgramText(address_->currentText());
    TabObject *tab = currentTab();
    bool telnet = address_->currentText().startsWith("telnet:", Qt::CaseInsensitive);
    // Without a page that can navigate, the text opens in a tab of its own.
    if (config_.newPageFromAddressBar || telnet || !tab || !IsWebState(tab->tabState()) || !services_.navigateWeb) {
        openAddress(text);
        return;
    }
    services_.navigateWeb(*tab, text);
}

bool MainFrame::addressKey(QKeyEvent *key)
{
    bool listOpen = address_->view()->isVisible();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (listOpen) return false;
        navigate();
        return true;
    case Qt::Key_Escape:
        updateTitleAndAddress();
        if (currentTab() && view_->isVisible()) view_->setFocus();
        else if (auto w = windows_.find(tabs_.current); w != windows_.end()) w->second->setFocus();
        return true;
    case Qt::Key_Up:
        return !listOpen;
    case Qt::Key_Down:
        if (listOpen || (completionShowing && completionShowing())) return false;
        address_->showPopup();
        return true;
    default:
        return false;
    }
}

bool MainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!firstFrameShown_ && event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this] { runAfterFirstFrame(); }, Qt::QueuedConnection);
    }
    if (address_ && (watched == address_->lineEdit() || watched == address_) && event->type() == QEvent::KeyPress)
        return addressKey(static_cast<QKeyEvent *>(event));
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vetra
