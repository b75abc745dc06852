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

} // namespace

WebEngine *LoadWebEngine(const WebEngineSetup &setup, QString *error)
{
    Loaded &s = State();
    if (!s.tried) {
        s.tried = true;
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
