#include "sites/OlderImport.h"

#include <sys/stat.h>

#include "core/DataFile.h"
#include "formats/ConfigFile.h"
#include "formats/OlderConfig.h"
#include "formats/WholeFile.h"
#include "sites/FavoritesList.h"

namespace vetra {

namespace {

// `<path>.before-import`, then "-2", ...: an earlier backup is never replaced. Empty when none
// could be written.
std::string KeepBeforeImport(const std::string &path, const std::string &bytes)
{
    for (int n = 1; n < 100; ++n) {
        std::string name = path + ".before-import" + (n == 1 ? std::string() : "-" + std::to_string(n));
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0) continue;
        return WriteDataFile(name, bytes) == FileWrite::Ok ? name : std::string();
    }
    return {};
}

} // namespace

OlderImportResult ImportOlderFolder(const std::string &folder, const std::string &dataDir, AppConfig &config,
                                    const std::vector<std::string> &bbsItems)
{
    OlderImportResult result;
    std::string older, favorites;
    if (!ReadWholeFile(folder + "Config", kConfigLimit, older) || !LooksLikeOlderConfig(older)) older.clear();
    if (!ReadWholeFile(folder + "favorites.dat", kTreeFileLimit, favorites)) favorites.clear();
    result.settings = !older.empty();
    result.favorites = int(OlderFavoriteLines(favorites).size());
    if (!result.settings && result.favorites == 0) return result;

    result.kind = OlderImportResult::BackupFailed;
    if (result.settings) {
        result.backup = KeepBeforeImport(dataDir + "Config", ConfigFile::serialize(config));
        if (result.backup.empty()) return result;
    }
    const std::string bbsPath = dataDir + "BBSFavorites";
    if (result.favorites > 0) {
        std::string current;
        const FileRead read = ReadDataFile(bbsPath, kTreeFileLimit, current);
        if (read == FileRead::Unreadable || read == FileRead::TooLarge) return result; // never replaced
        if (read == FileRead::Ok) {
            result.favoritesBackup = KeepBeforeImport(bbsPath, current);
            if (result.favoritesBackup.empty()) return result;
        }
    }

    result.kind = OlderImportResult::Imported;
    if (result.settings) {
        ConfigFile::resetStored(config);
        ReadOlderConfig(older, config);
    }
    // Skipped when it cannot be written: the backup holds the file as it was.
    if (result.favorites > 0) (void)WriteWholeFile(bbsPath, WithOlderFavorites(bbsItems, favorites));
    return result;
}

} // namespace vetra
