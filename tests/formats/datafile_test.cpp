// The one reader and writer of data files against what a careless user or a full disk puts in
// their way: folders, FIFOs, endless devices, unreadable files, links, killed saves.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/AsNobody.h"
#include "support/TempDir.h"
#include "formats/ConfigFile.h"
#include "formats/HistoryFile.h"
#include "formats/WholeFile.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

void Put(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const std::string &path)
{
    std::string out;
    EXPECT_TRUE(ReadWholeFile(path, kMiB, out)) << path;
    return out;
}

mode_t ModeOf(const std::string &path)
{
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::vector<std::string> Names(const fs::path &dir)
{
    std::vector<std::string> names;
    for (auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// 0 when the child ran, 77 when the machine cannot drop privileges.
#define SKIP_IF_NO_NOBODY(rc) \
    if ((rc) == 77) GTEST_SKIP() << "cannot run a child as an unprivileged user here"

} // namespace

TEST(DataFile, ReadsOnlyRegularFilesWithinTheirLimit)
{
    TempDir dir;
    Put(dir.file("file"), "abc");
    Put(dir.file("big"), std::string(101, 'x'));
    fs::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.file("zero"));
    fs::create_symlink(dir.file("file"), dir.file("link"));
    struct Case {
        const char *name;
        FileRead expected;
    } cases[] = {
        {"file", FileRead::Ok},       {"link", FileRead::Ok},          {"missing", FileRead::Missing},
        {"folder", FileRead::NotRegular}, {"fifo", FileRead::NotRegular}, // must not block
        {"zero", FileRead::NotRegular}, {"big", FileRead::TooLarge},   {"file/under", FileRead::Missing},
    };
    for (const Case &c : cases) {
        std::string out = "stale";
        EXPECT_EQ(ReadDataFile(dir.file(c.name), 100, out), c.expected) << c.name;
        EXPECT_EQ(out, c.expected == FileRead::Ok ? "abc" : "") << c.name;
    }
}

TEST(DataFile, AFileThatCannotBeReadIsReportedAndNeverReplaced)
{
    TempDir dir;
    const std::string path = dir.file("History"), config = dir.file("Config");
    Put(path, "what the user had");
    Put(config, "settings of years");
    ::chmod(path.c_str(), 0);
    ::chmod(config.c_str(), 0);
    vetra::test::GiveToNobody(dir.path());
    int rc = vetra::test::RunAsNobody([&] {
        std::string out;
        if (ReadDataFile(path, kMiB, out) != FileRead::Unreadable) return 1;
        if (WriteDataFile(path, "defaults") != FileWrite::Refused) return 2;
        DataFileState state;
        LoadHistoryFile(path, state);
        if (!state.untouchable()) return 3;
        if (SaveDataFile(state, "this run only") != FileWrite::Refused) return 4;
        AppConfig c;
        c.historyLimit = 5;
        DataFileState configState = ConfigFile::load(c, config);
        if (c.historyLimit != 600 || !configState.untouchable()) return 5;
        if (ConfigFile::save(c, configState) != FileWrite::Refused) return 6;
        return 0;
    });
    SKIP_IF_NO_NOBODY(rc);
    EXPECT_EQ(rc, 0);
    ::chmod(path.c_str(), 0600);
    ::chmod(config.c_str(), 0600);
    EXPECT_EQ(Get(path), "what the user had");
    EXPECT_EQ(Get(config), "settings of years");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"Config", "History"})) << "no temporary file left";
}

TEST(DataFile, NewFilesArePrivateAndExistingOnesKeepTheirMode)
{
    TempDir dir;
    mode_t old = ::umask(0);
    ASSERT_TRUE(WriteWholeFile(dir.file("new"), "x"));
    ::umask(old);
    EXPECT_EQ(ModeOf(dir.file("new")), 0600u);

    Put(dir.file("shared"), "old");
    ::chmod(dir.file("shared").c_str(), 0640);
    ASSERT_TRUE(WriteWholeFile(dir.file("shared"), "new"));
    EXPECT_EQ(ModeOf(dir.file("shared")), 0640u);
    EXPECT_EQ(Get(dir.file("shared")), "new");
}

TEST(DataFile, ALinkIsWrittenThroughToItsTarget)
{
    TempDir dir;
    fs::create_directory(dir.file("real"));
    Put(dir.file("real/Config"), "old");
    fs::create_symlink("real/Config", dir.file("Config")); // relative, as users make them
    fs::create_symlink(dir.file("real/none"), dir.file("dangling"));
    ASSERT_TRUE(WriteWholeFile(dir.file("Config"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.file("Config")));
    EXPECT_EQ(Get(dir.file("real/Config")), "new");
    ASSERT_TRUE(WriteWholeFile(dir.file("dangling"), "made"));
    EXPECT_TRUE(fs::is_symlink(dir.file("dangling")));
    EXPECT_EQ(Get(dir.file("real/none")), "made");

    // Never through a link to something that is not a file.
    fs::create_symlink("/dev/null", dir.file("null"));
    EXPECT_EQ(WriteDataFile(dir.file("null"), "x"), FileWrite::Refused);
    fs::create_directory(dir.file("folder"));
    EXPECT_EQ(WriteDataFile(dir.file("folder"), "x"), FileWrite::Refused);
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
}

TEST(DataFile, AFailedSaveKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.file("Config");
    Put(path, "old settings");
    // A disk that fills up: the child may write only a few bytes.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        _exit(WriteDataFile(path, std::string(4096, 'n')) == FileWrite::Failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Get(path), "old settings");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Config"});
    EXPECT_EQ(WriteDataFile(dir.file("no/folder/Config"), "x"), FileWrite::Failed);
}

TEST(DataFile, StaleTemporaryFilesGoAtTheNextStart)
{
    TempDir dir;
    pid_t gone = ::fork();
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = std::string("Config") + kTempMark + std::to_string(gone);
    const std::string live = std::string("History") + kTempMark + std::to_string(::getppid());
    for (const std::string &name : {stale, live, std::string("Config"), std::string("notes.vetra-tmp-x")})
        Put(dir.file(name), "x");
    EXPECT_EQ(RemoveStaleTempFiles(dir.path().string()), 1);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"Config", live, "notes.vetra-tmp-x"}));
}

namespace {

// A process id that is surely gone.
pid_t GonePid()
{
    pid_t gone = ::fork();
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    return gone;
}

} // namespace

TEST(DataFile, EveryFolderTheProgramSavesIntoIsSwept)
{
    TempDir dir;
    const std::string program = dir.path().string() + "/";
    const AppPaths paths{program, program + "Config/"};
    const std::string stale = kTempMark + std::to_string(GonePid());
    const std::string live = kTempMark + std::to_string(::getppid());
    const char *places[] = {"BBSList", "Config/History", "Config/Boards/Tech/Board One", "keyboard/vt100",
                            "Favorites/Tech/News.url"};
    for (const char *place : places) {
        fs::create_directories(fs::path(program + place).parent_path());
        Put(program + place + stale, "x");
        Put(program + place + live, "x");
    }
    // a link out of the data folder is not followed
    TempDir outside;
    Put(outside.file("Elsewhere") + stale, "x");
    fs::create_directory_symlink(outside.path(), program + "Config/Linked");

    EXPECT_EQ(RemoveStaleSaves(paths), int(std::size(places)));
    for (const char *place : places) {
        EXPECT_FALSE(fs::exists(program + place + stale)) << place;
        EXPECT_TRUE(fs::exists(program + place + live)) << place;
    }
    EXPECT_TRUE(fs::exists(outside.file("Elsewhere") + stale));
}

TEST(DataFile, ASaveRemovesWhatAKilledSaveOfTheSameFileLeft)
{
    TempDir dir; // an editor file's folder, which no start-up sweep knows
    const std::string stale = kTempMark + std::to_string(GonePid());
    Put(dir.file("art.ans") + stale, "half a picture");
    Put(dir.file("other.ans") + stale, "another file's");
    ASSERT_EQ(WriteDataFile(dir.file("art.ans"), "picture"), FileWrite::Ok);
    EXPECT_FALSE(fs::exists(dir.file("art.ans") + stale));
    EXPECT_TRUE(fs::exists(dir.file("other.ans") + stale)); // not this save's to judge
    EXPECT_EQ(Get(dir.file("art.ans")), "picture");
}

TEST(DataFile, ADamagedFileIsKeptAsideBeforeTheFirstWrite)
{
    TempDir dir;
    const std::string path = dir.file("Config");
    AppConfig custom;
    custom.historyLimit = 42;
    std::string whole = ConfigFile::serialize(custom);
    const std::string cut = whole.substr(0, 400); // past the general block, inside the site block
    Put(path, cut);
    Put(dir.file("Config.damaged"), "an older backup");

    AppConfig c;
    DataFileState state = ConfigFile::load(c, path);
    EXPECT_EQ(c.historyLimit, 42) << "read as far as it goes";
    EXPECT_TRUE(state.damaged);
    EXPECT_EQ(Get(path), cut) << "loading writes nothing";
    ASSERT_EQ(ConfigFile::save(c, state), FileWrite::Ok);
    EXPECT_EQ(state.backup, dir.file("Config.damaged-2"));
    EXPECT_EQ(Get(dir.file("Config.damaged-2")), cut);
    EXPECT_EQ(Get(dir.file("Config.damaged")), "an older backup");
    EXPECT_EQ(Get(path), ConfigFile::serialize(c));
    ASSERT_EQ(ConfigFile::save(c, state), FileWrite::Ok);
    EXPECT_FALSE(fs::exists(dir.file("Config.damaged-3"))) << "one backup per damaged file";
}

TEST(DataFile, ConfigThatIsNotAFileGivesTheDefaultsAndStaysAsItIs)
{
    TempDir dir;
    fs::create_directory(dir.file("Config"));
    fs::create_symlink("/dev/zero", dir.file("Zero"));
    for (const char *name : {"Config", "Zero"}) {
        AppConfig c;
        c.historyLimit = 5;
        DataFileState state = ConfigFile::load(c, dir.file(name));
        EXPECT_EQ(c.historyLimit, 600) << name;
        EXPECT_EQ(state.read, FileRead::NotRegular) << name;
        EXPECT_NE(ConfigFile::save(c, state), FileWrite::Ok) << name;
    }
    EXPECT_TRUE(fs::is_directory(dir.file("Config")));
    EXPECT_EQ(fs::read_symlink(dir.file("Zero")), "/dev/zero");
}
