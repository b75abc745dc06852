// "AdFilters" sits in the data folder where a damaged copy may land: the reader takes any bytes,
// what it gives writes out and reads back the same, and matching over any rules stays in bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/AdFilters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> rules = vetra::ParseAdFilters(bytes);
    const std::string written = vetra::SerializeAdFilters(rules);
    if (vetra::ParseAdFilters(written) != rules) std::abort();
    const std::string text(bytes.substr(0, 64));
    (void)vetra::MatchesAdFilter(rules, &text, &text);
    for (const std::string &rule : rules)
        if (vetra::JoinAdRule(vetra::SplitAdRule(rule)).size() < rule.size()) std::abort();
    return 0;
}
