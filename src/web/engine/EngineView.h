#pragma once
// One page of the engine module: a QWebEngineView whose page reports to the tab's events.
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "web/WebEngine.h"

class QPrinter;
class QWebEngineProfile;
class QWebEngineUrlRequestJob;

namespace vetra {

class PageDialogScheme;

class EnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    EnginePage(QWebEngineProfile *profile, PageDialogScheme &dialogs, WebEngineEvents &events, QObject *parent);

    // A box the page's script asks for over `job`, which stays open until it is answered.
    void ask(WebDialogRequest request, QWebEngineUrlRequestJob *job);
    // Re-runs the navigation a "leave this page?" box stopped, when the user says leave.
    std::function<void()> lastNavigation;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    // Whatever reaches the engine's own boxes is answered at once and shown in the tab.
    void javaScriptAlert(const QUrl &origin, const QString &text) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &text, const QString &first, QString *result) override;

private:
    void showAnswered(WebDialogKind kind, const QUrl &origin, const QString &text, const QString &first);
    bool askToLeave(const QUrl &origin);
    void leaveAgain(const std::function<void()> &again, int tries);

    WebEngineEvents &events_;
    bool leaveOnce_ = false; // the user said leave: the next "leave this page?" passes
    int loadsStarted_ = 0;
};

class EngineView : public QWebEngineView, public WebEngineView {
    Q_OBJECT
public:
    EngineView(QWebEngineProfile *profile, PageDialogScheme &dialogs, WebEngineEvents &events, const WebEngineSetup &setup,
               QWidget *parent);
    ~EngineView() override;

    QWidget *widget() override { return this; }
    void navigate(const QString &url) override;
    void goBack(int n) override;
    void goForward(int n) override;
    QStringList backTitles() const override;
    QStringList forwardTitles() const override;
    void goHome() override;
    void reload() override;
    void stop() override;
    void exec(WebAction action) override;
    void setTextSize(int level) override;
    bool canCopy() const override;
    bool canPaste() const override;
    QString currentUrl() const override;
    QString currentTitle() const override;
    void focusDocument() override;
    void insertText(const QString &text) override;
    void findText(const QString &text, bool matchCase, bool backward, std::function<void(bool)> found) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void watchInput(QObject *child);
    static void keepPictureOnlyWhileShown(QObject *watched, bool shown);
    void goBy(int steps);
    EnginePage *enginePage() const { return static_cast<EnginePage *>(page()); }
    void print();
    void pageSetup();
    void saveAs();

    WebEngineEvents &events_;
    const WebEngineSetup &setup_;
    std::unique_ptr<QPrinter> printer_;
    bool printing_ = false;
    QString findingText_; // the search the engine is in, with its case flag
    bool findingCase_ = false;
};

} // namespace vetra
