#pragma once
#include <QSoundEffect>

#include "platform/Sound.h"

namespace vetra {

class QtSound : public Sound {
public:
    void Beep() override;
    void PlayWav(const std::string &path) override;

private:
    QSoundEffect *effect_ = nullptr; // made on first use: needs the application object
};

} // namespace vetra
