#include "desktop/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "formats/WholeFile.h"

namespace vetra {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHelpPageLimit = 16 * kMiB; // the rendered guide is well under 1 MiB

std::string WithSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string Env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? v : "";
}

// The help pages are the program's own, not the user's: "help.html", "help.zh_TW.html" ...
bool IsHelpPage(const std::string &name)
{
    return name.size() >= 9 && name.rfind("help.", 0) == 0 && name.compare(name.size() - 5, 5, ".html") == 0;
}

// Replaces an earlier copy of a help page that differs from the install's, so an upgrade's guide is
// the one shown. True when it wrote.
bool RefreshCopy(const fs::path &source, const fs::path &target)
{
    std::string shipped, copy;
    if (ReadDataFile(source.string(), kHelpPageLimit, shipped) != FileRead::Ok) return false;
    if (ReadDataFile(target.string(), kHelpPageLimit, copy) == FileRead::Ok && copy == shipped) return false;
    return WriteWholeFile(target.string(), shipped);
}

} // namespace

AppFolders ChooseAppFolders(const FolderEnvironment &env)
{
    AppFolders out;
    std::string exe = WithSlash(env.executableDir);
    std::error_code ec;
    if (fs::is_directory(exe + "Config", ec)) {
        out.portable = true;
        out.paths = {exe, exe + "Config/"};
        return out;
    }
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    std::string base = !env.configHome.empty() && env.configHome[0] == '/' ? env.configHome : env.home + "/.config";
    std::string program = WithSlash(base) + "vetra/";
    out.paths = {program, program + "Config/"};
    // <prefix>/bin/vetra ships its files in <prefix>/share/vetra/.
    out.shareDir = WithSlash(fs::path(exe).parent_path().parent_path().string()) + "share/vetra/";
    return out;
}

int SeedProgramFolder(const std::string &shareDir, const std::string &programDir, const std::string &language)
{
    std::error_code ec;
    // A folder that cannot be made shows as files not copied; the count says how many were.
    (void)MakePrivateFolders((fs::path(programDir) / "Config").string());
    int copied = 0;
    if (!fs::is_directory(shareDir, ec)) return 0;
    for (fs::recursive_directory_iterator it(shareDir, ec), end; !ec && it != end; it.increment(ec)) {
        // The program reads its translations from the install; a copy would only go stale.
        if (it.depth() == 0 && it->is_directory(ec) && it->path().filename() == "translations") {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // The site list comes in the interface's languages (BBSList.zh_TW, BBSList.en): the one
        // of this start's language is seeded as "BBSList", the others stay in the install.
        fs::path source = it->path();
        const std::string name = source.filename().string();
        if (it.depth() == 0 && name.rfind("BBSList.", 0) == 0) continue;
        if (it.depth() == 0 && name == "BBSList" && !language.empty()) {
            const fs::path translated = fs::path(shareDir) / ("BBSList." + language);
            if (fs::is_regular_file(translated, ec)) source = translated;
        }
        fs::path target = fs::path(programDir) / fs::relative(it->path(), shareDir, ec);
        if (ec) continue;
        if (it.depth() == 0 && IsHelpPage(name) && fs::is_regular_file(fs::symlink_status(target, ec))) {
            if (RefreshCopy(source, target)) ++copied;
            ec.clear();
            continue;
        }
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        (void)MakePrivateFolders(target.parent_path().string()); // the copy below fails then
        if (fs::copy_file(source, target, fs::copy_options::skip_existing, ec)) {
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
            ++copied;
        }
        ec.clear();
    }
    return copied;
}

AppFolders SetUpAppFolders(const std::string &executableDir, const std::string &language)
{
    AppFolders folders = ChooseAppFolders({executableDir, Env("XDG_CONFIG_HOME"), Env("HOME")});
    if (!folders.portable) SeedProgramFolder(folders.shareDir, folders.paths.programDir, language);
    SetAppPaths(folders.paths);
    return folders;
}

} // namespace vetra
