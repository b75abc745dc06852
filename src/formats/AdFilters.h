#pragma once
// "AdFilters" in the data folder: a 4-byte count N, then N stored strings, one rule each in list
// order. A rule is titlePattern TAB urlPattern; a rule without a TAB is all URL pattern.
#include <string>
#include <string_view>
#include <vector>

#include "formats/WholeFile.h"

namespace vetra {

inline constexpr std::size_t kAdFiltersLimit = 4 * kMiB; // a list of short patterns

struct AdRule {
    std::string title;
    std::string url;
};

// Splits at the first TAB.
AdRule SplitAdRule(std::string_view rule);
std::string JoinAdRule(const AdRule &rule);

// True when a non-empty URL pattern occurs in `url`, or a non-empty title pattern in `title`
// (exact bytes, case-sensitive). A null argument is absent and matches nothing.
bool MatchesAdFilter(const std::vector<std::string> &rules, const std::string *title, const std::string *url);

// The rules present, up to the end or the first damaged one; a count larger than the rules that
// follow keeps those that are there. `complete` tells whether the bytes held the count, exactly
// that many rules and nothing after them.
std::vector<std::string> ParseAdFilters(std::string_view bytes, bool *complete = nullptr);
std::string SerializeAdFilters(const std::vector<std::string> &rules);

// A missing or short file holds no rules; `state` records what was found, so that saving keeps a
// damaged file's bytes aside and never replaces one that could not be read.
std::vector<std::string> LoadAdFiltersFile(const std::string &path, DataFileState &state);
std::vector<std::string> LoadAdFiltersFile(const std::string &path);
// Through a temporary file renamed over the old one.
FileWrite SaveAdFiltersFile(const std::vector<std::string> &rules, DataFileState &state);
bool SaveAdFiltersFile(const std::string &path, const std::vector<std::string> &rules);

} // namespace vetra
