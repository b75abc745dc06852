#include "web/WebEngineLoader.h"

#include <QByteArray>
#include <unistd.h>

#include "platform/qt/ModuleLoader.h"

namespace vetra {
namespace {

struct Loaded {
    WebEngine *engine = nullptr;
    bool tried = false;
    QString error;
};

Loaded &State()
{
    static Loaded loaded;
    return loaded;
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
        auto make = reinterpret_cast<MakeWebEngineFunction>(
            LoadModuleSymbol(kWebEngineModuleName, kMakeWebEngineSymbol, &s.error));
        if (make) s.engine = make(setup);
    }
    if (!s.engine && error) *error = s.error;
    return s.engine;
}

bool WebEngineLoaded() { return State().engine != nullptr; }

} // namespace vetra
