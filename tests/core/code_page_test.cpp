#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/CodePage.h"

using namespace vetra;

namespace {

struct DecodeCase {
    const char *name;
    std::string gbk;
    std::u32string text;
};

TEST(CodePageDecode, Strings)
{
    const DecodeCase cases[] = {
        {"ascii", "Hi, BBS!", U"Hi, BBS!"},
        {"chinese", "\xd6\xd0\xce\xc4", U"中文"},
        {"gbk extension and euro", "\x81\x40\x80", U"丂€"},
        {"full-width comma", "\xa3\xac", U"，"},
        {"lead byte then ascii keeps the ascii", "\x81\x20z", U"\uFFFD z"},
        {"lead byte at the end", "ab\xd6", U"ab\uFFFD"},
        {"0xFF is no character", "\xff" "a", U"\uFFFDa"},
        {"lead then 0x7F", "\xd6\x7f", U"\uFFFD\x7f"},
    };
    for (const DecodeCase &c : cases) EXPECT_EQ(GbkToUnicode(c.gbk), c.text) << c.name;
}

TEST(CodePageDecode, CellHelpersMatchTheStringDecoder)
{
    EXPECT_EQ(DecodeGbkPair(0xD6, 0xD0), U'中');
    EXPECT_EQ(DecodeGbkPair(0x7F, 0x41), kReplacementChar); // the screen pairs DEL; it is no character
    EXPECT_EQ(DecodeGbkPair(0x00, 0x00), kReplacementChar);
    EXPECT_EQ(DecodeGbkPair(0xA1, 0x20), kReplacementChar);
    EXPECT_EQ(DecodeGbkByte('A'), U'A');
    EXPECT_EQ(DecodeGbkByte(0x80), U'€');
    EXPECT_EQ(DecodeGbkByte(0xC8), kReplacementChar);
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string pair{char(lead), char(trail)};
            const std::u32string s = GbkToUnicode(pair);
            const char32_t cell = DecodeGbkPair(uint8_t(lead), uint8_t(trail));
            if (cell != kReplacementChar) ASSERT_EQ(s, std::u32string(1, cell)) << lead << ' ' << trail;
            else ASSERT_EQ(s.size(), 2u) << lead << ' ' << trail;
        }
}

// Every character GBK has comes back as the code it was read from, so text copied from the screen
// and pasted back sends the host the same bytes.
TEST(CodePageEncode, EveryPairRoundTrips)
{
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char32_t c = DecodeGbkPair(uint8_t(lead), uint8_t(trail));
            if (c == kReplacementChar) continue;
            const std::string pair{char(lead), char(trail)};
            ASSERT_EQ(UnicodeToGbk(std::u32string(1, c)), pair) << std::hex << lead << ' ' << trail;
            ++checked;
        }
    EXPECT_GT(checked, 20000); // all of GBK, not an empty table
}

TEST(CodePageEncode, CharactersGbkLacksBecomeQuestionMarks)
{
    EXPECT_EQ(UnicodeToGbk(U"中😀文"), "\xd6\xd0?\xce\xc4");
    EXPECT_EQ(UnicodeToGbk(U"한"), "?");
    EXPECT_EQ(UnicodeToGbk(U"€a"), "\x80" "a");
    EXPECT_EQ(UnicodeToGbk(std::u32string(U"a\0b", 3)), std::string("a\0b", 3));
}

TEST(CodePageUtf8, BothWaysAndMalformedInput)
{
    EXPECT_EQ(Utf8ToGbk("中文 abc"), "\xd6\xd0\xce\xc4 abc");
    EXPECT_EQ(GbkToUtf8("\xd6\xd0\xce\xc4 abc"), "中文 abc");
    EXPECT_EQ(GbkToUtf8("\xff"), "\xef\xbf\xbd");
    const struct {
        const char *name;
        std::string utf8;
        std::u32string text;
    } cases[] = {
        {"four-byte", "\xf0\x9f\x98\x80", U"😀"},
        {"overlong slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
        {"truncated three-byte", "\xe4\xb8", U"\uFFFD\uFFFD"},
        {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation then ascii", "\x80z", U"\uFFFDz"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8ToUnicode(c.utf8), c.text) << c.name;
        EXPECT_EQ(Utf8ToUnicode(UnicodeToUtf8(c.text)), c.text) << c.name;
    }
}

// Every pair decoded by eight threads at once, each taking the rows in its own order: 0 when all
// saw the same characters, and a character decoded first then encodes back.
int DecodeFromThreads()
{
    constexpr int kThreads = 8, kRows = 0x7E, kTrails = 0xBF;
    std::vector<std::array<char32_t, kRows * kTrails>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            for (int i = 0; i < kRows; ++i) {
                const int row = (i * 5 + t * 13) % kRows; // 5 and 126 share no factor: every row
                for (int trail = 0; trail < kTrails; ++trail)
                    seen[t][row * kTrails + trail] = DecodeGbkPair(uint8_t(0x81 + row), uint8_t(0x40 + trail));
            }
        });
    for (std::thread &t : threads) t.join();
    int characters = 0;
    for (char32_t c : seen[0]) characters += c != kReplacementChar;
    bool same = true;
    for (int t = 1; t < kThreads; ++t) same = same && seen[t] == seen[0];
    const bool encodes = UnicodeToGbk(U"中文€") == "\xd6\xd0\xce\xc4\x80";
    return same && characters > 20000 && encodes ? 0 : 1;
}

// The tables are filled in as rows are first used, so this runs in a fresh process (the
// threadsafe style starts the program again for it): no thread may find a row another is still
// filling.
TEST(CodePageLazyTables, ThreadsDecodingAtOnceAgree)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(DecodeFromThreads()), ::testing::ExitedWithCode(0), "");
}

} // namespace
