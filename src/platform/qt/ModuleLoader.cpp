/*
 * Walks the candidate paths in order and returns the first address found for the symbol. A library
 * that fails to load and one that lacks the symbol are handled alike: the reason is noted and the
 * next path is tried.
 */
#include "platform/qt/ModuleLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace vetra {

void *LoadModuleSymbol(const char *module, const char *symbol, QString *error)
{
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(module));
    const QString bin = QCoreApplication::applicationDirPath();
    QStringList candidates{bin + "/" + file};
#ifdef VETRA_MODULE_DIR
    // Adjacent literals are joined at compile time, so VETRA_MODULE_DIR must be defined as a
    // quoted string.
    candidates << bin + "/../" VETRA_MODULE_DIR "/" + file;
#endif
    QString why;
    for (const QString &path : candidates) {
        QLibrary library(path); // unloaded only when asked, so the module outlives this object
        if (!library.load()) {
            why = library.errorString();
            continue;
        }
        if (void *found = reinterpret_cast<void *>(library.resolve(symbol))) return found;
        why = library.errorString();
    }
    if (error) *error = why;
    return nullptr;
}

} // namespace vetra
