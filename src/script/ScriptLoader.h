#pragma once
// Loads the script engine module when the first script starts and keeps it for the rest of the run.
#include <QString>

#include "script/ScriptApi.h"

namespace vetra {

// A new run for the setup, or null (and `error` says why) when the module cannot be loaded.
ScriptRun *MakeScriptRun(const ScriptSetup &setup, QString *error = nullptr);

// Whether the module has been loaded in this process (a session without scripts never loads it).
bool ScriptEngineLoaded();

} // namespace vetra
