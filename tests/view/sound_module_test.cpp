// Sound: Qt Multimedia stays out of the process until the first WAV is played, and then comes in
// with the sound module beside the program.
#include <QFile>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/qt/QtSound.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

bool MultimediaMapped()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// A short silent mono 8 kHz 16-bit WAV.
void WriteWav(const std::string &path)
{
    const uint32_t samples = 800, data = samples * 2;
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream(path, std::ios::binary) << "RIFF" << u32(36 + data) << "WAVEfmt " << u32(16) << u16(1) << u16(1)
                                          << u32(8000) << u32(16000) << u16(2) << u16(16) << "data" << u32(data)
                                          << std::string(data, '\0');
}

TEST(SoundModuleTest, MultimediaLoadsOnlyWithTheFirstSound)
{
    QtSound sound;
    sound.Beep();
    EXPECT_FALSE(MultimediaMapped()) << "a beep needs no audio libraries";
    EXPECT_FALSE(QtSound::ModuleLoaded());
    TempDir dir;
    const std::string wav = dir.file("ding.wav");
    WriteWav(wav);
    sound.PlayWav(wav);
    EXPECT_TRUE(QtSound::ModuleLoaded());
    EXPECT_TRUE(MultimediaMapped());
    sound.PlayWav(wav); // again: the loaded module, no second load
    EXPECT_TRUE(QtSound::ModuleLoaded());
}

} // namespace
