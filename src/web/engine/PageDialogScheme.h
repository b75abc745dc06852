#pragma once
// A page's alert(), confirm() and prompt() without the engine's own boxes, which hold the whole
// program in a loop of their own until answered. A script put into every frame before the page's
// own replaces the three: each asks over a synchronous request to the "vetra-dialog" scheme, whose
// handler keeps the request open until the user answers in the tab. The page's renderer waits, as
// it would for a box; the program does not.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;
class QWebEngineUrlRequestJob;

namespace vetra {

class EnginePage;

inline constexpr char kPageDialogScheme[] = "vetra-dialog";

// Before the profile: the engine takes new schemes only until its first profile is made.
void RegisterPageDialogScheme();

class PageDialogScheme : public QWebEngineUrlSchemeHandler {
public:
    explicit PageDialogScheme(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}
    // A page's key: only its own script knows it, so one page cannot ask in another's tab.
    QString enroll(EnginePage *page);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QHash<QString, QPointer<EnginePage>> pages_;
};

// The script for the page whose key is `key`.
QString PageDialogScript(const QString &key);

} // namespace vetra
