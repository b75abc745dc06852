#pragma once
// The seam between QtSound and the sound module (libvetra_sound.so): one plain C function.

namespace vetra {

inline constexpr const char *kSoundModuleName = "vetra_sound";
inline constexpr const char *kPlayWavSymbol = "VetraPlayWav";
// Plays a WAV file, stopping the one before; the path is UTF-8.
using PlayWavFunction = void (*)(const char *utf8Path);

} // namespace vetra
