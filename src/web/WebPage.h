#pragma once
// One web tab: its record (title, address), its "WebView" window holding the engine, and the
// handling of the engine's eight events.
#include <QPointer>
#include <QObject>
#include <string>

#include "platform/TabObject.h"
#include "web/PageDialogs.h"
#include "web/PopupGate.h"
#include "web/WebEngine.h"

class QLabel;
class QStackedLayout;
class QWidget;

namespace vetra {

class PageDialogBar;
class WebTabs;

class WebPage : public TabObject, public WebEngineEvents {
public:
    // `url` in the program code page; the window is made hidden, for the frame to place.
    WebPage(WebTabs &tabs, WebEngine &engine, const std::string &url);
    ~WebPage() override;
    WebPage(const WebPage &) = delete;
    WebPage &operator=(const WebPage &) = delete;

    QWidget *window() const { return view_; }
    WebEngineView &engine() { return *engine_; }

    // TabObject
    uint8_t tabState() const override { return kStateWebPage; }
    std::string tabName() const override { return title_; }
    std::string tabAddress() const override { return url_; }
    bool findInPage(const std::string &text, bool matchCase, bool down, std::function<void(bool)> found) override;

    // The operations the rest of the program calls (addresses and texts in the program code page).
    void navigate(const std::string &url);
    void goBack(int n) { engine_->goBack(n); }
    void goForward(int n) { engine_->goForward(n); }
    void goHome() { engine_->goHome(); }
    void reload();
    void stop() { engine_->stop(); }
    void exec(WebAction action);
    void setTextSize(int level) { engine_->setTextSize(level); }
    bool canCopy() const { return engine_->canCopy(); }
    bool canPaste() const { return engine_->canPaste(); }
    std::string currentUrl() const;
    std::string currentTitle() const;
    void focusDocument() { engine_->focusDocument(); }
    // Sends a frequently used string into the page's focused field.
    void pasteText(const std::string &text);
    // The ad filter over the page's current title and address; a match asks for the tab to close.
    bool checkPage();
    bool crashed() const { return crashed_; }
    // The page's boxes, held by the tab.
    PageDialogs &dialogs() { return dialogs_; }

    // WebEngineEvents
    bool beforeNavigate(const QString &url) override;
    WebEngineView *newWindow() override;
    void navigateComplete(const QString &url) override;
    void documentComplete(const QString &url) override;
    void titleChange(const QString &title) override;
    void statusTextChange(const QString &text) override;
    void progressChange(int progress, int progressMax) override;
    void windowClosing() override;
    void userInput(WebInput kind) override;
    void rendererGone(const QString &reason) override;
    uint64_t pageDialog(WebDialogRequest request) override;
    void dialogWithdrawn(uint64_t id) override;

private:
    bool isCurrent() const;
    void updateTitle(const QString &title);
    void showEngine();
    void showDialog();

    WebTabs &tabs_;
    std::string title_;
    std::string url_;
    QPointer<QWidget> view_;
    QStackedLayout *stack_ = nullptr;
    QLabel *crashMessage_ = nullptr;
    WebEngineView *engine_ = nullptr;
    PopupGate gate_;
    PageDialogs dialogs_;
    PageDialogBar *dialogBar_ = nullptr;
    uint64_t shownDialog_ = 0;
    int progress_ = 0, progressMax_ = 0;
    bool crashed_ = false;
    QObject posted_; // receives the posted title updates; they die with the page
};

} // namespace vetra
