#include "web/engine/EngineView.h"

#include "web/engine/PageDialogScheme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QChildEvent>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <algorithm>
#include <memory>

namespace vetra {
namespace {

// The five text sizes of the web commands, smallest to largest.
constexpr qreal kTextSizes[] = {0.7, 0.85, 1.0, 1.2, 1.4};

QStringList Titles(const QList<QWebEngineHistoryItem> &items, bool nearestLast)
{
    QStringList titles;
    for (const QWebEngineHistoryItem &item : items)
        titles << (item.title().isEmpty() ? item.url().toString() : item.title());
    if (nearestLast) std::reverse(titles.begin(), titles.end());
    return titles;
}

} // namespace

EnginePage::EnginePage(QWebEngineProfile *profile, PageDialogScheme &dialogs, WebEngineEvents &events, QObject *parent)
    : QWebEnginePage(profile, parent), events_(events)
{
    QWebEngineScript script;
    script.setName(QStringLiteral("vetra-page-dialogs"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld); // where the page's own calls go
    script.setRunsOnSubFrames(true);
    script.setSourceCode(PageDialogScript(dialogs.enroll(this)));
    scripts().insert(script);
    connect(this, &QWebEnginePage::loadStarted, this, [this] {
        lastNavigation = nullptr;
        ++loadsStarted_;
    });
}

void EnginePage::ask(WebDialogRequest request, QWebEngineUrlRequestJob *job)
{
    const uint64_t id = events_.pageDialog(std::move(request));
    // A frame that goes away (or a page that navigates) ends its request: the box goes too.
    connect(job, &QObject::destroyed, this, [this, id] { events_.dialogWithdrawn(id); });
}

void EnginePage::showAnswered(WebDialogKind kind, const QUrl &origin, const QString &text, const QString &first)
{
    WebDialogRequest request;
    request.kind = kind;
    request.origin = origin.toString();
    request.text = text;
    request.defaultText = first;
    request.answeredAlready = kind != WebDialogKind::Alert;
    events_.pageDialog(std::move(request));
}

void EnginePage::javaScriptAlert(const QUrl &origin, const QString &text)
{
    showAnswered(WebDialogKind::Alert, origin, text, {});
}

bool EnginePage::javaScriptConfirm(const QUrl &origin, const QString &text)
{
    // The engine asks "leave this page?" through confirm, with this text of its own (translated
    // the engine's way, so it is compared the same way).
    static const char kEngineLeaveText[] = "Are you sure you want to leave this page? Changes that you made may not be saved.";
    if (text == QCoreApplication::translate("QWebEnginePage", kEngineLeaveText))
        return askToLeave(origin);
    showAnswered(WebDialogKind::Confirm, origin, text, {});
    return false;
}

bool EnginePage::javaScriptPrompt(const QUrl &origin, const QString &text, const QString &first, QString *)
{
    showAnswered(WebDialogKind::Prompt, origin, text, first);
    return false;
}

void EnginePage::leaveAgain(const std::function<void()> &again, int tries)
{
    leaveOnce_ = true;
    if (!again) return;
    // The engine may still be taking back the navigation the user was asked about; one started
    // before that is done is taken back with it. Go again until the page is asked or a load starts.
    const int started = loadsStarted_;
    again();
    if (tries > 1)
        QTimer::singleShot(300, this, [this, again, tries, started] {
            if (leaveOnce_ && loadsStarted_ == started) leaveAgain(again, tries - 1);
        });
}

bool EnginePage::askToLeave(const QUrl &origin)
{
    if (leaveOnce_) {
        leaveOnce_ = false;
        return true;
    }
    // Stay for now; the tab asks, and "leave" goes where the user was going (a navigation the
    // program started) or lets the next one pass (a link in the page, clicked again).
    WebDialogRequest request;
    request.kind = WebDialogKind::Leave;
    request.origin = origin.toString();
    // A tab that stopped the page's boxes answers at once, inside this call: then the answer is
    // this call's, and nothing is re-run from inside the engine's question.
    auto asking = std::make_shared<bool>(true), leaveNow = std::make_shared<bool>(false);
    QPointer<EnginePage> self(this);
    request.answer = [self, again = lastNavigation, asking, leaveNow](const WebDialogAnswer &answer) {
        if (!answer.accepted) return;
        if (*asking) {
            *leaveNow = true;
            return;
        }
        if (self) self->leaveAgain(again, 3);
    };
    events_.pageDialog(std::move(request));
    *asking = false;
    return *leaveNow;
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    return events_.beforeNavigate(url.toString());
}

QWebEnginePage *EnginePage::createWindow(WebWindowType)
{
    WebEngineView *view = events_.newWindow();
    // Every view of this module is an EngineView; the new tab's page takes the pop-up.
    return view ? static_cast<EngineView *>(view)->page() : nullptr;
}

EngineView::EngineView(QWebEngineProfile *profile, PageDialogScheme &dialogs, WebEngineEvents &events,
                       const WebEngineSetup &setup, QWidget *parent)
    : QWebEngineView(parent), events_(events), setup_(setup)
{
    auto *page = new EnginePage(profile, dialogs, events, this);
    setPage(page);
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) { events_.navigateComplete(url.toString()); });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) { events_.documentComplete(this->page()->url().toString()); });
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString &title) { events_.titleChange(title); });
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString &url) { events_.statusTextChange(url); });
    connect(page, &QWebEnginePage::loadStarted, this, [this] { events_.progressChange(0, 100); });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int p) { events_.progressChange(p, 100); });
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] { events_.windowClosing(); });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                if (status == QWebEnginePage::NormalTerminationStatus) return;
                events_.rendererGone(status == QWebEnginePage::KilledTerminationStatus
                                         ? QStringLiteral("killed")
                                         : QStringLiteral("crashed (%1)").arg(code));
            });
    watchInput(this);
    for (QObject *child : children()) watchInput(child);
}

EngineView::~EngineView() = default;

// With the software scene graph (no GL) the engine's render widget keeps a picture of the page
// area even while its tab is hidden: dropped on hide, made again as it shows (its full repaint
// comes from the scene it keeps). QQuickWidget's own slots for its picture, reached by name; a
// Qt without them keeps the picture.
void EngineView::keepPictureOnlyWhileShown(QObject *watched, bool shown)
{
    auto *quick = qobject_cast<QQuickWidget *>(watched);
    if (!quick || !quick->quickWindow() || !quick->quickWindow()->rendererInterface() ||
        quick->quickWindow()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return;
    static const bool slotsThere = quick->metaObject()->indexOfMethod("createFramebufferObject()") >= 0 &&
                                   quick->metaObject()->indexOfMethod("destroyFramebufferObject()") >= 0;
    if (!slotsThere) return;
    QMetaObject::invokeMethod(quick, shown ? "createFramebufferObject" : "destroyFramebufferObject", Qt::DirectConnection);
}

void EngineView::watchInput(QObject *child)
{
    if (child->isWidgetType()) child->installEventFilter(this);
}

bool EngineView::event(QEvent *event)
{
    // The engine makes its render widget when a page first shows; watch it as it arrives.
    if (event->type() == QEvent::ChildAdded) watchInput(static_cast<QChildEvent *>(event)->child());
    return QWebEngineView::event(event);
}

bool EngineView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) events_.userInput(WebInput::LeftClick);
        else if (mouse->button() == Qt::RightButton) events_.userInput(WebInput::RightClick);
        break;
    }
    case QEvent::KeyPress: {
        int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) events_.userInput(WebInput::LeftClick);
        else if (key == Qt::Key_Escape) stop();
        break;
    }
    case QEvent::ChildAdded: watchInput(static_cast<QChildEvent *>(event)->child()); break;
    case QEvent::Show:
    case QEvent::Hide:
        keepPictureOnlyWhileShown(watched, event->type() == QEvent::Show);
        break;
    default: break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

void EngineView::navigate(const QString &url)
{
    enginePage()->lastNavigation = [this, url] { load(QUrl::fromUserInput(url)); };
    load(QUrl::fromUserInput(url));
}

void EngineView::goBy(int steps)
{
    QWebEngineHistory *h = history();
    int target = std::clamp(h->currentItemIndex() + steps, 0, std::max(0, h->count() - 1));
    if (target == h->currentItemIndex()) return;
    enginePage()->lastNavigation = [this, steps] { goBy(steps); };
    h->goToItem(h->itemAt(target));
}

void EngineView::goBack(int n) { goBy(-std::max(n, 0)); }
void EngineView::goForward(int n) { goBy(std::max(n, 0)); }

QStringList EngineView::backTitles() const { return Titles(history()->backItems(history()->count()), true); }
QStringList EngineView::forwardTitles() const { return Titles(history()->forwardItems(history()->count()), false); }

void EngineView::goHome() { navigate(setup_.homePage.isEmpty() ? QStringLiteral("about:blank") : setup_.homePage); }
void EngineView::reload()
{
    enginePage()->lastNavigation = [this] { QWebEngineView::reload(); };
    QWebEngineView::reload();
}
void EngineView::stop() { QWebEngineView::stop(); }

void EngineView::exec(WebAction action)
{
    switch (action) {
    case WebAction::Print: print(); break;
    case WebAction::PageSetup: pageSetup(); break;
    case WebAction::SaveAs: saveAs(); break;
    case WebAction::Copy: triggerPageAction(QWebEnginePage::Copy); break;
    case WebAction::Paste: triggerPageAction(QWebEnginePage::Paste); break;
    case WebAction::SelectAll: triggerPageAction(QWebEnginePage::SelectAll); break;
    }
}

void EngineView::pageSetup()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void EngineView::print()
{
    if (printing_) return; // the engine prints one job at a time
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    printing_ = true;
    connect(this, &QWebEngineView::printFinished, this, [this](bool) { printing_ = false; }, Qt::SingleShotConnection);
    QWebEngineView::print(printer_.get());
}

void EngineView::saveAs()
{
    if (!setup_.askSavePath) return;
    QString name = title().isEmpty() ? QStringLiteral("page") : title();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    QString path = setup_.askSavePath(name + QStringLiteral(".html"));
    if (!path.isEmpty()) page()->save(path, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void EngineView::setTextSize(int level) { setZoomFactor(kTextSizes[std::clamp(level, 0, 4)]); }

bool EngineView::canCopy() const { return page()->hasSelection(); }

bool EngineView::canPaste() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasText() || data->hasHtml());
}

QString EngineView::currentUrl() const { return page()->url().toString(); }
QString EngineView::currentTitle() const { return page()->title(); }

void EngineView::focusDocument() { setFocus(Qt::OtherFocusReason); }

void EngineView::insertText(const QString &text)
{
    // The text goes in as a JSON string literal, so nothing in it can run as script; the
    // application's own world keeps the page's scripts from seeing the call.
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    page()->runJavaScript(QStringLiteral("document.execCommand('insertText', false, %1);").arg(literal),
                          QWebEngineScript::ApplicationWorld);
}

void EngineView::findText(const QString &text, bool matchCase, bool backward, std::function<void(bool)> found)
{
    // The same text again is the engine's find-next. Another case rule over the same text would
    // be taken as find-next too and never answered, so the old search ends first.
    if (!findingText_.isEmpty() && text == findingText_ && matchCase != findingCase_) page()->findText({});
    findingText_ = text;
    findingCase_ = matchCase;
    QWebEnginePage::FindFlags flags;
    if (matchCase) flags |= QWebEnginePage::FindCaseSensitively;
    if (backward) flags |= QWebEnginePage::FindBackward;
    // The engine drops the callback with its page, so nothing reports into a closed tab.
    page()->findText(text, flags, [found = std::move(found)](const QWebEngineFindTextResult &result) {
        if (found) found(result.numberOfMatches() > 0);
    });
}

} // namespace vetra
