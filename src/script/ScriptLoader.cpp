/*
 * Looks up the engine module's factory function on the first request and keeps the outcome,
 * pointer or error text, in one static record that later requests reuse.
 */
#include "script/ScriptLoader.h"

#include "platform/qt/ModuleLoader.h"

namespace vetra {
namespace {

struct Loaded {
    MakeScriptRunFunction make = nullptr;
    bool tried = false;
    QString error;
};

Loaded &State()
{
    static Loaded loaded;
    return loaded;
}

} // namespace

ScriptRun *MakeScriptRun(const ScriptSetup &setup, QString *error)
{
    Loaded &s = State();
    if (!s.tried) {
        // Set before the load, so a failure is final: later calls skip the load and return null
        // with the same stored error.
        s.tried = true;
        s.make = reinterpret_cast<MakeScriptRunFunction>(
            LoadModuleSymbol(kScriptEngineModuleName, kMakeScriptRunSymbol, &s.error));
    }
    if (!s.make) {
        if (error) *error = s.error;
        return nullptr;
    }
    return s.make(setup);
}

bool ScriptEngineLoaded() { return State().make != nullptr; }

} // namespace vetra
