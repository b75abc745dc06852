#pragma once
// Taking over the older version's settings folder ("Config" and "favorites.dat") without losing
// the current ones: the folder is read and checked before anything changes, and the current
// settings are kept in a backup file before they are replaced.
#include <string>
#include <vector>

#include "formats/AppConfig.h"

namespace vetra {

struct OlderImportResult {
    enum Kind {
        NothingToImport, // no older "Config" and no favorites there: nothing was changed
        BackupFailed,    // the current settings could not be kept aside: nothing was changed
        Imported,
    } kind = NothingToImport;
    bool settings = false;    // the older "Config" replaced the settings
    int favorites = 0;        // favorites added to the BBS favorites
    std::string backup;       // the settings as they were (serialised like "Config")
    std::string favoritesBackup; // "BBSFavorites" as it was, when favorites were added to it
};

// Reads `folder`; when it holds something to import, keeps the current settings (and the BBS
// favorites file, when favorites are added) beside their files in `dataDir`, then resets `config`
// to the defaults and copies the older values into it, and appends the older favorites to
// "BBSFavorites" (`bbsItems`: the BBS favorites menu's texts). `config` is written at exit as ever.
OlderImportResult ImportOlderFolder(const std::string &folder, const std::string &dataDir, AppConfig &config,
                                    const std::vector<std::string> &bbsItems);

} // namespace vetra
