#include "web/WebCommands.h"
#include "core/UiText.h"
#include "platform/qt/UiLanguage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/AppPaths.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "web/AdFilterDialogs.h"
#include "web/AdFilterModels.h"
#include "web/WebEngineLoader.h"
#include "web/WebPage.h"
#include "web/WebTabs.h"

namespace vetra {
namespace {


// The shared commands a current web page takes from the terminal view and the connection.
constexpr uint16_t kSharedCommands[] = {kCmdStopOrDisconnect, kCmdReconnectOrReload, kCmdCopy, kCmdCopyWithColours, kCmdPaste, kCmdSelectScreen};

std::string ChooseLocalPage(QWidget *parent)
{
    QString file = QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                QCoreApplication::translate("WebCommands", "网页 (*.htm *.html);;所有文件 (*)"));
    return file.isEmpty() ? std::string() : ToProgramText(QUrl::fromLocalFile(file).toString());
}

} // namespace

WebCommands::WebCommands(WebTabs &tabs) : tabs_(tabs)
{
    editRule = [this](AdRuleModel &rule) { return RunAdRuleDialog(rule, &tabs_.frame()); };
    editFilters = [this](std::vector<std::string> &rules) { RunAdFilterDialog(rules, &tabs_.frame()); };
    chooseLocalPage = [this] { return ChooseLocalPage(&tabs_.frame()); };
    // The help page in the interface language when the program folder has it (help.zh_TW.html,
    // help.en.html), else the simplified one.
    const QString page = FileInLanguage(QString::fromStdString(Paths().programDir) + "help.html", CurrentLanguage());
    helpPage = ToProgramText(QUrl::fromLocalFile(page).toString());
}

WebCommands::~WebCommands()
{
    MainFrame &frame = tabs_.frame();
    frame.commands().setWebTarget(nullptr);
    frame.fillDropDown = nullptr;
}

void WebCommands::install()
{
    MainFrame &frame = tabs_.frame();
    Commands &c = frame.commands();
    c.setWebTarget(this);
    frame.fillDropDown = [this](uint16_t command, QMenu *menu) { fillHistoryMenu(command, *menu); };
    auto onPage = [this](auto act) {
        return [this, act] {
            if (WebPage *page = tabs_.currentPage()) act(*page);
        };
    };
    c.addHandler(kCmdHelp, [this] { tabs_.openWebTab(helpPage, true); });
    c.addHandler(kCmdNewBlankWebPage, [this] {
        if (tabs_.openWebTab({}, true)) tabs_.frame().focusAddressBar("http://", true);
    });
    c.addHandler(kCmdWebHome, [this] {
        if (WebPage *page = tabs_.currentPage()) page->goHome();
        else openHomeInNewTab();
    });
    c.addHandler(kCmdHomeInNewTab, [this] { openHomeInNewTab(); });
    c.addHandler(kCmdCurrentPageInNewTab, [this] {
        WebPage *page = tabs_.currentPage();
        tabs_.openWebTab(page ? page->currentUrl() : "about:blank", true);
    });
    c.addHandler(kCmdViewSource, onPage([this](WebPage &p) { tabs_.openWebTab("view-source:" + p.currentUrl(), true); }));
    for (uint16_t size = kCmdWebTextSmallest; size <= kCmdWebTextLargest; ++size)
        c.addHandler(size, onPage([size](WebPage &p) { p.setTextSize(size - kCmdWebTextSmallest); }));
    c.addHandler(kCmdWebBack, onPage([](WebPage &p) { p.goBack(1); }));
    c.addHandler(kCmdWebForward, onPage([](WebPage &p) { p.goForward(1); }));
    c.addHandler(kCmdSaveWebPage, onPage([](WebPage &p) { p.exec(WebAction::SaveAs); }));
    c.addHandler(kCmdOpenWebPage, [this] {
        std::string page = chooseLocalPage ? chooseLocalPage() : std::string();
        if (!page.empty()) tabs_.openWebTab(page, true);
    });
    c.addHandler(kCmdWebPageSetup, onPage([](WebPage &p) { p.exec(WebAction::PageSetup); }));
    c.addHandler(kCmdPrintWebPage, onPage([](WebPage &p) { p.exec(WebAction::Print); }));
    c.addHandler(kCmdAddPageToAdFilters, [this] { addCurrentPageToFilters(); });
    c.addHandler(kCmdOpenInSystemBrowser, onPage([](WebPage &p) {
        QDesktopServices::openUrl(QUrl(FromProgramText(p.currentUrl())));
    }));
    c.addHandler(kCmdAdFilters, [this] {
        if (editFilters) editFilters(tabs_.config().adFilters);
    });
    c.addHandler(kCmdInternetOptions, [this] { showInternetOptions(); });
}

void WebCommands::openHomeInNewTab()
{
    if (WebPage *page = tabs_.openWebTab({}, true)) page->goHome();
}

void WebCommands::addCurrentPageToFilters()
{
    WebPage *page = tabs_.currentPage();
    if (!page) return; // only for a web tab
    if (AddPageAsAdRule(tabs_.config().adFilters, page->currentTitle(), page->currentUrl(), editRule))
        page->checkPage(); // the page matches its own rule, so its tab closes
}

bool WebCommands::canHandle(uint16_t command) const
{
    if (!tabs_.currentPage()) return false;
    for (uint16_t c : kSharedCommands)
        if (c == command) return true;
    return false;
}

bool WebCommands::handleCommand(uint16_t command)
{
    WebPage *page = tabs_.currentPage();
    if (!page) return false;
    switch (command) {
    case kCmdStopOrDisconnect: page->stop(); break;
    case kCmdReconnectOrReload: page->reload(); break;
    case kCmdCopy:
    case kCmdCopyWithColours: page->exec(WebAction::Copy); break;
    case kCmdPaste: page->exec(WebAction::Paste); break;
    case kCmdSelectScreen: page->exec(WebAction::SelectAll); break;
    default: return false;
    }
    return true;
}

void WebCommands::fillContext(CommandContext &context) const
{
    if (WebPage *page = tabs_.currentPage()) {
        context.webCanCopy = page->canCopy();
        context.webCanPaste = page->canPaste();
    }
}

void WebCommands::fillHistoryMenu(uint16_t command, QMenu &menu)
{
    WebPage *page = tabs_.currentPage();
    if (!page || (command != kCmdWebBack && command != kCmdWebForward)) return;
    bool back = command == kCmdWebBack;
    QStringList titles = back ? page->engine().backTitles() : page->engine().forwardTitles();
    for (int i = 0; i < titles.size(); ++i) {
        int distance = i + 1;
        QObject::connect(menu.addAction(titles[i]), &QAction::triggered, &menu, [this, back, distance] {
            if (WebPage *p = tabs_.currentPage()) back ? p->goBack(distance) : p->goForward(distance);
        });
    }
}

// The web profile's own options: what it keeps on disk, cleared on request.
void WebCommands::showInternetOptions()
{
    QDialog dialog(&tabs_.frame());
    dialog.setWindowTitle(QCoreApplication::translate("vetra::WebCommands", "清除网页数据"));
    auto *layout = new QVBoxLayout(&dialog);
    auto add = [&](const char *text, void (WebEngine::*clear)()) {
        auto *b = new QPushButton(UiText(text));
        layout->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, &dialog, [this, b, clear] {
            if (WebEngine *engine = tabs_.engine()) (engine->*clear)();
            b->setEnabled(false);
        });
    };
    add(VETRA_TR_NOOP("vetra", "删除临时文件 (&F)"), &WebEngine::clearCache);
    add(VETRA_TR_NOOP("vetra", "删除 Cookies (&I)"), &WebEngine::clearCookies);
    add(VETRA_TR_NOOP("vetra", "清除历史记录 (&H)"), &WebEngine::clearVisitedLinks);
    auto *close = new QPushButton(QCoreApplication::translate("vetra::WebCommands", "关闭"));
    layout->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
}

} // namespace vetra
