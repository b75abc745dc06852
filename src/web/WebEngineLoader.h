#pragma once
// Loads the engine module on the first web tab and keeps it for the rest of the run.
#include <QByteArray>
#include <QString>

#include "web/WebEngine.h"

namespace vetra {

// The engine, loaded on first use; null (and `error` says why) when the module cannot be loaded.
// As root the engine's sandbox cannot start, so only then is it turned off, before the module loads.
WebEngine *LoadWebEngine(const WebEngineSetup &setup, QString *error = nullptr);

// The engine's switches: the user's own (QTWEBENGINE_CHROMIUM_FLAGS) first, then the program's
// where the user set nothing of the kind; a user's choice always wins.
QByteArray EngineFlags(const QByteArray &userFlags);

// Whether the module has been loaded in this process (a BBS-only session never loads it).
bool WebEngineLoaded();

} // namespace vetra
