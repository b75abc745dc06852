#include "web/WebPage.h"

#include <QCoreApplication>
#include <QApplication>
#include <QLabel>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "formats/AdFilters.h"
#include "platform/qt/QtText.h"
#include "shell/frame/StatusLine.h"
#include "web/PageDialogBar.h"
#include "web/WebTabs.h"

namespace vetra {

static_assert(int(WebDialogKind::Alert) == int(PageDialogKind::Alert) && int(WebDialogKind::Confirm) == int(PageDialogKind::Confirm) &&
              int(WebDialogKind::Prompt) == int(PageDialogKind::Prompt) && int(WebDialogKind::Leave) == int(PageDialogKind::Leave));

WebPage::WebPage(WebTabs &tabs, WebEngine &engine, const std::string &url) : tabs_(tabs), title_(url), url_(url)
{
    view_ = new QWidget;
    view_->setObjectName("WebView");
    view_->setCursor(Qt::ArrowCursor);
    view_->setBackgroundRole(QPalette::Base);
    view_->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(view_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    dialogBar_ = new PageDialogBar(dialogs_, [this] { return tabs_.now(); }, view_);
    column->addWidget(dialogBar_);
    stack_ = new QStackedLayout;
    column->addLayout(stack_, 1);
    engine_ = engine.createView(*this, view_);
    stack_->addWidget(engine_->widget());
    view_->setFocusProxy(engine_->widget()); // activating the tab focuses the page
    dialogs_.changed = [this] { showDialog(); };
    crashMessage_ = new QLabel(view_);
    crashMessage_->setAlignment(Qt::AlignCenter);
    crashMessage_->setWordWrap(true);
    stack_->addWidget(crashMessage_);
    view_->hide();
}

WebPage::~WebPage()
{
    // A page waiting on a box is answered first, so closing never waits on it.
    dialogs_.changed = nullptr;
    dialogs_.clear();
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

void WebPage::navigateComplete(const QString &url)
{
    const QUrl address(url);
    dialogs_.pageChanged(address.scheme().toStdString() + "://" + address.host().toStdString() + ":" +
                         std::to_string(address.port()));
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

uint64_t WebPage::pageDialog(WebDialogRequest request)
{
    auto answer = std::move(request.answer);
    PageDialogAnswerFn reply;
    if (answer)
        reply = [answer = std::move(answer)](const PageDialogReply &r) {
            answer({r.accepted, QString::fromStdString(r.text), r.quiet});
        };
    const uint64_t id = dialogs_.offer(static_cast<PageDialogKind>(request.kind), request.origin.toStdString(),
                                       request.text.toStdString(), request.defaultText.toStdString(), tabs_.now(),
                                       std::move(reply), request.answeredAlready);
    return id;
}

void WebPage::dialogWithdrawn(uint64_t id) { dialogs_.withdraw(id); }

void WebPage::showDialog()
{
    const bool hadFocus = view_->isAncestorOf(QApplication::focusWidget());
    dialogBar_->refresh();
    // While a box shows, the tab's focus goes to it (as to a dialog), and back to the page after.
    const uint64_t shown = dialogs_.currentId();
    const bool another = shown != shownDialog_;
    shownDialog_ = shown;
    if (dialogs_.current()) {
        view_->setFocusProxy(dialogBar_);
        if (hadFocus || (another && isCurrent())) dialogBar_->focusAnswer();
    } else {
        view_->setFocusProxy(engine_->widget());
        if (hadFocus) engine_->focusDocument();
    }
}

void WebPage::rendererGone(const QString &reason)
{
    dialogs_.clear();
    crashed_ = true;
    crashMessage_->setText(QCoreApplication::translate("vetra::WebPage", "这个网页的显示进程已结束 (%1)。\n按“网页重读”重新载入。").arg(reason));
    stack_->setCurrentIndex(1);
}

} // namespace vetra
