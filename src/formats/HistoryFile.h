#pragma once
// "History" in the data folder: the address bar's list, the connection history menu and the
// completion source, in that order. Little-endian: a 4-byte count of stored strings, a 2-byte
// count of stored strings, a 4-byte count of stored strings.
#include <string>
#include <string_view>
#include <vector>

#include "formats/WholeFile.h"

namespace vetra {

struct HistoryFile {
    std::vector<std::string> typedAddresses; // oldest first
    std::vector<std::string> recentItems;    // newest first
    std::vector<std::string> addressHistory; // oldest first
};

// What the bytes hold up to any damage: a count larger than the strings that follow, or a length
// beyond the end, ends that list and every later one with what was read so far.
// `complete` (when given) tells whether the bytes were exactly one whole file.
HistoryFile ParseHistory(std::string_view bytes, bool *complete = nullptr);
std::string SerializeHistory(const HistoryFile &history);

// A missing or unreadable file gives empty lists; `state` records which, and a damaged file.
HistoryFile LoadHistoryFile(const std::string &path);
HistoryFile LoadHistoryFile(const std::string &path, DataFileState &state);
// Through a temporary file renamed over the old one; false when it could not be written.
[[nodiscard]] bool SaveHistoryFile(const std::string &path, const HistoryFile &history);

} // namespace vetra
