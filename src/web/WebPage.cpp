#include "web/WebPage.h"

#include <QCoreApplication>
#include <QApplication>
#include <QLabel>
#include <QStackedLayout>
#include <QWidget>

#include "formats/AdFilters.h"
#include "platform/qt/QtText.h"
#include "shell/frame/StatusLine.h"
#include "web/WebTabs.h"

namespace vetra {

WebPage::WebPage(WebTabs &tabs, WebEngine &engine, const std::string &url) : tabs_(tabs), title_(url), url_(url)
{
    view_ = new QWidget;
    view_->setObjectName("WebView");
    view_->setCursor(Qt::ArrowCursor);
    view_->setBackgroundRole(QPalette::Base);
    view_->setAutoFillBackground(true);
    stack_ = new QStackedLayout(view_);
    stack_->setContentsMargins(0, 0, 0, 0);
    engine_ = engine.createView(*this, view_);
    stack_->addWidget(engine_->widget());
    view_->setFocusProxy(engine_->widget()); // activating the tab focuses the page
    crashMessage_ = new QLabel(view_);
    crashMessage_->setAlignment(Qt::AlignCenter);
    crashMessage_->setWordWrap(true);
    stack_->addWidget(crashMessage_);
    view_->hide();
}

WebPage::~WebPage()
{
    // The engine goes with its window now, so none of its events can reach a page that is gone.
    delete view_.data();
}

bool WebPage::isCurrent() const { return tabs_.frame().currentTab() == this; }

void WebPage::navigate(const std::string &url)
{
    showEngine();
    engine_->navigate(FromProgramText(url));
}

void WebPage::reload()
{
    showEngine();
    engine_->reload();
}

void WebPage::showEngine()
{
    if (!crashed_) return;
    crashed_ = false;
    stack_->setCurrentIndex(0);
}

void WebPage::exec(WebAction action)
{
    if (action != WebAction::Paste) focusDocument();
    engine_->exec(action);
}

std::string WebPage::currentUrl() const { return ToProgramText(engine_->currentUrl()); }
std::string WebPage::currentTitle() const { return ToProgramText(engine_->currentTitle()); }

void WebPage::pasteText(const std::string &text)
{
    // Typed in rather than pasted through the clipboard: the page gets the same text and the
    // user's clipboard is never touched, not even for a moment.
    engine_->focusDocument();
    engine_->insertText(FromProgramText(text));
}

bool WebPage::findInPage(const std::string &text, bool matchCase, bool down, std::function<void(bool)> found)
{
    engine_->findText(FromProgramText(text), matchCase, !down, std::move(found));
    return true;
}

bool WebPage::checkPage()
{
    const std::string title = currentTitle(), url = currentUrl();
    if (!MatchesAdFilter(tabs_.config().adFilters, &title, &url)) return false;
    tabs_.frame().postCloseTab(this);
    return true;
}

bool WebPage::beforeNavigate(const QString &url)
{
    const std::string address = ToProgramText(url);
    if (!MatchesAdFilter(tabs_.config().adFilters, nullptr, &address)) return true;
    tabs_.frame().postCloseTab(this);
    return false;
}

WebEngineView *WebPage::newWindow()
{
    if (tabs_.config().blockPopups && !gate_.allow(tabs_.now())) return nullptr;
    WebPage *popup = tabs_.openWebTab({}, false);
    return popup ? &popup->engine() : nullptr;
}

void WebPage::navigateComplete(const QString &)
{
    url_ = currentUrl();
    if (isCurrent()) tabs_.frame().updateTitleAndAddress();
}

void WebPage::documentComplete(const QString &url)
{
    if (tabs_.addVisitedAddress) tabs_.addVisitedAddress(ToProgramText(url));
}

void WebPage::titleChange(const QString &title)
{
    // Renaming the tab may close it (the ad filter), which must not happen inside the engine.
    QMetaObject::invokeMethod(&posted_, [this, title] { updateTitle(title); }, Qt::QueuedConnection);
}

void WebPage::updateTitle(const QString &title)
{
    std::string text = ToProgramText(title);
    MainFrame &frame = tabs_.frame();
    if (text != title_) {
        title_ = text;
        frame.renameTab(frame.tabIndexOf(*this), title_); // the window title follows when current
    } else if (isCurrent()) {
        frame.updateTitleAndAddress();
    }
    checkPage();
}

void WebPage::statusTextChange(const QString &text)
{
    if (isCurrent()) tabs_.frame().statusLine()->setText(text);
}

void WebPage::progressChange(int progress, int progressMax)
{
    if (!isCurrent()) return;
    progress_ = progress;
    progressMax_ = progressMax;
    QProgressBar *bar = tabs_.frame().statusLine()->progress();
    bar->setRange(0, progressMax);
    bar->setValue(progress);
}

void WebPage::windowClosing() { tabs_.frame().postCloseTab(this); }

void WebPage::userInput(WebInput kind) { gate_.noteInput(kind, tabs_.now()); }

void WebPage::rendererGone(const QString &reason)
{
    crashed_ = true;
    crashMessage_->setText(QCoreApplication::translate("vetra::WebPage", "这个网页的显示进程已结束 (%1)。\n按“网页重读”重新载入。").arg(reason));
    stack_->setCurrentIndex(1);
}

} // namespace vetra
