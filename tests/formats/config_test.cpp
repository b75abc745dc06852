#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "formats/ConfigFile.h"
#include "formats/WholeFile.h"
#include "support/TempDir.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

// Builds the expected bytes by offset, independently of the writer.
struct Image {
    std::string b;
    void put(std::size_t at, uint64_t v, int width)
    {
        if (b.size() < at + width) b.resize(at + width, '\0');
        for (int i = 0; i < width; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    }
    void u8(uint8_t v) { b.push_back(static_cast<char>(v)); }
    void u16(uint16_t v) { put(b.size(), v, 2); }
    void u32(uint32_t v) { put(b.size(), v, 4); }
    void str(const std::string &s)
    {
        u32(static_cast<uint32_t>(s.size() + 1));
        b += s;
        u8(0);
    }
};

std::string ExpectedDefaults()
{
    Image m;
    const int flags[] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0};
    for (int i = 0; i < 21; ++i) m.put(i, flags[i], 1);
    m.put(22, 0xC0, 2);
    m.put(24, 1, 2);
    m.put(28, 600, 4);
    m.put(32, 80, 4);
    m.put(36, 24, 4);
    const int placements[3][6] = {{40, 3, 50, 50, 690, 530}, {64, 5, 60, 60, 580, 572}, {88, 5, 100, 80, 600, 480}};
    for (auto &p : placements)
        for (int k = 1; k < 6; ++k) m.put(p[0] + 4 * k, static_cast<uint32_t>(p[k]), 4);
    for (int i = 0; i < 5; ++i) m.put(112 + 12 * i, 0xFFFFFFFF, 4);
    m.put(172, 1, 4);
    const int flags2[] = {1, 0, 1, 1, 0, 1, 1, 0, 1, 0};
    for (int i = 0; i < 10; ++i) m.put(180 + i, flags2[i], 1);
    const uint32_t palette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                  0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                  0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) m.put(192 + 4 * i, palette[i], 4);
    m.put(256, 0xFFFFFFF0, 4);
    m.put(272, 400, 4);
    const int fontBytes[] = {0, 0, 0, 136, 3, 2, 1, 0x31};
    for (int i = 0; i < 8; ++i) m.put(276 + i, fontBytes[i], 1);
    m.b.resize(284);
    m.b += "\xCB\xCE\xCC\xE5";
    m.put(320, 4, 4);
    m.put(324, 1, 1);
    m.put(325, 1, 1);
    m.put(328, 0xA00000, 4);
    m.put(335, 0, 1);
    EXPECT_EQ(m.b.size(), 336u);

    for (uint32_t v : {72, 180, 15, 0, 78}) m.u32(v);
    m.u16(80);
    m.u16(24);
    for (int f : {1, 1, 1, 0, 1, 1, 1, 1, 1, 0}) m.u8(f);
    m.b += std::string("Default\0\0\0\0", 11);
    m.u8(0);
    m.u16(0);
    m.str("VT100");
    m.str("^[OA^[OB");
    m.str("\x15");
    m.str("");
    m.str("");
    m.str("BBS\xCA\xD5\xB2\xD8\xBC\xD0");
    m.u32(23);
    for (int i = 0; i < 23; ++i) m.u8(i);
    const std::pair<const char *, uint32_t> links[] = {{"http", 0x0066FF}, {"https", 0x0066FF}, {"mms", 0x0066FF},
                                                       {"rtsp", 0x0066FF}, {"ed2k", 0x0066FF}, {"telnet", 0xFFFF00},
                                                       {"ftp", 0x00FF00},  {"@", 0xFF0080}};
    m.u16(8);
    for (auto &[kind, colour] : links) {
        m.str(kind);
        m.str("");
        m.u32(colour);
    }
    m.u32(5);
    for (int i = 0; i < 5; ++i) m.u8(i);
    for (int f : {0, 1, 1, 1, 1, 1, 1, 1}) m.u8(f);
    return m.b;
}

// A record in which every checked field differs from its default.
AppConfig Custom()
{
    AppConfig c;
    c.allowMultipleInstances = true;
    c.callUpModifiers = 6;
    c.historyLimit = 42;
    c.mainWindowPlacement = {1, -10, 20, 300, 400};
    c.bandLayout[2] = {3, 1, 250};
    c.jumpToOpenedLink = true;
    c.smoothDrawing = true;
    c.palette[15] = 0x123456;
    c.termFont.height = -20;
    c.termFont.faceName = "Mono";
    c.returnToPreviousTab = true;
    c.defaultSite.columns = 100;
    c.defaultSite.keyMapName = "Mine";
    c.defaultSite.escReplacement = "\x1b\x1b";
    c.wavFile = "ding.wav";
    c.toolbarOrder = {3, 1, 2};
    c.linkHandlers = {{"gopher", "/usr/bin/lynx", 0x010203}};
    c.webbarOrder = {1, 0};
    c.wrapFavoritesMenu = false;
    return c;
}

struct FieldProbe {
    const char *name;
    std::size_t end; // offset just past the field in Custom()'s bytes; 0: measured from the end
    std::function<bool(const AppConfig &)> isCustom;
};

std::vector<FieldProbe> Probes(std::size_t total)
{
    return {
        {"allowMultipleInstances", 1, [](const AppConfig &c) { return c.allowMultipleInstances; }},
        {"callUpModifiers", 26, [](const AppConfig &c) { return c.callUpModifiers == 6; }},
        {"historyLimit", 32, [](const AppConfig &c) { return c.historyLimit == 42; }},
        {"mainWindowPlacement.bottom", 64, [](const AppConfig &c) { return c.mainWindowPlacement.bottom == 400; }},
        {"bandLayout[2].width", 148, [](const AppConfig &c) { return c.bandLayout[2].width == 250; }},
        {"jumpToOpenedLink", 180, [](const AppConfig &c) { return c.jumpToOpenedLink; }},
        {"smoothDrawing", 190, [](const AppConfig &c) { return c.smoothDrawing; }},
        {"palette[15]", 256, [](const AppConfig &c) { return c.palette[15] == 0x123456; }},
        {"termFont.faceName", 316, [](const AppConfig &c) { return c.termFont.faceName == "Mono"; }},
        {"returnToPreviousTab", 334, [](const AppConfig &c) { return c.returnToPreviousTab; }},
        {"defaultSite.columns", 336 + 22, [](const AppConfig &c) { return c.defaultSite.columns == 100; }},
        {"wrapFavoritesMenu", total, [](const AppConfig &c) { return !c.wrapFavoritesMenu; }},
        {"webbarOrder", total - 8, [](const AppConfig &c) { return c.webbarOrder.size() == 2; }},
    };
}

} // namespace

TEST(ConfigFile, FirstStartWritesExactlyTheDefaults)
{
    TempDir dir;
    AppConfig c;
    c.historyLimit = 5; // must be reset
    ConfigFile::load(c, dir.file("Config"));
    std::string written;
    ASSERT_TRUE(ReadWholeFile(dir.file("Config"), vetra::kMiB, written));
    EXPECT_EQ(written, ExpectedDefaults());
    EXPECT_EQ(c.historyLimit, 600);
    ASSERT_NE(c.mailHandler(), nullptr);
    EXPECT_EQ(c.mailHandler()->colour, 0xFF0080u);
}

// A caller that saves the same start anyway loads a missing file without writing it: the same
// defaults, no file until its save, and that save writes exactly the defaults.
TEST(ConfigFile, AMissingFileLoadedWithoutWritingGivesTheDefaultsAndItsSaveWritesThem)
{
    TempDir dir;
    AppConfig c;
    c.historyLimit = 5; // must be reset
    DataFileState state = ConfigFile::load(c, dir.file("Config"), false);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Config")));
    EXPECT_EQ(c.historyLimit, 600);
    EXPECT_EQ(ConfigFile::serialize(c), ExpectedDefaults());
    ASSERT_EQ(ConfigFile::save(c, state), FileWrite::Ok);
    std::string written;
    ASSERT_TRUE(ReadWholeFile(dir.file("Config"), vetra::kMiB, written));
    EXPECT_EQ(written, ExpectedDefaults());
}

TEST(ConfigFile, FieldsSitAtTheirOffsetsAndRoundTrip)
{
    std::string bytes = ConfigFile::serialize(Custom());
    for (const FieldProbe &p : Probes(bytes.size())) {
        AppConfig back;
        ASSERT_TRUE(ConfigFile::parse(bytes, back));
        EXPECT_TRUE(p.isCustom(back)) << p.name;
    }
    // The general block's offsets, checked on the raw bytes.
    EXPECT_EQ(bytes[24], 6);
    EXPECT_EQ(bytes[28], 42);
    EXPECT_EQ(std::string(bytes.data() + 284, 5), std::string("Mono\0", 5));
    EXPECT_EQ(bytes[333], 1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[336 + 20]), 100);

    AppConfig back;
    ASSERT_TRUE(ConfigFile::parse(bytes, back));
    EXPECT_EQ(ConfigFile::serialize(back), bytes) << "load then save gives the same bytes";
}

TEST(ConfigFile, ReservedBytesAreReadPastAndWrittenAsZero)
{
    std::string bytes = ConfigFile::serialize(Custom());
    std::string dirty = bytes;
    for (std::size_t at : {21, 26, 27, 40, 190, 191, 326, 334, 335, 336 + 46, 336 + 47}) dirty[at] = '\x5A';
    AppConfig back;
    ASSERT_TRUE(ConfigFile::parse(dirty, back));
    EXPECT_EQ(ConfigFile::serialize(back), bytes);
}

// The interface language sits in what older files left as padding: a value there that names no
// language (the test above writes 0x5A) reads as "follow the locale".
TEST(ConfigFile, LanguageByteRoundTripsWhereItNamesALanguage)
{
    for (uint8_t stored : {0, 1, 2, 3}) {
        AppConfig c = Custom();
        c.language = stored;
        const std::string bytes = ConfigFile::serialize(c);
        EXPECT_EQ(static_cast<uint8_t>(bytes[21]), stored);
        AppConfig back;
        ASSERT_TRUE(ConfigFile::parse(bytes, back));
        EXPECT_EQ(back.language, stored);
        EXPECT_EQ(back.callUpKey, c.callUpKey) << "the field beside it is untouched";
    }
}

TEST(ConfigFile, TruncationAtEveryLengthKeepsDefaultsForWhatWasCut)
{
    std::string bytes = ConfigFile::serialize(Custom());
    std::vector<FieldProbe> probes = Probes(bytes.size());
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        // A copy on the heap of exactly n bytes, so ASan sees any read past the end.
        std::unique_ptr<char[]> cut(new char[n ? n : 1]);
        std::memcpy(cut.get(), bytes.data(), n);
        AppConfig c;
        bool complete = ConfigFile::parse(std::string_view(cut.get(), n), c);
        EXPECT_EQ(complete, n == bytes.size()) << n;
        for (const FieldProbe &p : probes) EXPECT_EQ(p.isCustom(c), n >= p.end) << p.name << " at length " << n;
    }
}

TEST(ConfigFile, DamagedLengthsNeverTrusted)
{
    std::string bytes = ConfigFile::serialize(Custom());
    const std::size_t firstString = 336 + 48;
    struct Case {
        const char *what;
        std::size_t at;
        uint32_t value;
    } cases[] = {
        {"terminalType length huge", firstString, 0x7FFFFFFF},
        {"terminalType length negative", firstString, 0xFFFFFFF0},
        // from the end: web block 8, webbarOrder 4+2, link list 2+11+18+4, toolbarOrder 4+3
        {"toolbarOrder count huge", bytes.size() - 8 - 6 - 35 - 7, 0x40000000},
    };
    for (const Case &c : cases) {
        std::string bad = bytes;
        for (int i = 0; i < 4; ++i) bad[c.at + i] = static_cast<char>(c.value >> (8 * i));
        AppConfig back;
        EXPECT_FALSE(ConfigFile::parse(bad, back)) << c.what;
        EXPECT_EQ(back.historyLimit, 42) << c.what << ": what came before is kept";
        EXPECT_TRUE(back.wrapFavoritesMenu) << c.what << ": what came after keeps its default";
    }
}

TEST(ConfigFile, InMemoryMembersAreNeverStoredNorLost)
{
    TempDir dir;
    AppConfig c = Custom();
    c.appPassword = "s3cr3t-pw";
    c.windowLocked = true;
    ASSERT_TRUE(ConfigFile::save(c, dir.file("Config")));
    std::string written;
    ASSERT_TRUE(ReadWholeFile(dir.file("Config"), vetra::kMiB, written));
    EXPECT_EQ(written.find("s3cr3t-pw"), std::string::npos);

    ConfigFile::load(c, dir.file("Config"));
    EXPECT_EQ(c.appPassword, "s3cr3t-pw");
    EXPECT_FALSE(c.windowLocked);
    EXPECT_TRUE(ConfigFile::resetToDefaults(c, dir.file("Config")));
    EXPECT_EQ(c.appPassword, "s3cr3t-pw");
    EXPECT_EQ(c.historyLimit, 600);
}

TEST(ConfigFile, SaveLeavesNoPartialFile)
{
    TempDir dir;
    AppConfig c;
    EXPECT_FALSE(ConfigFile::save(c, dir.file("missing-folder/Config")));
    ASSERT_TRUE(ConfigFile::save(c, dir.file("Config")));
    c.historyLimit = 7;
    ASSERT_TRUE(ConfigFile::save(c, dir.file("Config")));
    std::vector<std::string> names;
    for (auto &e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Config"}) << "no temporary file is left behind";
    AppConfig back;
    ConfigFile::load(back, dir.file("Config"));
    EXPECT_EQ(back.historyLimit, 7);
}

TEST(ConfigFile, ArrangeBandsFollowsTheRecords)
{
    auto ids = [](const std::vector<BandRecord> &bands) {
        std::vector<int> out;
        for (auto &b : bands) out.push_back(b.id);
        return out;
    };
    std::vector<BandRecord> created = {{1, 0, 10}, {2, 1, 20}, {3, 0, 30}, {4, 0, 40}, {5, 1, 50}};
    std::array<BandRecord, kBandCount> empty{};
    EXPECT_EQ(ids(ConfigFile::arrangeBands(created, empty)), (std::vector<int>{1, 2, 3, 4, 5}));

    std::array<BandRecord, kBandCount> layout{};
    layout[0] = {5, 1, 500};
    layout[1] = {-1, 0, 0}; // left to the creation order
    layout[2] = {1, 0, 100};
    layout[3] = {9, 0, 0};  // no such band
    std::vector<BandRecord> out = ConfigFile::arrangeBands(created, layout);
    EXPECT_EQ(ids(out), (std::vector<int>{5, 2, 1, 3, 4}));
    EXPECT_EQ(out[0].width, 500);
    EXPECT_EQ(out[1].width, 20);
    EXPECT_EQ(out[2].style, 0u);
}

TEST(ConfigFile, BackupCopiesTheDataFolderFilesOnly)
{
    TempDir data, target;
    auto write = [](const fs::path &p, const std::string &s) { std::ofstream(p, std::ios::binary) << s; };
    write(data.path() / "Config", "new-config");
    write(data.path() / "FUS", "fus");
    fs::create_directories(data.path() / "sub");
    write(data.path() / "sub" / "inner", "x");
    fs::create_directories(target.path() / "Vetra_bak");
    write(target.path() / "Vetra_bak" / "Config", "old");

    ASSERT_TRUE(ConfigFile::backupDataFolder(data.path().string(), target.path().string()));
    std::string s;
    ASSERT_TRUE(ReadWholeFile((target.path() / "Vetra_bak" / "Config").string(), vetra::kMiB, s));
    EXPECT_EQ(s, "new-config");
    EXPECT_TRUE(fs::exists(target.path() / "Vetra_bak" / "FUS"));
    EXPECT_FALSE(fs::exists(target.path() / "Vetra_bak" / "sub"));
}
