#include "support/TelnetdHost.h"

#include <fstream>
#include <sys/stat.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace vetra::test {

std::string WriteProgram(const std::string &path, const std::string &script)
{
    std::ofstream(path) << script;
    chmod(path.c_str(), 0755);
    return path;
}

bool TelnetdHost::Available()
{
    return access(kTelnetd, X_OK) == 0;
}

TelnetdHost::TelnetdHost(std::string program) : program_(std::move(program))
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        if (fd >= 0) close(fd);
        return;
    }
    listenFd_ = fd;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { AcceptLoop(); });
}

TelnetdHost::~TelnetdHost()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    for (int i = 0; i < childCount_; ++i) {
        int pid = children_[i];
        if (pid <= 0) continue;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

void TelnetdHost::AcceptLoop()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int conn = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) continue;
        Spawn(conn);
        close(conn);
    }
}

void TelnetdHost::Spawn(int connFd)
{
    if (childCount_ >= int(std::size(children_))) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    for (int target = 0; target <= 2; ++target) posix_spawn_file_actions_adddup2(&fa, connFd, target);
    std::string e = program_;
    char *argv[] = {const_cast<char *>(kTelnetd), const_cast<char *>("-h"), const_cast<char *>("-E"),
                    e.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, kTelnetd, &fa, nullptr, argv, environ) == 0) children_[childCount_++] = pid;
    posix_spawn_file_actions_destroy(&fa);
}

} // namespace vetra::test
