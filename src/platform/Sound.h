#pragma once
#include <string>

namespace vetra {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void Beep() = 0;
    // Stops whatever is playing, then plays the file without waiting for it.
    virtual void PlayWav(const std::string &path) = 0;
};

} // namespace vetra
