#pragma once
// The program's own modules (the web engine, the script engine, sound), loaded on first use so a
// session that never needs one never maps its libraries.
#include <QString>

namespace vetra {

// Loads lib<module>.so from beside the program (the build tree, a portable folder), else from the
// installed module folder relative to it (bin/../lib/.../vetra), and resolves `symbol`. The
// library stays loaded for the rest of the run. Null when no candidate worked; `error` (when
// given) then holds the last loader's reason.
void *LoadModuleSymbol(const char *module, const char *symbol, QString *error = nullptr);

} // namespace vetra
