#pragma once
// Reading and writing "Config" (the AppConfig record), the band layout and the settings backup.
#include <string>
#include <string_view>
#include <vector>

#include "formats/AppConfig.h"
#include "formats/WholeFile.h"

namespace vetra::ConfigFile {

// Bytes <-> record. Parsing starts from the defaults; a damaged or short input never reads past
// its end, keeps what it read before the damage and the defaults for the rest. False when the
// input was not exactly one whole record (cut short, damaged, or with bytes after it). The in-memory members (appPassword, histories, windowLocked) are kept.
[[nodiscard]] bool parse(std::string_view bytes, AppConfig &config);
std::string serialize(const AppConfig &config);

// The default site's extras live beside "Config", which older versions read to its last byte:
// `<path>.extras`, the text form of SiteExtras.h over the built-in defaults.
std::string extrasPath(const std::string &configPath);

// Reads `path` into `config` (and its extras file into config.defaultSite.extras). A missing file (or a folder or device in its place) gives
// resetToDefaults(config, path), which also writes it where it can. A file that is there but
// cannot be read gives the defaults and is never written over. windowLocked is cleared either
// way. The caller then loads the ad filters, and saves at exit through the returned state, so a
// damaged file is kept aside and an unreadable one kept as it is. writeMissing false: a missing
// file is not written here (a caller that saves the same start anyway, such as a first start).
DataFileState load(AppConfig &config, const std::string &path, bool writeMissing = true);
FileWrite save(const AppConfig &config, DataFileState &state);

// Both also write the extras file when it exists or the extras differ from the built-in ones.
// Writes through a temporary file renamed over `path`; false (and no message) when it cannot.
[[nodiscard]] bool save(const AppConfig &config, const std::string &path);

// Every stored field back to its default, then save to `path` (the data folder's "Config" unless
// given). appPassword and the other in-memory members are kept. False when it was not written.
[[nodiscard]] bool resetToDefaults(AppConfig &config, const std::string &path);
// The same in memory only: nothing is written.
void resetStored(AppConfig &config);
[[nodiscard]] bool resetToDefaults(AppConfig &config);

// The data folder's "Config".
std::string defaultPath();

// Restoring the bar bands: `bands` holds the bands in creation order with their current style and
// width; for each place i whose record is not empty (id -1), the band of that id moves to place i
// and takes the record's style and width. Records naming an unknown band are skipped.
std::vector<BandRecord> arrangeBands(std::vector<BandRecord> bands,
                                     const std::array<BandRecord, kBandCount> &layout);

// The backup command: creates (or reuses) "Vetra_bak/" inside `folder` and copies every file lying
// directly in `dataDir` into it, replacing files of the same name; sub-folders are not copied.
// False when the folder cannot be made or a file cannot be copied.
[[nodiscard]] bool backupDataFolder(const std::string &dataDir, const std::string &folder);

} // namespace vetra::ConfigFile
