#pragma once
// Where the program folder is: portable when the executable's folder holds a folder "Config";
// otherwise $XDG_CONFIG_HOME/vetra/ (~/.config/vetra/), seeded at first start with the shipped
// files it lacks from the install's share/vetra/. Never overwrites a file the user has.
#include <string>

#include "core/AppPaths.h"

namespace vetra {

struct FolderEnvironment {
    std::string executableDir; // the folder of the program file
    std::string configHome;    // $XDG_CONFIG_HOME, may be empty
    std::string home;          // $HOME
};

struct AppFolders {
    AppPaths paths;
    bool portable = false;
    std::string shareDir; // the shipped program folder of an install (not portable); ends with '/'
};

// Decides the folders; touches nothing.
AppFolders ChooseAppFolders(const FolderEnvironment &env);

// Creates the program and data folders and copies every file of `shareDir` missing under
// `programDir`, keeping the relative paths; the help pages are replaced when the install's differ.
// Returns the number of files copied. The site list is
// seeded in `language` ("zh_TW", "en"; empty for simplified) when the install has it so.
int SeedProgramFolder(const std::string &shareDir, const std::string &programDir, const std::string &language = {});

// ChooseAppFolders for this process, seeding when not portable, then SetAppPaths.
AppFolders SetUpAppFolders(const std::string &executableDir, const std::string &language = {});

} // namespace vetra
