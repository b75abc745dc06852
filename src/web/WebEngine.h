#pragma once
// The seam between the program and the web engine. The engine lives in a module of its own
// (libvetra_web_engine.so, over QtWebEngine) that is loaded on the first web tab, so a session of
// BBS tabs alone never maps the engine. Only plain Qt types cross: QString, QWidget.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace vetra {

enum class WebInput { LeftClick, RightClick };

enum class WebAction { Print, PageSetup, SaveAs, Copy, Paste, SelectAll };

class WebEngineView;

enum class WebDialogKind { Alert, Confirm, Prompt, Leave };

// What the user answered a page's box; `quiet`: the page is to ask no more.
struct WebDialogAnswer {
    bool accepted = false;
    QString text;
    bool quiet = false;
};

// A box a page asks for, as it comes from the engine. `answer` is called at most once, later,
// from the UI thread; empty when the page does not wait (the engine answered it already).
struct WebDialogRequest {
    WebDialogKind kind = WebDialogKind::Alert;
    QString origin;
    QString text;
    QString defaultText;
    std::function<void(const WebDialogAnswer &)> answer;
    bool answeredAlready = false;
};

// What an engine view tells its tab. Every call comes on the UI thread from inside the engine's
// own callbacks, so a handler must not destroy the view there.
class WebEngineEvents {
public:
    virtual ~WebEngineEvents() = default;
    virtual bool beforeNavigate(const QString &url) = 0; // false cancels the navigation
    virtual WebEngineView *newWindow() = 0;              // null refuses the pop-up
    virtual void navigateComplete(const QString &url) = 0;
    virtual void documentComplete(const QString &url) = 0;
    virtual void titleChange(const QString &title) = 0;
    virtual void statusTextChange(const QString &text) = 0;
    virtual void progressChange(int progress, int progressMax) = 0;
    virtual void windowClosing() = 0;
    // A mouse button pressed in the page, or Enter (counted as a left click).
    virtual void userInput(WebInput kind) = 0;
    virtual void rendererGone(const QString &reason) = 0;
    // A box the page asks for; it belongs to the tab and never holds the program. The id, for
    // dialogWithdrawn when the page stops waiting (its frame went away).
    virtual uint64_t pageDialog(WebDialogRequest request) = 0;
    virtual void dialogWithdrawn(uint64_t id) = 0;
};

// One page in the engine.
class WebEngineView {
public:
    virtual ~WebEngineView() = default;
    virtual QWidget *widget() = 0; // the engine's window; the tab's "WebView" holds it
    virtual void navigate(const QString &url) = 0;
    virtual void goBack(int n) = 0;
    virtual void goForward(int n) = 0;
    // Titles of the travel log, nearest first.
    virtual QStringList backTitles() const = 0;
    virtual QStringList forwardTitles() const = 0;
    virtual void goHome() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual void exec(WebAction action) = 0;
    // 0 smallest .. 4 largest; 2 is the normal size.
    virtual void setTextSize(int level) = 0;
    virtual bool canCopy() const = 0;
    virtual bool canPaste() const = 0;
    virtual QString currentUrl() const = 0;
    virtual QString currentTitle() const = 0;
    virtual void focusDocument() = 0;
    // Types `text` into the focused field of the page, as a paste would, without the clipboard.
    virtual void insertText(const QString &text) = 0;
    // The engine's own find from the current match on (it wraps at the end); `found` hears later
    // whether the text is in the page. An empty text ends the search and its highlights.
    virtual void findText(const QString &text, bool matchCase, bool backward, std::function<void(bool)> found) = 0;
};

struct WebEngineSetup {
    QString storageFolder; // the profile's cookies and cache live under it
    QString homePage;
    // Where a download or a saved page goes; an empty answer cancels.
    std::function<QString(const QString &suggested)> askSavePath;
};

class WebEngine {
public:
    virtual ~WebEngine() = default;
    virtual WebEngineView *createView(WebEngineEvents &events, QWidget *parent) = 0;
    virtual void clearCache() = 0;
    virtual void clearCookies() = 0;
    virtual void clearVisitedLinks() = 0;
};

// The module's one exported function.
using MakeWebEngineFunction = WebEngine *(*)(const WebEngineSetup &setup);
inline constexpr char kMakeWebEngineSymbol[] = "vetra_make_web_engine";
inline constexpr char kWebEngineModuleName[] = "vetra_web_engine";

} // namespace vetra
