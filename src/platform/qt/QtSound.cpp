#include "platform/qt/QtSound.h"

#include <QApplication>
#include <QLibrary>

#include "platform/qt/QtText.h"

namespace vetra {
namespace {

bool g_loaded = false;

// Beside the program (the build tree and a portable folder), then the installed module folder.
PlayWavFunction LoadPlayer()
{
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(kSoundModuleName));
    const QString bin = QCoreApplication::applicationDirPath();
    QStringList names{bin + "/" + file};
#ifdef VETRA_MODULE_DIR
    names << bin + "/../" VETRA_MODULE_DIR "/" + file;
#endif
    for (const QString &path : names) {
        QLibrary library(path);
        if (!library.load()) continue;
        if (auto play = reinterpret_cast<PlayWavFunction>(library.resolve(kPlayWavSymbol))) {
            g_loaded = true;
            return play; // the library stays loaded: QLibrary unloads only when asked
        }
    }
    return nullptr;
}

} // namespace

void QtSound::Beep()
{
    QApplication::beep();
}

void QtSound::PlayWav(const std::string &path)
{
    if (!tried_) {
        tried_ = true;
        play_ = LoadPlayer();
    }
    if (play_) play_(FromProgramText(path).toUtf8().constData());
    else Beep(); // without the module a sound still says something happened
}

bool QtSound::ModuleLoaded() { return g_loaded; }

} // namespace vetra
