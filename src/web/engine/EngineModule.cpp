// The engine module's entry: one profile for every page, with cookies and cache under the
// program's data folder, and downloads that ask where to go.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <memory>
#include <QWebEngineProfile>

#include "web/engine/EngineView.h"
#include "web/engine/PageDialogScheme.h"

namespace vetra {
namespace {

class Engine : public WebEngine {
public:
    explicit Engine(const WebEngineSetup &setup) : setup_(setup)
    {
        QDir().mkpath(setup_.storageFolder);
        // The profile writes its first settings file to the standard data location (under the
        // home folder) before the storage path below takes over; that location is pointed inside
        // the storage folder while the profile is made, so nothing lands outside the data folder.
        const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(setup_.storageFolder + QStringLiteral("/Startup")));
        RegisterPageDialogScheme();
        profile_ = new QWebEngineProfile(QStringLiteral("Vetra"));
        if (hadDataHome) qputenv("XDG_DATA_HOME", dataHome);
        else qunsetenv("XDG_DATA_HOME");
        profile_->setPersistentStoragePath(setup_.storageFolder);
        profile_->setCachePath(setup_.storageFolder + QStringLiteral("/Cache"));
        profile_->setDownloadPath(QDir::homePath());
        dialogs_ = new PageDialogScheme(profile_);
        profile_->installUrlSchemeHandler(kPageDialogScheme, dialogs_);
        QObject::connect(profile_, &QWebEngineProfile::downloadRequested, profile_,
                         [this](QWebEngineDownloadRequest *request) { download(request); });
    }

    ~Engine() override
    {
        // Pages still open (the program is ending) keep the profile; the process ends with them.
        if (*views_ == 0) delete profile_;
    }

    WebEngineView *createView(WebEngineEvents &events, QWidget *parent) override
    {
        auto *view = new EngineView(profile_, *dialogs_, events, setup_, parent);
        ++*views_;
        QObject::connect(view, &QObject::destroyed, [views = views_] { --*views; });
        return view;
    }

    void clearCache() override { profile_->clearHttpCache(); }
    void clearCookies() override { profile_->cookieStore()->deleteAllCookies(); }
    void clearVisitedLinks() override { profile_->clearAllVisitedLinks(); }

private:
    void download(QWebEngineDownloadRequest *request)
    {
        if (request->isSavePageDownload()) { // the page's own "save as" chose its file already
            request->accept();
            return;
        }
        QString path = setup_.askSavePath ? setup_.askSavePath(request->downloadFileName()) : QString();
        if (path.isEmpty()) {
            request->cancel();
            return;
        }
        QFileInfo info(path);
        request->setDownloadDirectory(info.absolutePath());
        request->setDownloadFileName(info.fileName());
        request->accept();
    }

    WebEngineSetup setup_;
    QWebEngineProfile *profile_;
    PageDialogScheme *dialogs_;
    std::shared_ptr<int> views_ = std::make_shared<int>(0);
};

} // namespace
} // namespace vetra

extern "C" Q_DECL_EXPORT vetra::WebEngine *vetra_make_web_engine(const vetra::WebEngineSetup &setup)
{
    return new vetra::Engine(setup);
}
