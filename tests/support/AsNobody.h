#pragma once
// Files made unreadable stay readable to root, so tests of them run the reading side as the
// unprivileged user 65534 (nobody) in a forked child when they run as root.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace vetra::test {

inline constexpr uid_t kNobody = 65534;

// Drops to nobody when root; true when the process now runs unprivileged.
inline bool DropToNobody()
{
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
}

// Hands `path` and everything under it to the user the child will run as (a no-op unless root).
inline void GiveToNobody(const std::filesystem::path &path)
{
    if (::geteuid() != 0) return;
    (void)!::chown(path.c_str(), kNobody, kNobody);
    if (std::filesystem::is_directory(path))
        for (const auto &e : std::filesystem::recursive_directory_iterator(path))
            (void)!::lchown(e.path().c_str(), kNobody, kNobody);
}

// Runs `body` in a forked child as nobody; its return value is the child's exit status.
// 77: the machine cannot drop privileges (the caller skips); -1: the child died.
inline int RunAsNobody(const std::function<int()> &body)
{
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) _exit(DropToNobody() ? body() : 77);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vetra::test
