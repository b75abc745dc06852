#pragma once
// The main window's histories: the address bar's list (`typedAddresses`), the completion source
// (`AppConfig::addressHistory`) and the connection history menu (`recentItems`), with their file
// "History"; the order of the completion list; and the rules of "ExitLog" at exit and at start.
// Plain logic: the frame binds the address bar and the menu to the change callbacks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/AppConfig.h"
#include "formats/ExitLog.h"
#include "platform/CommandIds.h"
#include "formats/WholeFile.h"

namespace vetra {

class TabObject;

inline constexpr std::size_t kMaxRecentItems = 10;
inline constexpr int kBbsSiteIcon = 4; // in "Icons.bmp"
inline constexpr int kWebPageIcon = 8;

// Compares and searches with ASCII letter case ignored; a double-byte character (BeginsPair) is
// taken whole, so its trail byte is never folded.
std::string FoldCase(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The entries of `history` that hold `typed` (letter case ignored), by the offset of the last
// occurrence, ties in byte order. Empty `typed`: none.
std::vector<std::string> CompletionOrder(const std::vector<std::string> &history, std::string_view typed);

// A connection history item split at its second TAB: the entry line and the folder prefix
// that locates the site's own settings.
struct RecentItemParts {
    std::string entryLine;
    std::string folderPrefix;
};
RecentItemParts SplitRecentItem(std::string_view item);
// The menu text (between the first character and the first TAB) and icon of an item.
std::string RecentItemName(std::string_view item);
int RecentItemIcon(std::string_view item);

class History {
public:
    explicit History(AppConfig &config) : config_(config) {}

    const std::vector<std::string> &typedAddresses() const { return typed_; }
    const std::vector<std::string> &recentItems() const { return recent_; }
    const std::vector<std::string> &addressHistory() const { return config_.addressHistory; }

    void addTypedAddress(const std::string &text);
    void addVisitedAddress(const std::string &text);
    void addConnectionHistory(const std::string &entry);
    // After historyLimit was lowered: both lists lose their oldest entries down to the limit.
    void cutToLimit();

    // The item of a command kCmdHistoryFirst + 0..9, or null when the command names none.
    const std::string *recentItemOf(uint16_t command) const;

    // "History" of the data folder. load() replaces the lists; the typed "telnet" entries of the
    // visited list join the address bar when the menus are built (addVisitedToTyped).
    // The file that was loaded is saved through what its load found: one that could not be read
    // is never written over, a damaged one is kept aside before the first save.
    void load(const std::string &path);
    FileWrite save(const std::string &path);
    const DataFileState &fileState() const { return file_; }
    void addVisitedToTyped();

    // Command kCmdClearHistory: two questions ("清除地址列所有纪录?", "清除连线纪录菜单?"), then a save
    // whatever the answers. `ask` gets the question in UTF-8, marked for translation (UiText).
    void clear(const std::function<bool(const char *question)> &ask, const std::string &path);

    // Told after a change, so the address bar and the menu follow.
    std::function<void()> typedChanged;
    std::function<void()> recentChanged;

private:
    std::size_t limit() const;

    AppConfig &config_;
    std::vector<std::string> typed_;
    std::vector<std::string> recent_;
    DataFileState file_;
};

// What the frame knows of an open tab, for the exit log.
struct OpenTabFacts {
    bool web = false;
    std::string name;
    std::string address; // "telnet://" + host, or the URL
    std::string port = "23";
    std::string settingsPath;
};

// The lines of "ExitLog" for the tabs in strip order; editor tabs are left out.
std::vector<std::string> ExitLogLines(const std::vector<const TabObject *> &tabs,
                                      const std::function<std::string(const TabObject &)> &settingsPathOf);
// The entries of the log's lines to open at start: up to the first empty line, skipping those
// already open (same address and, for BBS lines, port and settings path) or opened earlier.
std::vector<ExitLogEntry> EntriesToReopen(const std::vector<std::string> &lines, std::vector<OpenTabFacts> open);

} // namespace vetra
