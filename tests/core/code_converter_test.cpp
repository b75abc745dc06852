#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <iconv.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "core/CodeConverter.h"
#include "core/CodePage.h"

using namespace vetra;

namespace {

// Big5 bytes of UTF-8 text, through iconv: an outside judge of what the shipped table gives.
std::string Big5(const std::string &utf8)
{
    iconv_t cd = iconv_open("CP950", "UTF-8");
    std::string out(utf8.size() * 2, '\0');
    char *in = const_cast<char *>(utf8.data()), *dst = out.data();
    size_t inLeft = utf8.size(), outLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1);
    iconv_close(cd);
    EXPECT_TRUE(ok) << utf8;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Gb(const std::string &utf8) { return Utf8ToGbk(utf8); }

void WriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped tables are what their generator makes today: nobody edited them by hand, and a
// change to the generator was followed by a rerun.
TEST(ShippedTablesSource, MatchTheGenerator)
{
    TempDir out;
    ASSERT_EQ(RunProgram({"python3", VETRA_SOURCE_DIR "/tools/gen_conv_tables.py", out.path().string()}), 0);
    for (const char *name : {"Big52GB", "GB2Big5"})
        EXPECT_TRUE(ReadFile(out.file(name)) == ReadFile(VETRA_SOURCE_DIR "/data/dist/Conv/" + std::string(name)))
            << name;
}

class ShippedTables : public testing::Test {
protected:
    void SetUp() override { conv.SetConvFolder(VETRA_SOURCE_DIR "/data/dist/Conv"); }
    CodeConverter conv;
};

struct Pair {
    const char *simplified;
    const char *traditional;
};

// Characters whose two forms differ, both directions, each inside running text.
const Pair kPairs[] = {
    {"体", "體"}, {"国", "國"}, {"发", "發"}, {"汉", "漢"}, {"龙", "龍"},
    {"为", "為"}, {"众", "眾"}, {"简", "簡"}, {"门", "門"}, {"说", "說"},
};

TEST_F(ShippedTables, KnownCharactersBothWays)
{
    for (const Pair &p : kPairs) {
        const std::string gb = "a" + Gb(p.simplified) + "\r\n";
        const std::string big5 = "a" + Big5(p.traditional) + "\r\n";
        EXPECT_EQ(conv.Convert(kConvGBToBig5, gb), big5) << p.simplified;
        EXPECT_EQ(conv.Convert(kConvBig5ToGB, big5), gb) << p.traditional;
    }
}

// Conversion on top of a code page: each character as decoded in its own form, then changed
// only where the table has another character for it.
TEST_F(ShippedTables, CharactersConvertWithoutEverBreaking)
{
    for (const Pair &p : kPairs) {
        const std::u32string simplified = Utf8ToUnicode(p.simplified), traditional = Utf8ToUnicode(p.traditional);
        EXPECT_EQ(conv.ConvertText(kConvGBToBig5, simplified), traditional) << p.simplified;
        EXPECT_EQ(conv.ConvertText(kConvBig5ToGB, traditional), simplified) << p.traditional;
    }
    // What the other table lacks stays itself: never U+FFFD, never another character.
    const std::u32string kept = U"‧╴ぁ堃A☆\uFFFD";
    for (uint8_t code : {kConvGBToBig5, kConvBig5ToGB}) EXPECT_EQ(conv.ConvertText(code, kept), kept) << int(code);
    EXPECT_EQ(conv.ConvertText(kConvNone, U"体"), U"体");
}

TEST_F(ShippedTables, SharedCharactersAndPunctuationKeepTheirMeaning)
{
    const std::string text = "中文字，。";
    EXPECT_EQ(conv.Convert(kConvGBToBig5, Gb(text)), Big5(text));
    EXPECT_EQ(conv.Convert(kConvBig5ToGB, Big5(text)), Gb(text));
}

TEST_F(ShippedTables, BytesOutsideTheTablesPassUnchanged)
{
    const struct {
        const char *name;
        uint8_t code;
        std::string in;
    } cases[] = {
        {"ascii to big5", kConvGBToBig5, "Hello, BBS ~ \x1b[1;31m"},
        {"ascii to gb", kConvBig5ToGB, "Hello, BBS ~ \x1b[1;31m"},
        {"gb rows past the table", kConvGBToBig5, "\xf1\xa1\xf7\xfe"},
        {"gbk extension lead", kConvGBToBig5, "\x81\x40"},
        {"gb trail below the table", kConvGBToBig5, "\xb0\x9f"},
        {"big5 trail below the table", kConvBig5ToGB, "\xa4\x3f"},
        {"big5 lead past the table", kConvBig5ToGB, "\xfa\x40"},
        {"gb lead as last byte", kConvGBToBig5, "ab\xb0"},
        {"big5 lead as last byte", kConvBig5ToGB, "ab\xa4"},
        {"no conversion", kConvNone, "\xb0\xa1\xa4\x40"},
    };
    for (const auto &c : cases) EXPECT_EQ(conv.Convert(c.code, c.in), c.in) << c.name;
}

// A character the table does not cover is still one character: its trail byte must not pair with
// the next lead byte, or every character after it would be garbled.
TEST_F(ShippedTables, UncoveredCharactersDoNotShiftTheNextOne)
{
    const struct {
        const char *name;
        std::string gb;
    } cases[] = {
        {"gb row past the table", "\xf1\xa1"},
        {"gbk extension with a high trail", "\x81\xa1"},
        {"gbk character with a low trail", "\xb0\x9f"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(conv.Convert(kConvGBToBig5, c.gb + Gb("体国")), c.gb + Big5("體國")) << c.name;
    EXPECT_EQ(conv.Convert(kConvBig5ToGB, "\xfa\xa4" + Big5("體國")), "\xfa\xa4" + Gb("体国"));
}

TEST(CodeConverterFiles, MissingTableCopiesAndIsTriedAgainLater)
{
    TempDir dir;
    CodeConverter conv;
    conv.SetConvFolder(dir.path().string());
    const std::string big5 = "\xa4\x40x";
    EXPECT_EQ(conv.Convert(kConvBig5ToGB, big5), big5);
    EXPECT_FALSE(conv.big5TableLoaded());

    std::string table(68352, '\0');
    table[2] = '\xb0';
    table[3] = '\xa1';
    WriteFile(dir.file("Big52GB"), table);
    EXPECT_EQ(conv.Convert(kConvBig5ToGB, "\xa1\x40x"), "\xb0\xa1x");
    EXPECT_TRUE(conv.big5TableLoaded());
}

// A folder, a FIFO or an endless device in place of a table: the text is copied unchanged, the
// read neither throws nor blocks nor fills memory.
TEST(CodeConverterFiles, ATableThatIsNotAFileCopies)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("Big52GB"));
    std::filesystem::create_symlink("/dev/zero", dir.file("GB2Big5"));
    CodeConverter conv;
    conv.SetConvFolder(dir.path().string());
    EXPECT_EQ(conv.Convert(kConvBig5ToGB, "\xa4\x40x"), "\xa4\x40x");
    EXPECT_EQ(conv.Convert(kConvGBToBig5, "\xcc\xe5"), "\xcc\xe5");
    EXPECT_FALSE(conv.big5TableLoaded());
    EXPECT_FALSE(conv.gbTableLoaded());
    std::filesystem::remove(dir.file("GB2Big5"));
    ASSERT_EQ(::mkfifo(dir.file("GB2Big5").c_str(), 0600), 0);
    EXPECT_EQ(conv.Convert(kConvGBToBig5, "\xcc\xe5"), "\xcc\xe5");
}

// A damaged table of a few cells: cells it holds convert, cells past its end keep their code, and
// nothing is read beyond it (the ASan build would report it).
TEST(CodeConverterFiles, ShortTableIsNeverReadPastItsEnd)
{
    TempDir dir;
    // Two whole cells, (0xA1,0xA0) and (0xA1,0xA1), and half of the third.
    WriteFile(dir.file("GB2Big5"), std::string("\xa1\xa0\xa4\x40" "\xa1\xa1\xa4\x41" "\xa1\xa2", 10));
    CodeConverter conv;
    conv.SetConvFolder(dir.path().string() + "/");
    const struct {
        std::string in, out;
    } cases[] = {
        {"\xa1\xa0", "\xa4\x40"},
        {"\xa1\xa1", "\xa4\x41"},
        {"\xa1\xa2", "\xa1\xa2"},
        {"\xf0\xff", "\xf0\xff"},
        {"z\xa1\xa1\xa1\xa3", "z\xa4\x41\xa1\xa3"},
    };
    for (const auto &c : cases) EXPECT_EQ(conv.Convert(kConvGBToBig5, c.in), c.out);
}

TEST(CodeConverterFiles, ConvertsInPlace)
{
    CodeConverter conv;
    conv.SetConvFolder(VETRA_SOURCE_DIR "/data/dist/Conv/");
    std::string text = Gb("体a国");
    auto *p = reinterpret_cast<uint8_t *>(text.data());
    conv.GBToBig5(p, p, text.size());
    EXPECT_EQ(text, Big5("體a國"));
}

// The last converting connection frees both tables; the next one reads the files again, so a
// table changed on disk in between is what it gets.
TEST(CodeConverterUsers, TablesFreedAtZeroAndReloaded)
{
    TempDir dir;
    std::string table(30720, '\0');
    table[2] = '\x11';
    table[3] = '\x22';
    WriteFile(dir.file("GB2Big5"), table);
    WriteFile(dir.file("Big52GB"), std::string(68352, '\x33'));
    CodeConverter conv;
    conv.SetConvFolder(dir.path().string());

    conv.AddConvUser();
    conv.AddConvUser();
    EXPECT_EQ(conv.Convert(kConvGBToBig5, "\xa1\xa0"), "\x11\x22");
    EXPECT_EQ(conv.Convert(kConvBig5ToGB, "\xa1\x40"), "\x33\x33");
    conv.RemoveConvUser();
    EXPECT_TRUE(conv.gbTableLoaded());
    EXPECT_TRUE(conv.big5TableLoaded());
    conv.RemoveConvUser();
    EXPECT_FALSE(conv.gbTableLoaded());
    EXPECT_FALSE(conv.big5TableLoaded());
    EXPECT_EQ(conv.convUsers(), 0);

    table[2] = '\x44';
    WriteFile(dir.file("GB2Big5"), table);
    conv.AddConvUser();
    EXPECT_EQ(conv.Convert(kConvGBToBig5, "\xa1\xa0"), "\x44\x22");

    conv.RemoveConvUser();
    conv.RemoveConvUser(); // one too many never goes below zero
    EXPECT_EQ(conv.convUsers(), 0);
    conv.AddConvUser();
    EXPECT_EQ(conv.convUsers(), 1);
}

} // namespace
