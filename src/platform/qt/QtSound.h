#pragma once
#include <QString>

#include "platform/Sound.h"
#include "platform/qt/sound/SoundModule.h"

namespace vetra {

class QtSound : public Sound {
public:
    void Beep() override;
    void PlayWav(const std::string &path) override;

    // Whether the sound module has been loaded in this process (nothing played: not).
    static bool ModuleLoaded();

private:
    PlayWavFunction play_ = nullptr;
    bool tried_ = false;
};

} // namespace vetra
