#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "formats/HistoryFile.h"
#include "formats/WholeFile.h"

using namespace vetra;

namespace {

std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return {char(v), char(v >> 8)}; }
std::string Stored(const std::string &s) { return Le32(uint32_t(s.size() + 1)) + s + '\0'; }

// Written by hand, in file order, so a writer that swaps lists or count widths is caught.
const HistoryFile kSample{{"bbs.a.org", "telnet://b.org:2323"},
                          {"s\xcb\xae\xc4\xbe\tbbs.c.org:3000\tBBS\xd5\xbe\xb5\xe3\xc1\xd0\xb1\xed;Schools", "wPage\thttp://x/"},
                          {"telnet://c.org:3000"}};
const std::string kSampleBytes = Le32(2) + Stored("bbs.a.org") + Stored("telnet://b.org:2323") + Le16(2) +
                                 Stored(kSample.recentItems[0]) + Stored("wPage\thttp://x/") + Le32(1) +
                                 Stored("telnet://c.org:3000");

} // namespace

TEST(HistoryFile, WritesTheExactBytesAndReadsThemBack)
{
    EXPECT_EQ(SerializeHistory(kSample), kSampleBytes);
    HistoryFile back = ParseHistory(kSampleBytes);
    EXPECT_EQ(back.typedAddresses, kSample.typedAddresses);
    EXPECT_EQ(back.recentItems, kSample.recentItems);
    EXPECT_EQ(back.addressHistory, kSample.addressHistory);
    EXPECT_EQ(SerializeHistory(HistoryFile{}), Le32(0) + Le16(0) + Le32(0));
}

TEST(HistoryFile, EveryTruncationKeepsWhatCameBeforeTheCut)
{
    // Cut at every length: never a crash, and each list is a prefix of the original list.
    for (std::size_t n = 0; n <= kSampleBytes.size(); ++n) {
        HistoryFile h = ParseHistory(std::string_view(kSampleBytes).substr(0, n));
        auto isPrefix = [](const auto &part, const auto &whole) {
            return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
        };
        EXPECT_TRUE(isPrefix(h.typedAddresses, kSample.typedAddresses)) << n;
        EXPECT_TRUE(isPrefix(h.recentItems, kSample.recentItems)) << n;
        EXPECT_TRUE(isPrefix(h.addressHistory, kSample.addressHistory)) << n;
        if (n < kSampleBytes.size()) {
            EXPECT_TRUE(h.addressHistory.empty()) << n;
        }
    }
}

TEST(HistoryFile, DamagedCountsAndLengths)
{
    struct Case {
        const char *what;
        std::string bytes;
        std::size_t typed, recent, visited;
    };
    const Case cases[] = {
        {"huge first count", Le32(0xFFFFFFFF) + Stored("a"), 1, 0, 0},
        {"length past the end", Le32(1) + Le32(1000) + "abc", 0, 0, 0},
        {"negative length", Le32(1) + Le32(0x80000000) + "abc", 0, 0, 0},
        {"huge recent count", Le32(0) + Le16(0xFFFF) + Stored("s1\th\t"), 0, 1, 0},
        {"huge last count", Le32(1) + Stored("a") + Le16(0) + Le32(0x7FFFFFFF) + Stored("b") + Stored("c"), 1, 0, 2},
        {"trailing bytes ignored", kSampleBytes + "junk", 2, 2, 1},
    };
    for (const Case &c : cases) {
        HistoryFile h = ParseHistory(c.bytes);
        EXPECT_EQ(h.typedAddresses.size(), c.typed) << c.what;
        EXPECT_EQ(h.recentItems.size(), c.recent) << c.what;
        EXPECT_EQ(h.addressHistory.size(), c.visited) << c.what;
    }
}

TEST(HistoryFile, SavesThroughATemporaryFileAndLoadsMissingAsEmpty)
{
    TempDir dir;
    std::string path = dir.file("History");
    HistoryFile none = LoadHistoryFile(path);
    EXPECT_TRUE(none.typedAddresses.empty() && none.recentItems.empty() && none.addressHistory.empty());

    ASSERT_TRUE(SaveHistoryFile(path, kSample));
    std::string onDisk;
    ASSERT_TRUE(ReadWholeFile(path, vetra::kMiB, onDisk));
    EXPECT_EQ(onDisk, kSampleBytes);
    EXPECT_EQ(LoadHistoryFile(path).recentItems, kSample.recentItems);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A save that cannot happen leaves the old file whole.
    EXPECT_FALSE(SaveHistoryFile(dir.file("missing/History"), kSample));
}
