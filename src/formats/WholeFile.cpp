#include "formats/WholeFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vetra {

namespace {

bool WriteAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a save really goes: the end of a chain of symbolic links (which may not exist yet).
// Empty for a loop or a chain too long to be a user's.
std::string LinkTarget(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return {};
        std::string next(buf, static_cast<std::size_t>(n));
        path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
    }
    return {};
}

bool ProcessGone(const std::string &pidText)
{
    if (pidText.empty() || pidText.size() > 9) return false;
    for (char c : pidText)
        if (c < '0' || c > '9') return false;
    pid_t pid = static_cast<pid_t>(std::atol(pidText.c_str()));
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the stale temporary files in `folder` whose names start with `prefix`.
int RemoveStale(const std::string &folder, const std::string &prefix, int depth)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    const std::string mark = kTempMark;
    const std::string base = folder + (folder.empty() || folder.back() == '/' ? "" : "/");
    std::vector<std::string> below;
    while (const dirent *e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = base + name;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (depth > 0) below.push_back(full);
            continue;
        }
        std::size_t at = name.rfind(mark);
        if (at == std::string::npos || at == 0 || name.compare(0, prefix.size(), prefix) != 0 ||
            !ProcessGone(name.substr(at + mark.size())))
            continue;
        if (S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    for (const std::string &sub : below) removed += RemoveStale(sub, prefix, depth - 1);
    return removed;
}

} // namespace

FileWrite WriteDataFile(const std::string &path, const std::string &bytes)
{
    const std::string target = LinkTarget(path);
    if (target.empty()) return FileWrite::Failed;
    mode_t mode = 0600;
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return FileWrite::Refused;
        // A file the user cannot read holds what we could not load; replacing it would lose it.
        int probe = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return FileWrite::Refused;
        ::close(probe);
        mode = st.st_mode & 07777;
    }
    const std::string tmp = target + kTempMark + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return FileWrite::Failed;
    // The data must be on disk before the rename makes it the file, or a crash could leave an
    // empty file where the old one was. fchmod, not the open's mode: the umask must not narrow
    // or widen a mode the user chose.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::remove(tmp.c_str());
        return FileWrite::Failed;
    }
    // What a killed earlier save of this file left goes now: the program may never look in this
    // folder at start-up.
    const std::size_t slash = target.rfind('/');
    RemoveStale(FolderOf(target), (slash == std::string::npos ? target : target.substr(slash + 1)) + kTempMark, 0);
    return FileWrite::Ok;
}

bool WriteWholeFile(const std::string &path, const std::string &bytes)
{
    return WriteDataFile(path, bytes) == FileWrite::Ok;
}

bool MakePrivateFolders(const std::string &path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return false;
    std::string trimmed = path.substr(0, end + 1);
    std::size_t slash = trimmed.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakePrivateFolders(trimmed.substr(0, slash))) return false;
    // mkdir's mode passes through the umask, which may only narrow 0700; EEXIST: made meanwhile.
    if (::mkdir(trimmed.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return ::stat(trimmed.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int RemoveStaleTempFiles(const std::string &folder, int depth) { return RemoveStale(folder, "", depth); }

int RemoveStaleSaves(const AppPaths &paths)
{
    constexpr int kTree = 16; // the site list's folders reach this deep in practice
    return RemoveStaleTempFiles(paths.programDir) + RemoveStaleTempFiles(paths.dataDir, kTree) +
           RemoveStaleTempFiles(paths.programDir + "keyboard") + RemoveStaleTempFiles(paths.programDir + "Favorites", kTree);
}

FileRead LoadDataFile(DataFileState &state, const std::string &path, std::size_t limit, std::string &out)
{
    state = DataFileState{};
    state.path = path;
    state.read = ReadDataFile(path, limit, out);
    return state.read;
}

void MarkDamaged(DataFileState &state, std::string bytes)
{
    if (bytes.empty()) return; // nothing there to lose
    state.damaged = true;
    state.damagedBytes = std::move(bytes);
}

FileWrite SaveDataFile(DataFileState &state, const std::string &bytes)
{
    if (state.untouchable()) return FileWrite::Refused;
    if (state.damaged && state.backup.empty()) {
        state.backup = KeepDamagedCopy(state.path, state.damagedBytes);
        if (state.backup.empty()) return FileWrite::Failed;
        std::string().swap(state.damagedBytes);
    }
    return WriteDataFile(state.path, bytes);
}

std::string KeepDamagedCopy(const std::string &path, const std::string &bytes)
{
    for (int n = 1; n < 100; ++n) {
        std::string name = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0) continue;
        return WriteDataFile(name, bytes) == FileWrite::Ok ? name : std::string();
    }
    return {};
}

} // namespace vetra
