#pragma once
// A portable program folder for a real start of the program: the built program and the shipped
// data, without the files a run writes, so each test starts as a first start.
#include <filesystem>

inline void MakeProgramFolder(const std::filesystem::path &dir)
{
    namespace fs = std::filesystem;
    const fs::path bin = VETRA_BINARY_DIR "/bin";
    fs::copy(bin / "vetra", dir / "vetra");
    for (const char *module : {"libvetra_web_engine.so", "libvetra_script_engine.so", "libvetra_sound.so", "libvetra_ssh.so",
                               "libvetra_net.so"})
        if (fs::exists(bin / module)) fs::copy(bin / module, dir / module);
    for (const char *sub : {"Config", "keyboard", "Conv", "scripts"})
        if (fs::exists(bin / sub)) fs::copy(bin / sub, dir / sub, fs::copy_options::recursive);
    fs::create_directories(dir / "Config");
    for (const char *written : {"Config", "History", "ExitLog"}) fs::remove(dir / "Config" / written);
}
