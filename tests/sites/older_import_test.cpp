/*
 * Checks ImportOlderFolder, which reads settings from an older folder's "Config" and favorites
 * from its "favorites.dat". Each test fills a Folders pair, runs the import and looks at three
 * things: the returned result, the AppConfig in memory and the files in the data folder. Settings
 * change only in memory, while favorites are written to disk at once. Whatever gets replaced must
 * first be kept in a backup, and without that backup the settings stay as they were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "TempDir.h"
#include "core/DataFile.h"
#include "formats/ByteIO.h"
#include "formats/ConfigFile.h"
#include "sites/OlderImport.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path &p, const std::string &bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::string Read(const fs::path &p)
{
    std::string out;
    (void)ReadWholeFile(p.string(), 1 << 20, out); // missing reads as empty, which the checks see
    return out;
}

// The start of an older "Config": its font record and palette, the three link colours and the
// scrollback length; the rest is cut, which the import reads as far as it goes.
std::string OlderConfigStart()
{
    // Nothing in these bytes names a field, so every size and the order count. The font record
    // takes 60 bytes, the palette 64, the link colours 12 and the zeros 24, which puts the
    // scrollback length at offset 160 of 164.
    ByteWriter w;
    w.i32(-20);
    w.zeros(56);
    // Sixteen greys, from 0x000000 up to 0x0F0F0F.
    for (int i = 0; i < 16; ++i) w.u32(0x010101 * i);
    for (int i = 0; i < 3; ++i) w.u32(0x111111);
    w.zeros(16 + 4 + 4); // placement, show command, full screen
    w.i32(777);          // scrollback lines
    return w.take();
}

std::string RandomBytes(std::size_t n)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(24);
    std::string out(n, '\0');
    for (char &c : out) c = char(gen());
    return out;
}

// A data folder with settings of its own, and a folder to import from.
struct Folders {
    TempDir data, older;
    AppConfig config;
    Folders()
    {
        // Neither the default nor the 777 of the older file, so a check can tell whose value it
        // sees.
        config.defaultSite.scrollbackLines = 1234;
        // Turned round from the default, whatever that is, so that a reset to the default shows.
        config.confirmExit = !AppConfig{}.confirmExit;
        // A marker and not a real config: it tells the file on disk apart from the settings in
        // memory.
        Write(data.path() / "Config", "current settings");
        Write(data.path() / "BBSFavorites", "sMine\tmine.example\r\n-\r\na\r\no\r\ne\r\nh\r\n");
    }
    // The closing slash is needed because file names are appended as they are, as in dataDir() +
    // "Config.before-import".
    std::string olderDir() const { return older.path().string() + "/"; }
    std::string dataDir() const { return data.path().string() + "/"; }
    std::vector<std::string> dataFiles() const
    {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(data.path())) names.push_back(e.path().filename().string());
        // Directory order is unspecified, and the names are compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST(OlderImport, FolderWithNothingToImportChangesNothing)
{
    // Each case spoils the older folder in its own way. The cut at 100 bytes leaves 40 of the
    // palette, ten colours of sixteen. The FIFO has no writer, so a plain blocking open for
    // reading would hang the test instead of failing it.
    const struct {
        const char *what;
        std::function<void(const fs::path &)> make;
    } cases[] = {
        {"an empty folder", [](const fs::path &) {}},
        {"random bytes", [](const fs::path &d) { Write(d / "Config", RandomBytes(4096)); }},
        {"a file cut inside the palette", [](const fs::path &d) { Write(d / "Config", OlderConfigStart().substr(0, 100)); }},
        {"a FIFO", [](const fs::path &d) { ASSERT_EQ(::mkfifo((d / "Config").c_str(), 0600), 0); }},
        {"a folder", [](const fs::path &d) { fs::create_directories(d / "Config"); }},
        {"favorites without a TAB", [](const fs::path &d) { Write(d / "favorites.dat", "no tab\r\n\r\njust words\r\n"); }},
    };
    for (const auto &c : cases) {
        // Fresh folders for each case, so no file from an earlier one can be imported.
        Folders f;
        c.make(f.older.path());
        const AppConfig before = f.config;
        const OlderImportResult r = ImportOlderFolder(f.olderDir(), f.dataDir(), f.config, {});
        EXPECT_EQ(r.kind, OlderImportResult::NothingToImport) << c.what;
        EXPECT_EQ(ConfigFile::serialize(f.config), ConfigFile::serialize(before)) << c.what;
        EXPECT_EQ(f.dataFiles(), (std::vector<std::string>{"BBSFavorites", "Config"})) << c.what; // no file written
        EXPECT_EQ(Read(f.data.path() / "Config"), "current settings") << c.what;
    }
}

TEST(OlderImport, CurrentSettingsAreKeptBeforeTheyAreReplaced)
{
    Folders f;
    Write(f.older.path() / "Config", OlderConfigStart());
    // Taken before the call, which replaces f.config.
    const std::string current = ConfigFile::serialize(f.config);
    OlderImportResult r = ImportOlderFolder(f.olderDir(), f.dataDir(), f.config, {});
    ASSERT_EQ(r.kind, OlderImportResult::Imported);
    EXPECT_TRUE(r.settings);
    EXPECT_EQ(r.favorites, 0);
    EXPECT_EQ(r.backup, f.dataDir() + "Config.before-import");
    // The backup holds the settings from memory, not the marker text in the Config file.
    EXPECT_EQ(Read(r.backup), current);
    AppConfig restored;
    EXPECT_TRUE(ConfigFile::parse(Read(r.backup), restored));
    EXPECT_EQ(restored.defaultSite.scrollbackLines, 1234);
    // the older values over the defaults
    EXPECT_EQ(f.config.defaultSite.scrollbackLines, 777);
    EXPECT_EQ(f.config.termFont.height, -20);
    // The cut file does not reach this setting, so it falls back to the default and the current
    // value is not kept.
    EXPECT_EQ(f.config.confirmExit, AppConfig{}.confirmExit);
    EXPECT_EQ(Read(f.data.path() / "Config"), "current settings"); // written at exit, as ever
    EXPECT_EQ(Read(f.data.path() / "BBSFavorites").substr(0, 5), "sMine"); // no favorites: untouched
    EXPECT_TRUE(r.favoritesBackup.empty());

    // a second import keeps the first backup and makes another
    r = ImportOlderFolder(f.olderDir(), f.dataDir(), f.config, {});
    // The first name is taken by then, and numbering goes on from 2.
    EXPECT_EQ(r.backup, f.dataDir() + "Config.before-import-2");
    EXPECT_EQ(Read(f.dataDir() + "Config.before-import"), current);
}

TEST(OlderImport, FavoritesAloneLeaveTheSettingsAndKeepTheOldList)
{
    Folders f;
    // Name, host and port between TABs. The import turns this into a site line with the port
    // joined to the host, sOld and old.example:2323.
    Write(f.older.path() / "favorites.dat", "Old\told.example\t2323\r\n");
    const std::string list = Read(f.data.path() / "BBSFavorites");
    const AppConfig before = f.config;
    // The same entries as the BBSFavorites file in Folders, handed over as lines for the import to
    // add to.
    const std::vector<std::string> items = {"sMine\tmine.example", "-", "a", "o", "e", "h"};
    OlderImportResult r = ImportOlderFolder(f.olderDir(), f.dataDir(), f.config, items);
    ASSERT_EQ(r.kind, OlderImportResult::Imported);
    EXPECT_FALSE(r.settings);
    EXPECT_EQ(r.favorites, 1);
    EXPECT_TRUE(r.backup.empty());
    EXPECT_EQ(ConfigFile::serialize(f.config), ConfigFile::serialize(before));
    // The old list is kept byte for byte before the longer one is written.
    EXPECT_EQ(Read(r.favoritesBackup), list);
    const std::string now = Read(f.data.path() / "BBSFavorites");
    EXPECT_NE(now.find("sMine\tmine.example\r\n"), std::string::npos);
    EXPECT_NE(now.find("sOld\told.example:2323\r\n"), std::string::npos);
}

TEST(OlderImport, NoBackupNoImport)
{
    Folders f;
    Write(f.older.path() / "Config", OlderConfigStart());
    fs::create_directories(f.data.path() / "Config.before-import"); // taken, and so are the numbered names
    // Folders block the names as well as files would. Together with the plain name, 2 to 99 must
    // cover every name the import tries, or it would find a free one and succeed.
    for (int n = 2; n < 100; ++n) fs::create_directories(f.data.path() / ("Config.before-import-" + std::to_string(n)));
    const AppConfig before = f.config;
    const OlderImportResult r = ImportOlderFolder(f.olderDir(), f.dataDir(), f.config, {});
    EXPECT_EQ(r.kind, OlderImportResult::BackupFailed);
    EXPECT_EQ(ConfigFile::serialize(f.config), ConfigFile::serialize(before));
}
