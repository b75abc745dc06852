#include "platform/qt/QtSound.h"

#include <QApplication>

#include "platform/qt/ModuleLoader.h"
#include "platform/qt/QtText.h"

namespace vetra {
namespace {

bool g_loaded = false;

PlayWavFunction LoadPlayer()
{
    auto play = reinterpret_cast<PlayWavFunction>(LoadModuleSymbol(kSoundModuleName, kPlayWavSymbol));
    g_loaded = play != nullptr;
    return play;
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
