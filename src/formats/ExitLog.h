#pragma once
// "ExitLog" in the data folder: one stored string per BBS or web tab open at exit, in strip
// order, with no count; the file ends after the last string.
//   BBS: "s" + name + TAB + "telnet://" address [":" port when not 23] + TAB + site settings path
//   web: "w" + name + TAB + URL
#include <string>
#include <string_view>
#include <vector>

#include "formats/WholeFile.h"

namespace vetra {

struct ExitLogEntry {
    enum Kind { Bbs, Web };
    Kind kind = Bbs;
    std::string name;
    std::string address; // BBS: the "telnet://" form without the port; web: the URL
    std::string port = "23";
    std::string settingsPath; // BBS only; may be empty
};

std::string ExitLogLine(const ExitLogEntry &entry);
// The reading rules of start-up: the name runs to the first TAB; for a BBS line the settings path
// follows the last TAB and the port the first ":" at or after the tenth character of the address
// (so the ":" of "telnet://" is never taken). False for a line that is neither kind or has no TAB.
[[nodiscard]] bool ParseExitLogLine(std::string_view line, ExitLogEntry &out);

// The strings up to the end or to the first damaged one; `complete` (when given) tells whether
// they ran exactly to the end.
std::vector<std::string> ParseExitLog(std::string_view bytes, bool *complete = nullptr);
std::string SerializeExitLog(const std::vector<std::string> &lines);

// A missing file holds no lines.
std::vector<std::string> LoadExitLogFile(const std::string &path);
std::vector<std::string> LoadExitLogFile(const std::string &path, DataFileState &state);
// Through a temporary file renamed over the old one; false when it could not be written.
[[nodiscard]] bool SaveExitLogFile(const std::string &path, const std::vector<std::string> &lines);

} // namespace vetra
