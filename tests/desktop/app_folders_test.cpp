// The program folder: portable beside the program, or the user's configuration folder seeded
// from the install; and the files and programs of the default-program command.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempDir.h"
#include "formats/WholeFile.h"
#include "desktop/AppFolders.h"
#include "desktop/DefaultProgram.h"

using namespace vetra;
namespace fs = std::filesystem;

namespace {

void Put(const fs::path &file, const std::string &text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Get(const fs::path &file)
{
    std::string s;
    (void)ReadWholeFile(file.string(), vetra::kMiB, s); // missing reads as empty, which the checks see
    return s;
}

} // namespace

TEST(AppFolders, PortableOnlyWithAConfigFolderBesideTheProgram)
{
    TempDir dir;
    const std::string bin = dir.file("prefix/bin");
    fs::create_directories(bin);
    struct Case {
        const char *what;
        std::string configHome;
        bool makeConfigFolder, makeConfigFile;
        bool portable;
        std::string programDir;
    };
    const Case cases[] = {
        {"a Config folder", "", true, false, true, bin + "/"},
        {"a file named Config is not one", "", false, true, false, dir.file("home") + "/.config/vetra/"},
        {"XDG_CONFIG_HOME", dir.file("xdg"), false, false, false, dir.file("xdg") + "/vetra/"},
        {"a relative XDG_CONFIG_HOME is ignored", "rel", false, false, false, dir.file("home") + "/.config/vetra/"},
    };
    for (const Case &c : cases) {
        fs::remove_all(bin + "/Config");
        if (c.makeConfigFolder) fs::create_directories(bin + "/Config");
        if (c.makeConfigFile) Put(bin + "/Config", "x");
        AppFolders f = ChooseAppFolders({bin, c.configHome, dir.file("home")});
        EXPECT_EQ(f.portable, c.portable) << c.what;
        EXPECT_EQ(f.paths.programDir, c.programDir) << c.what;
        EXPECT_EQ(f.paths.dataDir, c.programDir + "Config/") << c.what;
        if (!c.portable) { EXPECT_EQ(f.shareDir, dir.file("prefix") + "/share/vetra/") << c.what; }
    }
}

TEST(AppFolders, SeedingCopiesOnlyWhatIsMissing)
{
    TempDir dir;
    const fs::path share = dir.path() / "share", program = dir.path() / "program";
    Put(share / "Config/UI", "shipped ui");
    Put(share / "Config/Config", "shipped config");
    Put(share / "keyboard/Default", "keys");
    Put(program / "Config/Config", "mine");
    // Read from the install where they are; a deeper folder of that name is an ordinary one.
    Put(share / "translations/vetra_en.qm", "qm");
    Put(share / "keyboard/translations/Keys", "deep");

    EXPECT_EQ(SeedProgramFolder(share.string() + "/", program.string() + "/"), 3);
    EXPECT_FALSE(fs::exists(program / "translations")) << "translations are never copied to the user";
    EXPECT_EQ(Get(program / "keyboard/translations/Keys"), "deep");
    EXPECT_EQ(Get(program / "Config/Config"), "mine") << "the user's file is kept";
    EXPECT_EQ(Get(program / "Config/UI"), "shipped ui");
    EXPECT_EQ(Get(program / "keyboard/Default"), "keys");
    EXPECT_EQ(SeedProgramFolder(share.string() + "/", program.string() + "/"), 0) << "a second start copies nothing";

    // Without an install the folders are still made, empty.
    const fs::path bare = dir.path() / "bare";
    EXPECT_EQ(SeedProgramFolder(dir.file("none/"), bare.string() + "/"), 0);
    EXPECT_TRUE(fs::is_directory(bare / "Config"));
}

// The help pages are the program's: an upgrade's pages replace the copies of an earlier install,
// while the user's own files beside them stay as they are.
TEST(AppFolders, HelpPagesFollowTheInstall)
{
    TempDir dir;
    const fs::path share = dir.path() / "share", program = dir.path() / "program";
    Put(share / "help.html", "guide 1");
    Put(share / "help.en.html", "guide 1 en");
    Put(share / "Config/UI", "ui 1");
    EXPECT_EQ(SeedProgramFolder(share.string() + "/", program.string() + "/"), 3);

    Put(share / "help.html", "guide 2");
    Put(share / "help.en.html", "guide 2 en");
    Put(share / "help.zh_TW.html", "guide 2 tw");
    Put(share / "Config/UI", "ui 2");
    Put(share / "keyboard/help.html", "a key map folder's file of that name");
    Put(program / "keyboard/help.html", "mine");
    EXPECT_EQ(SeedProgramFolder(share.string() + "/", program.string() + "/"), 3);
    EXPECT_EQ(Get(program / "help.html"), "guide 2");
    EXPECT_EQ(Get(program / "help.en.html"), "guide 2 en");
    EXPECT_EQ(Get(program / "help.zh_TW.html"), "guide 2 tw");
    EXPECT_EQ(Get(program / "Config/UI"), "ui 1") << "a data file the user may have changed is kept";
    EXPECT_EQ(Get(program / "keyboard/help.html"), "mine");
    EXPECT_EQ(SeedProgramFolder(share.string() + "/", program.string() + "/"), 0) << "the same pages are not written again";
}

// The site list is seeded once, in the language of that start; a user's list is never replaced.
TEST(AppFolders, SiteListIsSeededInTheStartsLanguage)
{
    const struct {
        const char *language;
        const char *seeded;
    } cases[] = {{"", "simplified"}, {"zh_TW", "traditional"}, {"en", "english"}, {"ja", "simplified"}};
    for (const auto &c : cases) {
        TempDir dir;
        const fs::path share = dir.path() / "share", program = dir.path() / "program";
        Put(share / "BBSList", "simplified");
        Put(share / "BBSList.zh_TW", "traditional");
        Put(share / "BBSList.en", "english");
        EXPECT_EQ(SeedProgramFolder(share.string() + "/", program.string() + "/", c.language), 1) << c.language;
        EXPECT_EQ(Get(program / "BBSList"), c.seeded) << c.language;
        EXPECT_FALSE(fs::exists(program / "BBSList.zh_TW")) << "the other languages stay in the install";
        EXPECT_FALSE(fs::exists(program / "BBSList.en"));
        Put(program / "BBSList", "mine");
        EXPECT_EQ(SeedProgramFolder(share.string() + "/", program.string() + "/", "en"), 0);
        EXPECT_EQ(Get(program / "BBSList"), "mine");
    }
}

// The shipped site list's other languages are the same list: entries, folders and addresses in the
// same order, only the names differ (tools/gen_site_lists.py makes them from BBSList).
TEST(AppFolders, ShippedSiteListsInEachLanguageHoldTheSameEntries)
{
    auto lines = [](const std::string &name) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(std::string(VETRA_SOURCE_DIR) + "/data/seed/" + name, 1 << 20, bytes)) << name;
        std::vector<std::string> out;
        for (size_t at = 0; at <= bytes.size();) {
            size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) end = bytes.size();
            out.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return out;
    };
    const std::vector<std::string> simplified = lines("BBSList");
    for (const char *language : {"BBSList.zh_TW", "BBSList.en"}) {
        const std::vector<std::string> other = lines(language);
        ASSERT_EQ(other.size(), simplified.size()) << language << ": run tools/gen_site_lists.py";
        for (size_t i = 0; i < simplified.size(); ++i) {
            const std::string &a = simplified[i], &b = other[i];
            EXPECT_EQ(b.substr(0, 1), a.substr(0, 1)) << language << " line " << i;
            const size_t ta = a.find('\t'), tb = b.find('\t');
            EXPECT_EQ(tb == std::string::npos ? "" : b.substr(tb), ta == std::string::npos ? "" : a.substr(ta))
                << language << " line " << i << ": the address";
        }
    }
}

// The folders hold enciphered replies that can be checked offline: nobody else may read them.
TEST(AppFolders, MadeFoldersAndSeededFilesAreTheUsersOnly)
{
    TempDir dir;
    const fs::path share = dir.path() / "share", home = dir.path() / "home";
    Put(share / "Config/UI", "shipped ui");
    Put(share / "keyboard/Default", "keys");
    fs::create_directories(home);
    fs::permissions(home, fs::perms::all, fs::perm_options::replace); // an open parent stays open
    const fs::path program = home / ".config/vetra";
    mode_t old = ::umask(0);
    SeedProgramFolder(share.string() + "/", program.string() + "/");
    ::umask(old);
    auto mode = [](const fs::path &p) { return fs::status(p).permissions(); };
    const fs::perms mine = fs::perms::owner_all, rw = fs::perms::owner_read | fs::perms::owner_write;
    for (const fs::path &folder : {home / ".config", program, program / "Config", program / "keyboard"})
        EXPECT_EQ(mode(folder), mine) << folder;
    EXPECT_EQ(mode(program / "Config/UI"), rw);
    EXPECT_EQ(mode(program / "keyboard/Default"), rw);
    EXPECT_EQ(mode(home), fs::perms::all);
}

TEST(DefaultProgram, ExecArgumentSurvivesOddPaths)
{
    struct Case {
        std::string path, exec;
    };
    const Case cases[] = {
        {"/usr/bin/vetra", "\"/usr/bin/vetra\""},
        {"/opt/my apps/vetra", "\"/opt/my apps/vetra\""},
        {"/a\"b/$HOME/`x`", "\"/a\\\\\"b/\\\\$HOME/\\\\`x\\\\`\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/100%/vetra", "\"/100%%/vetra\""},
    };
    for (const Case &c : cases) EXPECT_EQ(DesktopExecArgument(c.path), c.exec) << c.path;
}

TEST(DefaultProgram, TheAnswersDecideTheTypesAndTheFiles)
{
    TempDir dir;
    const std::string home = dir.file("data");
    struct Case {
        DefaultProgramAnswers answers;
        std::vector<std::string> types;
        bool ansPackage;
    };
    const Case cases[] = {
        {{true, false, false}, {"x-scheme-handler/telnet", "x-scheme-handler/bbs"}, false},
        {{false, true, true},
         {"x-scheme-handler/http", "x-scheme-handler/https", "text/html", "application/x-mimearchive",
          "application/x-mswinurl", "text/x-ansi"},
         true},
        {{false, false, false}, {}, false},
    };
    for (const Case &c : cases) {
        DefaultProgramPlan plan = PlanDefaultProgram(c.answers, "/usr/bin/vetra", home);
        std::vector<ProgramRun> ran;
        ASSERT_TRUE(ApplyDefaultProgram(plan, [&](const ProgramRun &r) { ran.push_back(r); }));
        // Three times no leaves no entry, also none of the earlier cases' yes.
        EXPECT_EQ(fs::exists(home + "/applications/vetra.desktop"), !c.types.empty());
        std::string desktop = Get(home + "/applications/vetra.desktop");
        if (!c.types.empty()) { EXPECT_NE(desktop.find("Exec=\"/usr/bin/vetra\" %u\n"), std::string::npos); }
        std::string mimeLine;
        for (const std::string &t : c.types) mimeLine += t + ";";
        EXPECT_EQ(desktop.find("MimeType=") != std::string::npos, !c.types.empty());
        if (!c.types.empty()) { EXPECT_NE(desktop.find("MimeType=" + mimeLine + "\n"), std::string::npos); }
        EXPECT_EQ(fs::exists(home + "/mime/packages/vetra-ans.xml"), c.ansPackage);

        std::vector<std::string> setDefault;
        for (const ProgramRun &r : ran)
            if (r.program == "xdg-mime") setDefault = r.args;
        std::vector<std::string> expected;
        if (!c.types.empty()) {
            expected = {"default", "vetra.desktop"};
            expected.insert(expected.end(), c.types.begin(), c.types.end());
        }
        EXPECT_EQ(setDefault, expected);
    }

    // A path that cannot be an Exec line writes nothing and runs nothing.
    DefaultProgramPlan bad = PlanDefaultProgram({true, true, true}, "/tmp/x\nExec=evil", dir.file("other"));
    int runs = 0;
    EXPECT_FALSE(ApplyDefaultProgram(bad, [&](const ProgramRun &) { ++runs; }));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(fs::exists(dir.file("other/applications/vetra.desktop")));
}
