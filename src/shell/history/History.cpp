#include "shell/history/History.h"

#include <algorithm>

#include "core/ScreenText.h"
#include "core/UiText.h"
#include "formats/HistoryFile.h"
#include "platform/TabObject.h"

namespace vetra {

std::string FoldCase(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto b = static_cast<unsigned char>(out[i]);
        if (b != 0 && BeginsPair(b)) ++i; // the trail byte stays as it is
        else if (b >= 'A' && b <= 'Z') out[i] = char(b - 'A' + 'a');
    }
    return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && FoldCase(a) == FoldCase(b);
}

std::vector<std::string> CompletionOrder(const std::vector<std::string> &history, std::string_view typed)
{
    if (typed.empty()) return {};
    const std::string needle = FoldCase(typed);
    std::vector<std::pair<std::size_t, const std::string *>> matches;
    for (const std::string &entry : history) {
        std::size_t at = FoldCase(entry).rfind(needle);
        if (at != std::string::npos) matches.emplace_back(at, &entry);
    }
    std::sort(matches.begin(), matches.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : *a.second < *b.second;
    });
    std::vector<std::string> out;
    out.reserve(matches.size());
    for (const auto &m : matches) out.push_back(*m.second);
    return out;
}

RecentItemParts SplitRecentItem(std::string_view item)
{
    std::size_t first = item.find('\t');
    std::size_t second = first == std::string_view::npos ? first : item.find('\t', first + 1);
    if (second == std::string_view::npos) return {std::string(item), {}};
    return {std::string(item.substr(0, second)), std::string(item.substr(second + 1))};
}

std::string RecentItemName(std::string_view item)
{
    if (item.empty()) return {};
    std::size_t tab = item.find('\t');
    return std::string(item.substr(1, tab == std::string_view::npos ? std::string_view::npos : tab - 1));
}

int RecentItemIcon(std::string_view item) { return !item.empty() && item[0] == 'w' ? kWebPageIcon : kBbsSiteIcon; }

std::size_t History::limit() const { return config_.historyLimit > 0 ? std::size_t(config_.historyLimit) : 0; }

void History::addTypedAddress(const std::string &text)
{
    if (text.empty()) return;
    bool known = std::any_of(typed_.begin(), typed_.end(),
                             [&](const std::string &t) { return EqualIgnoringCase(t, text); });
    if (!known) typed_.push_back(text);
    if (typed_.size() > limit()) typed_.erase(typed_.begin());
    if (typedChanged) typedChanged();
}

void History::addVisitedAddress(const std::string &text)
{
    if (text.empty()) return;
    std::vector<std::string> &visited = config_.addressHistory;
    if (std::find(visited.begin(), visited.end(), text) == visited.end()) {
        visited.push_back(text);
        if (visited.size() > limit()) visited.erase(visited.begin());
    }
    if (EqualIgnoringCase(std::string_view(text).substr(0, 6), "telnet")) addTypedAddress(text);
}

void History::cutToLimit()
{
    for (std::vector<std::string> *list : {&typed_, &config_.addressHistory})
        if (list->size() > limit()) list->erase(list->begin(), list->end() - std::ptrdiff_t(limit()));
    if (typedChanged) typedChanged();
}

void History::addConnectionHistory(const std::string &entry)
{
    auto same = std::find_if(recent_.begin(), recent_.end(),
                             [&](const std::string &r) { return EqualIgnoringCase(r, entry); });
    if (same != recent_.end()) recent_.erase(same);
    recent_.insert(recent_.begin(), entry);
    if (recent_.size() > kMaxRecentItems) recent_.resize(kMaxRecentItems);
    if (recentChanged) recentChanged();
}

const std::string *History::recentItemOf(uint16_t command) const
{
    if (command < kCmdHistoryFirst) return nullptr;
    std::size_t at = command - kCmdHistoryFirst;
    return at < recent_.size() ? &recent_[at] : nullptr;
}

void History::load(const std::string &path)
{
    HistoryFile file = LoadHistoryFile(path, file_);
    typed_ = std::move(file.typedAddresses);
    recent_ = std::move(file.recentItems);
    if (recent_.size() > kMaxRecentItems) recent_.resize(kMaxRecentItems); // the menu has ten commands
    config_.addressHistory = std::move(file.addressHistory);
    if (typedChanged) typedChanged();
    if (recentChanged) recentChanged();
}

void History::addVisitedToTyped()
{
    // A copy: adding may drop the oldest typed entry, never a visited one, but stay safe.
    const std::vector<std::string> visited = config_.addressHistory;
    for (const std::string &v : visited)
        if (v.compare(0, 6, "telnet") == 0) addTypedAddress(v);
}

FileWrite History::save(const std::string &path)
{
    std::string bytes = SerializeHistory(HistoryFile{typed_, recent_, config_.addressHistory});
    if (path == file_.path) return SaveDataFile(file_, bytes);
    return WriteDataFile(path, bytes);
}

void History::clear(const std::function<bool(const char *)> &ask, const std::string &path)
{
    if (ask(VETRA_TR_NOOP("vetra", "清除地址列所有纪录?"))) {
        config_.addressHistory.clear();
        typed_.clear();
        if (typedChanged) typedChanged();
    }
    if (ask(VETRA_TR_NOOP("vetra", "清除连线纪录菜单?"))) {
        recent_.clear();
        if (recentChanged) recentChanged();
    }
    // Not told here: the exit saves the lists again and tells a failure once.
    (void)save(path);
}

std::vector<std::string> ExitLogLines(const std::vector<const TabObject *> &tabs,
                                      const std::function<std::string(const TabObject &)> &settingsPathOf)
{
    std::vector<std::string> lines;
    for (const TabObject *tab : tabs) {
        if (!tab || IsEditorState(tab->tabState())) continue;
        ExitLogEntry e;
        e.kind = IsWebState(tab->tabState()) ? ExitLogEntry::Web : ExitLogEntry::Bbs;
        e.name = tab->tabName();
        e.address = tab->tabAddress();
        if (e.kind == ExitLogEntry::Bbs) {
            e.port = tab->tabPort();
            if (settingsPathOf) e.settingsPath = settingsPathOf(*tab);
        }
        lines.push_back(ExitLogLine(e));
    }
    return lines;
}

namespace {

bool AlreadyOpen(const ExitLogEntry &e, const std::vector<OpenTabFacts> &open)
{
    bool web = e.kind == ExitLogEntry::Web;
    return std::any_of(open.begin(), open.end(), [&](const OpenTabFacts &t) {
        if (t.web != web || t.address != e.address) return false;
        return web || (t.port == e.port && t.settingsPath == e.settingsPath);
    });
}

} // namespace

std::vector<ExitLogEntry> EntriesToReopen(const std::vector<std::string> &lines, std::vector<OpenTabFacts> open)
{
    std::vector<ExitLogEntry> out;
    for (const std::string &line : lines) {
        if (line.empty()) break;
        ExitLogEntry e;
        if (!ParseExitLogLine(line, e) || AlreadyOpen(e, open)) continue;
        open.push_back({e.kind == ExitLogEntry::Web, e.name, e.address, e.port, e.settingsPath});
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace vetra
