#pragma once
// The one reader of the program's data files: regular files only, each format with its limit.
#include <cstddef>
#include <string>

namespace vetra {

// How large each data file may be. Past these a file is not one of ours (a link to /dev/zero, a
// log that ran away), so it is refused instead of filling memory.
inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = 1024 * kKiB;
inline constexpr std::size_t kConfigLimit = 1 * kMiB;     // 336 bytes and a handful of strings
inline constexpr std::size_t kHistoryLimit = 32 * kMiB;   // three lists of up to 2^31 addresses, kept sane
inline constexpr std::size_t kExitLogLimit = 1 * kMiB;    // one line per open tab
inline constexpr std::size_t kMenuFileLimit = 4 * kMiB;   // the menu tree "UI"
inline constexpr std::size_t kSiteFileLimit = 4 * kMiB;   // one site's settings and auto-replies
inline constexpr std::size_t kKeyMapLimit = 1 * kMiB;     // a key map: a few hundred entries
inline constexpr std::size_t kTreeFileLimit = 16 * kMiB;  // site lists, favorites, "Homepage"
inline constexpr std::size_t kConvTableLimit = 128 * kKiB; // the larger table is 68,352 bytes
inline constexpr std::size_t kPictureLimit = 4 * kMiB;     // the bar and tab pictures: strips of small images

enum class [[nodiscard]] FileRead {
    Ok,
    Missing,     // nothing at that path
    NotRegular,  // a folder, FIFO, device or socket: never opened for reading
    Unreadable,  // there, but it cannot be opened or read (no permission, I/O error)
    TooLarge,    // larger than the limit of its format
};

// Reads the whole file at `path` (following links) when it is a regular file of at most `limit`
// bytes; `out` is left empty otherwise. Never blocks on a FIFO and never throws.
FileRead ReadDataFile(const std::string &path, std::size_t limit, std::string &out);

// The same, true only for Ok: the caller takes its missing-file path for every failure.
[[nodiscard]] bool ReadWholeFile(const std::string &path, std::size_t limit, std::string &out);

} // namespace vetra
