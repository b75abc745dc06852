#include "web/WebEngineLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <memory>
#include <unistd.h>

namespace vetra {
namespace {

struct Loaded {
    std::unique_ptr<QLibrary> library;
    WebEngine *engine = nullptr;
    bool tried = false;
    QString error;
};

Loaded &State()
{
    static Loaded loaded;
    return loaded;
}

// Beside the program (the build tree and a portable folder), then the installed library folder
// relative to the installed program (bin/../lib/.../vetra).
QStringList Candidates()
{
    QStringList names;
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(kWebEngineModuleName));
    const QString bin = QCoreApplication::applicationDirPath();
    names << bin + "/" + file;
#ifdef VETRA_MODULE_DIR
    names << bin + "/../" VETRA_MODULE_DIR "/" + file;
#endif
    return names;
}

// Before the engine starts: its switches are read once. A user's own flags stay and come first.
void AddEngineSwitch(const char *name)
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(QByteArray(name))) return;
    if (!flags.isEmpty()) flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + name);
}

} // namespace

WebEngine *LoadWebEngine(const WebEngineSetup &setup, QString *error)
{
    Loaded &s = State();
    if (!s.tried) {
        s.tried = true;
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Every tab of one site shares one renderer process instead of one process per tab: web
        // tabs are mostly pages of the same few boards, and each renderer costs tens of megabytes.
        // Sites keep their own processes, so one site's crash leaves the other sites' tabs alone
        // (without it every site would land in the one shared process).
        AddEngineSwitch("--process-per-site");
        AddEngineSwitch("--site-per-process");
        for (const QString &path : Candidates()) {
            auto library = std::make_unique<QLibrary>(path);
            if (!library->load()) {
                s.error = library->errorString();
                continue;
            }
            auto make = reinterpret_cast<MakeWebEngineFunction>(library->resolve(kMakeWebEngineSymbol));
            if (!make) {
                s.error = library->errorString();
                continue;
            }
            s.engine = make(setup);
            s.library = std::move(library);
            break;
        }
    }
    if (!s.engine && error) *error = s.error;
    return s.engine;
}

bool WebEngineLoaded() { return State().engine != nullptr; }

} // namespace vetra
