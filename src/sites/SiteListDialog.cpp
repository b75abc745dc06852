#include "sites/SiteListDialog.h"

#include "conn/TelnetConn.h"
#include "core/UiText.h"
#include "platform/qt/UiLanguage.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "formats/SiteFile.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "sites/SiteTreeView.h"

namespace vetra {

namespace {

// Captions marked below Qt.
QString U(const char *utf8) { return UiText(utf8); }

// Context menu items: command, caption, the rule that enables it.
struct MenuItem {
    int command;
    const char *caption;
    SiteListModel::Action action;
};
constexpr int kSeparator = -1;
constexpr MenuItem kContextMenu[] = {
    {100, VETRA_TR_NOOP("vetra", "新建站点到当前位置 (&N)"), SiteListModel::NewEntry},
    {102, VETRA_TR_NOOP("vetra", "新建文件夹到当前位置 (&U)"), SiteListModel::NewFolder},
    {103, VETRA_TR_NOOP("vetra", "设置 (&M)"), SiteListModel::Settings},
    {kSeparator, nullptr, SiteListModel::NewEntry},
    {111, VETRA_TR_NOOP("vetra", "剪切 (&T)"), SiteListModel::Cut},
    {109, VETRA_TR_NOOP("vetra", "复制 (&C)"), SiteListModel::Copy},
    {122, VETRA_TR_NOOP("vetra", "粘贴到此位置 (&P)"), SiteListModel::PasteHere},
    {123, VETRA_TR_NOOP("vetra", "粘贴到此文件夹内 (&F)"), SiteListModel::PasteIntoFolder},
    {101, VETRA_TR_NOOP("vetra", "删除 (&D)"), SiteListModel::Delete},
    {kSeparator, nullptr, SiteListModel::NewEntry},
    {104, VETRA_TR_NOOP("vetra", "加到收藏夹 (&F)"), SiteListModel::AddToFavorites},
    {110, VETRA_TR_NOOP("vetra", "加到主页 (&H)"), SiteListModel::AddToHomePage},
};

// The buttons of the right-hand column and what enables them.
struct ButtonRule {
    const char *name;
    SiteListModel::Action action;
};
constexpr ButtonRule kButtonRules[] = {
    {"connect", SiteListModel::Connect},      {"newEntry", SiteListModel::NewEntry},
    {"newFolder", SiteListModel::NewFolder},  {"settings", SiteListModel::Settings},
    {"cut", SiteListModel::Cut},              {"copy", SiteListModel::Copy},
    {"paste", SiteListModel::PasteHere},      {"delete", SiteListModel::Delete},
    {"addToFavorites", SiteListModel::AddToFavorites}, {"addToHomePage", SiteListModel::AddToHomePage},
};

int RunMenu(QWidget *parent, QPoint at, std::initializer_list<std::pair<int, const char *>> items)
{
    QMenu menu(parent);
    for (auto &[command, caption] : items) menu.addAction(U(caption))->setData(command);
    QAction *chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace

SiteListDialog::SiteListDialog(SiteListFolders folders, WindowPlacement &placement, SiteListHooks hooks, QWidget *parent)
    : QDialog(parent), model_(std::move(folders)), placement_(placement), hooks_(std::move(hooks))
{
    setObjectName("SiteListDialog");
    setWindowTitle(tr("站点列表"));
    setWindowIcon(QApplication::windowIcon());
    setSizeGripEnabled(true);

    askName = [this](const std::string &start) { return AskName(this, start); };
    askWebPage = [this](const WebPageFields &start) { return AskWebPage(this, start); };
    editSite = [this](SiteSheetValues &v) { return EditSiteSheet(this, v, hooks_.config->addressHistory, hooks_.config->appPassword, hooks_.asker); };
    confirmDelete = [this] {
        return QMessageBox::question(this, tr("确认"), tr("您是否确实要删除此项目?\n(此动作无法复原!)"),
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    showNotFound = [this](const QString &text) { QMessageBox::information(this, tr("查找结果"), text); };
    dropMenu = [this](QPoint at) { return RunMenu(this, at, {{kCmdDropIntoFolder, VETRA_TR_NOOP("vetra", "到此文件夹下 (&F)")}, {kCmdDropHere, VETRA_TR_NOOP("vetra", "到此位置 (&P)")}}); };
    newKindMenu = [this](QPoint at) { return RunMenu(this, at, {{kCmdNewSiteBbs, VETRA_TR_NOOP("vetra", "新建 BBS 站点 (&B)")}, {kCmdNewSiteWebPage, VETRA_TR_NOOP("vetra", "新建网页 (&W)")}}); };

    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("输入关键字： (&N)"));
    keyword_ = new QLineEdit;
    keyword_->setObjectName("keyword");
    label->setBuddy(keyword_);
    keyword_->installEventFilter(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(keyword_, 0, 1);
    tree_ = new SiteTreeView;
    grid->addWidget(tree_, 1, 0, 14, 2);
    int row = 0;
    auto column = [&](const char *name, const char *caption) {
        QPushButton *b = addButton(name, caption);
        grid->addWidget(b, row++, 2);
        return b;
    };
    column("search", VETRA_TR_NOOP("vetra", "查找站点 (&F)"));
    connect(column("newEntry", VETRA_TR_NOOP("vetra", "新建站点 (&A)")), &QPushButton::clicked, this, &SiteListDialog::newEntry);
    connect(column("newFolder", VETRA_TR_NOOP("vetra", "新建文件夹 (&L)")), &QPushButton::clicked, this, &SiteListDialog::newFolder);
    connect(column("settings", VETRA_TR_NOOP("vetra", "设置 (&E)")), &QPushButton::clicked, this, &SiteListDialog::settings);
    connect(column("cut", VETRA_TR_NOOP("vetra", "剪切 (&T)")), &QPushButton::clicked, this, &SiteListDialog::cut);
    connect(column("copy", VETRA_TR_NOOP("vetra", "复制 (&O)")), &QPushButton::clicked, this, &SiteListDialog::copy);
    connect(column("paste", VETRA_TR_NOOP("vetra", "粘贴 (&P)")), &QPushButton::clicked, this, [this] { paste(false); });
    connect(column("delete", VETRA_TR_NOOP("vetra", "删除 (&D)")), &QPushButton::clicked, this, &SiteListDialog::deleteEntry);
    connect(column("addToFavorites", VETRA_TR_NOOP("vetra", "加到收藏夹 (&F)")), &QPushButton::clicked, this, &SiteListDialog::addToFavorites);
    connect(column("addToHomePage", VETRA_TR_NOOP("vetra", "加到主页 (&H)")), &QPushButton::clicked, this, &SiteListDialog::addToHomePage);
    connect(button("search"), &QPushButton::clicked, this, &SiteListDialog::search);
    auto *help = new QLabel(tr("用鼠标直接拖放改变顺序，按住 Ctrl 拖放可以复制，右键菜单尚有功能。 要将某站点或文件夹移到其他文件夹内，"
                              "只要拖放到目标文件夹上停留一秒，文件夹就会自动展开"));
    help->setObjectName("help");
    help->setWordWrap(true);
    help->setFixedWidth(button("newEntry")->sizeHint().width() + 40);
    // Wrapped in that width the text needs more lines in some languages (English): all of them.
    help->setMinimumHeight(help->heightForWidth(help->width()));
    help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(help, row++, 2);
    grid->setRowStretch(row++, 1);
    QPushButton *connectButton = addButton("connect", VETRA_TR_NOOP("vetra", "连线 (&C)"));
    grid->addWidget(connectButton, row++, 2);
    connect(connectButton, &QPushButton::clicked, this, &SiteListDialog::connectSelected);
    QPushButton *close = addButton("close", VETRA_TR_NOOP("vetra", "关闭 (&X)"));
    grid->addWidget(close, row++, 2);
    connect(close, &QPushButton::clicked, this, &SiteListDialog::reject);
    connectButton->setDefault(true); // Enter elsewhere connects
    grid->setColumnStretch(1, 1);

    tree_->draggable = [](const SiteEntry &e) { return !SiteTree::isRoot(&e); };
    tree_->dropped = [this](SiteEntry &s, SiteEntry &t, bool copy, QPoint at) { onDrop(s, t, copy, at); };
    connect(tree_, &QTreeWidget::currentItemChanged, this, &SiteListDialog::selectionChanged);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (model_.available(SiteListModel::Connect)) connectSelected();
    });
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        QTreeWidgetItem *item = tree_->itemAt(pos);
        if (!item) return;
        tree_->setCurrentItem(item);
        std::unique_ptr<QMenu> menu(contextMenu());
        QAction *chosen = menu->exec(tree_->viewport()->mapToGlobal(pos));
        if (!chosen) return;
        switch (chosen->data().toInt()) {
        case 100: newEntry(); break;
        case 102: newFolder(); break;
        case 103: settings(); break;
        case 111: cut(); break;
        case 109: copy(); break;
        case 122: paste(false); break;
        case 123: paste(true); break;
        case 101: deleteEntry(); break;
        case 104: addToFavorites(); break;
        case 110: addToHomePage(); break;
        }
    });
    tree_->installEventFilter(this);
    resize(sizeHint().expandedTo(QSize(560, 500)));
    setMinimumSize(size()); // never smaller than it starts
}

SiteListDialog::~SiteListDialog() = default;

QPushButton *SiteListDialog::addButton(const char *objectName, const char *caption)
{
    auto *b = new QPushButton(U(caption), this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

QPushButton *SiteListDialog::button(const char *objectName) const { return findChild<QPushButton *>(objectName); }

void SiteListDialog::open(const std::string &initialSelection)
{
    model_.open(initialSelection);
    refresh();
    for (const char *root : {kBbsFavoritesRoot, kSiteListRoot, kHomePageRoot})
        if (QTreeWidgetItem *i = tree_->itemOf(model_.tree().root(root))) i->setExpanded(true);
    tree_->expandEntry(model_.selected());
    if (QTreeWidgetItem *i = tree_->itemOf(model_.selected())) i->setExpanded(true);
    applyPlacement();
}

void SiteListDialog::refresh()
{
    refreshing_ = true;
    tree_->show(model_.tree(), FromProgramText(model_.folders().dataDir + "Icons.bmp"));
    if (QTreeWidgetItem *i = tree_->itemOf(model_.selected())) {
        tree_->expandEntry(model_.selected()->parent);
        tree_->setCurrentItem(i);
        tree_->scrollToItem(i);
    }
    refreshing_ = false;
    updateEnabled();
}

void SiteListDialog::updateEnabled()
{
    for (const ButtonRule &r : kButtonRules)
        if (QPushButton *b = button(r.name)) b->setEnabled(model_.available(r.action));
}

void SiteListDialog::selectionChanged()
{
    if (refreshing_) return;
    model_.select(tree_->entryOf(tree_->currentItem()));
    updateEnabled();
}

QMenu *SiteListDialog::contextMenu()
{
    auto *menu = new QMenu(this);
    for (const MenuItem &m : kContextMenu) {
        if (m.command == kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(U(m.caption));
        a->setData(m.command);
        a->setEnabled(model_.available(m.action));
    }
    return menu;
}

bool SiteListDialog::editEntry(SiteEntry &e)
{
    if (e.kind == EntryKind::Folder) {
        std::optional<std::string> name = askName(e.text);
        if (!name) return false;
        model_.renameFolder(e, *name);
        return true;
    }
    const std::size_t tab = e.text.find('\t');
    const std::string name = e.name(), rest = tab == std::string::npos ? std::string() : e.text.substr(tab + 1);
    if (e.kind == EntryKind::Web) {
        std::optional<WebPageFields> page = askWebPage({name, rest});
        if (!page) return false;
        model_.setWebPage(e, page->name, page->url);
        return true;
    }
    SiteSheetValues v;
    HostPort hp = splitAddress(rest);
    v.connection = {hp.host, hp.port, name};
    const std::string oldPath = model_.settingsPath(e);
    // Settings that cannot be read (a refused password) are not shown.
    AppConfig &config = *hooks_.config;
    if (!loadSiteSettings(oldPath, config.defaultSite, v.settings, v.replies, ReplyKey{config.appPassword, hooks_.asker}))
        return false;
    if (!editSite(v)) return false;
    const std::string path = model_.setSite(e, v.connection.takenName(), v.connection.host, v.connection.takenPort());
    if (!path.empty()) // a failed save is skipped silently
        (void)saveSiteSettings(path, v.settings, v.replies, config.defaultSite, config.appPassword);
    // Tabs of this site that are open now take the change, not only the next ones.
    ApplySiteSettingsToOpenTabs(oldPath, path, v.settings, v.replies);
    return true;
}

void SiteListDialog::newEntry()
{
    SiteEntry *previous = model_.selected();
    if (!previous) return;
    EntryKind kind = model_.newEntryKind();
    if (model_.underHomePage(previous)) {
        QPushButton *b = button("newEntry");
        int choice = newKindMenu(b->mapToGlobal(b->rect().bottomLeft()));
        if (choice == 0) return;
        kind = choice == kCmdNewSiteWebPage ? EntryKind::Web : EntryKind::Site;
    }
    const bool wasModified = model_.modified();
    SiteEntry *e = model_.addNewEntry(kind);
    refresh();
    const bool edited = editEntry(*e);
    if (!edited || e->text == SiteListModel::initialText(kind)) {
        model_.cancelNewEntry(e, previous);
        model_.setModified(wasModified);
    }
    refresh();
}

void SiteListDialog::settings()
{
    if (SiteEntry *e = model_.selected(); e && model_.available(SiteListModel::Settings)) {
        editEntry(*e);
        refresh();
    }
}

void SiteListDialog::newFolder()
{
    if (!model_.available(SiteListModel::NewFolder)) return;
    if (std::optional<std::string> name = askName({})) {
        model_.newFolder(*name);
        refresh();
    }
}

void SiteListDialog::deleteEntry()
{
    if (!model_.available(SiteListModel::Delete) || !confirmDelete()) return;
    model_.remove(model_.selected());
    refresh();
}

void SiteListDialog::mark(bool cut)
{
    if (!model_.available(cut ? SiteListModel::Cut : SiteListModel::Copy)) return;
    model_.mark(cut);
    refresh();
}

void SiteListDialog::paste(bool intoFolder)
{
    if (model_.paste(intoFolder)) refresh();
    else updateEnabled();
}

void SiteListDialog::addToFavorites()
{
    if (model_.addToFavorites()) refresh();
}

void SiteListDialog::addToHomePage()
{
    if (model_.addToHomePage()) refresh();
}

void SiteListDialog::search()
{
    const std::string keyword = ToProgramText(keyword_->text());
    if (SiteEntry *found = model_.search(keyword)) {
        model_.select(found);
        refresh();
        return;
    }
    showNotFound(tr("未找到 ") + keyword_->text());
}

void SiteListDialog::connectSelected()
{
    SiteEntry *e = model_.selected();
    if (!e || e->kind != EntryKind::Site) return; // the dialog stays open
    storePlacement();
    finalSelection_ = selectionPathOf(*e);
    closingSave();
    SiteListModel::OpenLine l = model_.connectLine(*e);
    if (hooks_.openEntry) hooks_.openEntry(l.line, l.folderPrefix);
    QDialog::accept();
}

bool SiteListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == keyword_ && enter) {
            search();
            return true;
        }
        if (watched == tree_ && key->key() == Qt::Key_Delete && model_.available(SiteListModel::Delete)) {
            deleteEntry();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SiteListDialog::reject()
{
    closingSave();
    if (SiteEntry *e = model_.selected()) finalSelection_ = selectionPathOf(*e);
    storePlacement();
    QDialog::reject();
}

void SiteListDialog::closingSave()
{
    if (model_.closingSave() && hooks_.rebuildFavorites) hooks_.rebuildFavorites();
}

void SiteListDialog::onDrop(SiteEntry &source, SiteEntry &target, bool copy, QPoint globalPos)
{
    model_.select(&target);
    refresh();
    model_.setModified(true);
    bool intoFolder = false;
    if (target.isFolder()) {
        int choice = dropMenu(globalPos);
        if (choice == 0) return;
        intoFolder = choice == kCmdDropIntoFolder;
    }
    model_.drop(source, target, copy, intoFolder);
    refresh();
}

void SiteListDialog::applyPlacement()
{
    const WindowPlacement &p = placement_;
    QRect r(p.left, p.top, p.right - p.left, p.bottom - p.top);
    if (r.width() > 0 && r.height() > 0) {
        r.setSize(r.size().expandedTo(minimumSize()));
        setGeometry(r);
    }
    if (p.showCmd == 3) setWindowState(windowState() | Qt::WindowMaximized);
}

void SiteListDialog::storePlacement()
{
    QRect r = isMaximized() ? normalGeometry() : geometry();
    placement_.showCmd = isMaximized() ? 3 : 1;
    placement_.left = r.left();
    placement_.top = r.top();
    placement_.right = r.right() + 1;
    placement_.bottom = r.bottom() + 1;
}

std::string ShowSiteList(QWidget *parent, AppConfig &config, const SiteListFolders &folders, SiteListHooks hooks,
                         const std::string &initialSelection)
{
    hooks.config = &config;
    SiteListDialog d(folders, config.siteListPlacement, std::move(hooks), parent);
    d.open(initialSelection);
    d.exec();
    return d.finalSelection();
}

} // namespace vetra
