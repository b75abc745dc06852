#include "formats/AdFilters.h"

#include "formats/ByteIO.h"
#include "formats/WholeFile.h"

namespace vetra {

AdRule SplitAdRule(std::string_view rule)
{
    std::size_t tab = rule.find('\t');
    if (tab == std::string_view::npos) return {{}, std::string(rule)};
    return {std::string(rule.substr(0, tab)), std::string(rule.substr(tab + 1))};
}

std::string JoinAdRule(const AdRule &rule) { return rule.title + "\t" + rule.url; }

bool MatchesAdFilter(const std::vector<std::string> &rules, const std::string *title, const std::string *url)
{
    for (const std::string &text : rules) {
        AdRule rule = SplitAdRule(text);
        if (url && !rule.url.empty() && url->find(rule.url) != std::string::npos) return true;
        if (title && !rule.title.empty() && title->find(rule.title) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> ParseAdFilters(std::string_view bytes, bool *complete)
{
    std::vector<std::string> rules;
    ByteReader in(bytes);
    uint32_t count = 0;
    if (complete) *complete = false;
    if (!in.u32(count)) return rules;
    std::string s;
    // Each rule takes at least its 4-byte length, so the count cannot make the loop outrun the bytes.
    for (uint32_t i = 0; i < count && in.storedString(s); ++i) rules.push_back(std::move(s));
    if (complete) *complete = rules.size() == count && in.atEnd();
    return rules;
}

std::string SerializeAdFilters(const std::vector<std::string> &rules)
{
    ByteWriter out;
    out.u32(static_cast<uint32_t>(rules.size()));
    for (const std::string &rule : rules) out.storedString(rule);
    return out.take();
}

std::vector<std::string> LoadAdFiltersFile(const std::string &path, DataFileState &state)
{
    std::string bytes;
    if (LoadDataFile(state, path, kAdFiltersLimit, bytes) != FileRead::Ok) return {};
    bool complete = false;
    std::vector<std::string> rules = ParseAdFilters(bytes, &complete);
    // A file of fewer than 4 bytes is an empty list, not damage worth keeping.
    if (!complete && bytes.size() >= 4) MarkDamaged(state, std::move(bytes));
    return rules;
}

std::vector<std::string> LoadAdFiltersFile(const std::string &path)
{
    DataFileState state;
    return LoadAdFiltersFile(path, state);
}

FileWrite SaveAdFiltersFile(const std::vector<std::string> &rules, DataFileState &state)
{
    return SaveDataFile(state, SerializeAdFilters(rules));
}

bool SaveAdFiltersFile(const std::string &path, const std::vector<std::string> &rules)
{
    return WriteWholeFile(path, SerializeAdFilters(rules));
}

} // namespace vetra
