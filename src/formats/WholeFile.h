#pragma once
// The one writer of the program's data files (the reader is core/DataFile.h, which the
// conversion tables of core need as well).
#include <cstddef>
#include <string>

#include "core/AppPaths.h"
#include "core/DataFile.h"

namespace vetra {

enum class [[nodiscard]] FileWrite {
    Ok,
    Refused, // the file there cannot be read or is not a regular file: it is never replaced
    Failed,  // the new bytes could not be written (disk full, no permission on the folder ...)
};

// Writes to a temporary file in the target's folder, then renames it over the target, so a
// failed or interrupted save never leaves a truncated file behind. A symbolic link is followed,
// so its target is replaced and the link stays. A new file is made 0600; an existing one keeps
// its mode. On failure the old file is untouched.
FileWrite WriteDataFile(const std::string &path, const std::string &bytes);
[[nodiscard]] bool WriteWholeFile(const std::string &path, const std::string &bytes);

// What reading a data file found, kept until the program writes the file again, so that
// writing loses nothing the file held.
struct DataFileState {
    std::string path;
    FileRead read = FileRead::Missing;
    bool damaged = false;      // read, but not whole: the bytes are kept aside before a write
    std::string damagedBytes;
    std::string backup;        // where they were kept, once they were
    // There but unreadable (or far too large to be ours): never replaced.
    bool untouchable() const { return read == FileRead::Unreadable || read == FileRead::TooLarge; }
};

// ReadDataFile that records what it found in `state` (path included).
FileRead LoadDataFile(DataFileState &state, const std::string &path, std::size_t limit, std::string &out);
// The reader could use only part of the bytes read.
void MarkDamaged(DataFileState &state, std::string bytes);
// Refused for an untouchable file; a damaged one first has its bytes kept beside it (Failed when
// that backup cannot be written, so they are never lost). Then WriteDataFile.
FileWrite SaveDataFile(DataFileState &state, const std::string &bytes);

// Creates `path` and any missing folders above it, each new one 0700 (settings are private);
// folders that exist keep their mode. True when `path` is a folder afterwards.
[[nodiscard]] bool MakePrivateFolders(const std::string &path);

// The temporary files of saves are named `<name>` + kTempMark + `<pid>`; one whose process is gone
// was left by a save that was killed. Removes those in `folder` and, `depth` levels down, in its
// sub-folders (never through a link); returns how many. A save removes the stale ones of its own
// file as well, so a folder outside the program's (an editor file's) is swept when it is saved.
inline constexpr const char *kTempMark = ".vetra-tmp-";
int RemoveStaleTempFiles(const std::string &folder, int depth = 0);
// Every folder the program saves into, at start-up: the program folder (the site list), the data
// folder with the site settings below it, keyboard/ and the shared favorites folder.
int RemoveStaleSaves(const AppPaths &paths);

// Keeps the bytes of a damaged file beside it as `<path>.damaged` (then ".damaged-2", ... so an
// earlier backup is never replaced), before the program writes the file anew. The name, or empty
// when nothing could be written.
std::string KeepDamagedCopy(const std::string &path, const std::string &bytes);

} // namespace vetra
