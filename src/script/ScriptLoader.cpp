#include "script/ScriptLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <memory>

namespace vetra {
namespace {

struct Loaded {
    std::unique_ptr<QLibrary> library;
    MakeScriptRunFunction make = nullptr;
    bool tried = false;
    QString error;
};

Loaded &State()
{
    static Loaded loaded;
    return loaded;
}

// Beside the program (the build tree, a portable folder), then the installed library folder
// relative to the installed program (bin/../lib/.../vetra).
QStringList Candidates()
{
    QStringList names;
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(kScriptEngineModuleName));
    const QString bin = QCoreApplication::applicationDirPath();
    names << bin + "/" + file;
#ifdef VETRA_MODULE_DIR
    names << bin + "/../" VETRA_MODULE_DIR "/" + file;
#endif
    return names;
}

} // namespace

ScriptRun *MakeScriptRun(const ScriptSetup &setup, QString *error)
{
    Loaded &s = State();
    if (!s.tried) {
        s.tried = true;
        for (const QString &path : Candidates()) {
            auto library = std::make_unique<QLibrary>(path);
            if (!library->load()) {
                s.error = library->errorString();
                continue;
            }
            auto make = reinterpret_cast<MakeScriptRunFunction>(library->resolve(kMakeScriptRunSymbol));
            if (!make) {
                s.error = library->errorString();
                continue;
            }
            s.make = make;
            s.library = std::move(library);
            break;
        }
    }
    if (!s.make) {
        if (error) *error = s.error;
        return nullptr;
    }
    return s.make(setup);
}

bool ScriptEngineLoaded() { return State().make != nullptr; }

} // namespace vetra
