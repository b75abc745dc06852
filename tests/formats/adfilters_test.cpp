#include <gtest/gtest.h>

#include <filesystem>

#include "formats/AdFilters.h"
#include "formats/WholeFile.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Stored(const std::string &s) { return Le32(uint32_t(s.size() + 1)) + s + '\0'; }
} // namespace

TEST(AdFilters, MatchingByUrlOrTitle)
{
    const std::vector<std::string> rules = {"\tads.example", "\xB9\xE3\xB8\xE6\t", "Pop\tBANNER", "plain-url"};
    const std::string ad = "http://ads.example/x", page = "http://site.org/banner", plain = "http://x/plain-url/y", blank;
    const std::string adTitle = "\xB9\xE3\xB8\xE6 page", popTitle = "a Popup", other = "news";
    struct Case {
        const std::string *title, *url;
        bool match;
    };
    const Case cases[] = {
        {nullptr, &ad, true},        // URL pattern alone
        {&other, &page, false},      // case-sensitive: BANNER is not banner
        {&adTitle, nullptr, true},   // title pattern alone
        {&popTitle, &page, true},    // title half of a rule with both
        {nullptr, nullptr, false},   // nothing given
        {&adTitle, &blank, true},
        {&blank, &blank, false},     // empty patterns never match an empty text
        {nullptr, &plain, true},     // a rule without a TAB is a URL pattern
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchesAdFilter(rules, c.title, c.url), c.match)
            << (c.title ? *c.title : "-") << " | " << (c.url ? *c.url : "-");
    // A hand-made rule with both patterns empty never matches.
    EXPECT_FALSE(MatchesAdFilter({"\t", ""}, &other, &page));
}

TEST(AdFilters, FileBytesAndRoundTrip)
{
    EXPECT_EQ(SerializeAdFilters({}), std::string(4, '\0'));
    EXPECT_TRUE(ParseAdFilters(std::string(4, '\0')).empty());
    const std::vector<std::string> rules = {"t\tu", "\tonly-url", "only-title\t", "no-tab"};
    const std::string bytes = SerializeAdFilters(rules);
    EXPECT_EQ(bytes, Le32(4) + Stored("t\tu") + Stored("\tonly-url") + Stored("only-title\t") + Stored("no-tab"));
    EXPECT_EQ(ParseAdFilters(bytes), rules);
}

TEST(AdFilters, DamagedFilesKeepWhatIsThere)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> rules;
        bool complete;
    };
    const Case cases[] = {
        {"", {}, false},
        {"\x01\x00", {}, false},                                   // shorter than the count
        {Le32(0), {}, true},
        {Le32(5) + Stored("a\tb"), {"a\tb"}, false},               // count larger than the rules
        {Le32(2) + Stored("a") + Le32(1000) + "xy", {"a"}, false}, // a length past the end
        {Le32(0xFFFFFFFF) + Stored("x"), {"x"}, false},            // a huge count
        {Le32(1) + Le32(0x80000000) + "z", {}, false},             // a negative length
        {Le32(1) + Stored("a") + "trailing", {"a"}, false},
        {Le32(1) + Stored("a"), {"a"}, true},
    };
    for (const Case &c : cases) {
        bool complete = !c.complete;
        EXPECT_EQ(ParseAdFilters(c.bytes, &complete), c.rules);
        EXPECT_EQ(complete, c.complete) << c.bytes.size();
    }
}

TEST(AdFilters, ADamagedFileIsKeptAsideBeforeItIsReplaced)
{
    TempDir dir;
    const std::string path = dir.file("AdFilters");
    const std::string damaged = Le32(3) + Stored("kept\t") + "\x01";
    ASSERT_TRUE(WriteWholeFile(path, damaged));
    DataFileState state;
    EXPECT_EQ(LoadAdFiltersFile(path, state), std::vector<std::string>{"kept\t"});
    ASSERT_EQ(SaveAdFiltersFile({"kept\t"}, state), FileWrite::Ok);
    std::string aside;
    ASSERT_FALSE(state.backup.empty());
    ASSERT_TRUE(ReadWholeFile(state.backup, kAdFiltersLimit, aside));
    EXPECT_EQ(aside, damaged);
    EXPECT_EQ(LoadAdFiltersFile(path), std::vector<std::string>{"kept\t"});
}

TEST(AdFilters, SavingReplacesTheFileWhole)
{
    TempDir dir;
    const std::string path = dir.file("AdFilters");
    EXPECT_TRUE(LoadAdFiltersFile(path).empty()); // missing file
    ASSERT_TRUE(SaveAdFiltersFile(path, {"one\t", "\ttwo", "three\tfour"}));
    ASSERT_TRUE(SaveAdFiltersFile(path, {"\tx"}));
    EXPECT_EQ(LoadAdFiltersFile(path), std::vector<std::string>{"\tx"});
    std::size_t files = 0;
    for (auto &e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u); // no temporary file left beside it
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, kAdFiltersLimit, bytes));
    EXPECT_EQ(bytes, Le32(1) + Stored("\tx"));
    EXPECT_FALSE(SaveAdFiltersFile(dir.file("no/such/folder/AdFilters"), {"a"}));
}
