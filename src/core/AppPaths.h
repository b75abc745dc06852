#pragma once
// Where the program's files live. Fixed once at start-up; everything else asks here.
#include <string>

namespace vetra {

struct AppPaths {
    std::string programDir; // holds keyboard/, Conv/, BBSList; ends with '/'
    std::string dataDir;    // programDir + "Config/": Config, UI, History, ExitLog, pictures; ends with '/'
};

// The paths in force. Until SetAppPaths is called: the current folder.
const AppPaths &Paths();
void SetAppPaths(AppPaths paths);

} // namespace vetra
