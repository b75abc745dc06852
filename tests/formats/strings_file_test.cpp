#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/StringsFile.h"
#include "formats/WholeFile.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

std::vector<StringPage> Sample()
{
    return {{"Greet", {{StringOptions(0x70, 8, false, false), "hi^M"}, {0, "bye"}}},
            {"", {}},
            {"Art", {{StringOptions(0x71, 0, false, true), "^[[1;31mred"}}}};
}

// The file as written by hand from its layout.
std::string SampleBytes()
{
    using namespace std::string_literals;
    return "\x03\x00"s                                              // three pages
           "\x06\x00\x00\x00Greet\x00"s "\x02\x00"s                 // "Greet", two strings
           "\x70\x00\x08\x00"s "\x05\x00\x00\x00hi^M\x00"s          // F1 with Ctrl
           "\x00\x00\x00\x00"s "\x04\x00\x00\x00" "bye\x00"s        // no key
           "\x01\x00\x00\x00\x00"s "\x00\x00"s                      // "", no strings
           "\x04\x00\x00\x00" "Art\x00"s "\x01\x00"s
           "\x71\x00\x00\x80"s "\x0C\x00\x00\x00^[[1;31mred\x00"s; // F2, ANSI colours
}

TEST(StringsFile, WritesTheLayoutAndReadsItBackByteExact)
{
    EXPECT_EQ(SerializeStringsFile(Sample()), SampleBytes());
    std::vector<StringPage> pages;
    ASSERT_TRUE(ParseStringsFile(SampleBytes(), pages));
    EXPECT_EQ(pages, Sample());
    EXPECT_EQ(pages[2].strings[0].kindBits(), 0x80);
    EXPECT_EQ(pages[0].strings[0].modifiers(), 8);
}

// A file cut at any length reads what came before the cut, says it was damaged, and whatever it
// read writes out and reads back the same.
TEST(StringsFile, CutAtEveryLengthKeepsWhatCameBefore)
{
    const std::string whole = SampleBytes();
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::vector<StringPage> pages;
        EXPECT_EQ(ParseStringsFile(whole.substr(0, n), pages), n == 0) << n; // empty: no pages, sound
        std::size_t strings = 0;
        for (const StringPage &p : pages) strings += p.strings.size();
        // The first string is whole from byte 27 on, the second from 39; the third needs all.
        EXPECT_EQ(strings, std::size_t(n >= 27) + std::size_t(n >= 39)) << n;
        std::vector<StringPage> again;
        EXPECT_TRUE(ParseStringsFile(SerializeStringsFile(pages), again)) << n;
        EXPECT_EQ(again, pages) << n;
    }
    // Trailing bytes after the last page are damage too.
    std::vector<StringPage> pages;
    EXPECT_FALSE(ParseStringsFile(whole + "x", pages));
    EXPECT_EQ(pages, Sample());
}

TEST(StringsFile, HotKeysNumberKeyedStringsAcrossPages)
{
    auto pages = Sample();
    const auto table = BuildStringHotKeys(pages);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].command, kFirstStringCommand);
    EXPECT_EQ(table[0].text, "hi^M");
    EXPECT_EQ(table[1].command, kFirstStringCommand + 1); // the unkeyed "bye" takes no number
    EXPECT_EQ(table[1].key, 0x71);
    EXPECT_EQ(table[1].kindBits, 0x80);
}

TEST(StringsFile, MissingDamagedAndSaved)
{
    TempDir dir;
    const std::string path = dir.file("FUS");
    std::vector<StringPage> pages = Sample();
    EXPECT_EQ(LoadStringsFile(path, pages), StringsFileState::Missing);
    EXPECT_TRUE(pages.empty());

    const std::string damaged = SampleBytes().substr(0, 30);
    ASSERT_TRUE(WriteWholeFile(path, damaged));
    DataFileState file;
    EXPECT_EQ(LoadStringsFile(path, pages, file), StringsFileState::Damaged);
    ASSERT_EQ(pages.size(), 1u);
    pages[0].strings.push_back({0, "new"});
    ASSERT_TRUE(SaveStringsFile(file, pages));
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(path + ".damaged", kStringsFileLimit, kept));
    EXPECT_EQ(kept, damaged); // what could not be read is still there
    std::vector<StringPage> back;
    EXPECT_EQ(LoadStringsFile(path, back), StringsFileState::Read);
    EXPECT_EQ(back, pages);
    // A folder that cannot take the file leaves nothing half-written.
    EXPECT_FALSE(SaveStringsFile(dir.file("none/FUS"), pages));
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
}

} // namespace
