// vetra-cli replay reads its input a receive at a time and keeps only the first of the bytes it
// sends back: a large stream through standard input leaves the process's peak memory where a
// small one left it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The peak resident set of a running process (VmHWM), in kilobytes; -1 when unreadable.
long PeakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

bool WriteAll(int fd, const std::string &bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A megabyte of coloured host output: text, colour changes, cursor moves, line feeds that scroll.
std::string HostMegabyte()
{
    std::string out;
    for (int i = 0; out.size() < (1u << 20); ++i)
        out += "\x1b[1;3" + std::to_string(i % 8) + "mline " + std::to_string(i) +
               "\x1b[m \xbb\xb6\xd3\xad plain text of a board\x1b[K\x1b[" + std::to_string(i % 24 + 1) +
               ";60Hx\x1b[24;1H\r\n";
    return out;
}

// A megabyte of a host that turns an option on and off for ever: each pair gets a reply of 12
// bytes (the loop rule lets a request that changes the state be answered), so what the client
// sends outgrows what it reads.
std::string OptionFlipMegabyte()
{
    std::string out;
    while (out.size() < (1u << 20)) out += "\xff\xfd\x1f\xff\xfe\x1f"; // DO NAWS, DONT NAWS
    return out;
}

struct Input {
    const char *name;
    std::string (*megabyte)();
};
void PrintTo(const Input &i, std::ostream *os) { *os << i.name; }

class CliReplayMemory : public ::testing::TestWithParam<Input> {};

TEST_P(CliReplayMemory, PeakStaysFlatWhateverTheInputSize)
{
    // The bound: 99 more megabytes may add at most this much to the peak (buffers, nothing of
    // the input itself).
    constexpr long kMaxGrowthKb = 4 * 1024;
    constexpr int kMegabytes = 100;

    std::signal(SIGPIPE, SIG_IGN); // a child that dies early fails the write, not the test program
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(VETRA_BINARY_DIR "/bin/vetra-cli", "vetra-cli", "replay", "--format", "text", "-",
                static_cast<char *>(nullptr));
        _exit(127);
    }
    ::close(in[0]);
    const std::string block = GetParam().megabyte();
    // When a write returns, all but a pipe's worth of it has been read, so the child is past
    // its first megabyte and holds everything it keeps for the run.
    ASSERT_TRUE(WriteAll(in[1], block));
    const long early = PeakKb(pid);
    for (int i = 1; i < kMegabytes; ++i) ASSERT_TRUE(WriteAll(in[1], block)) << "megabyte " << i;
    const long late = PeakKb(pid);
    ::close(in[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(early, 0);
    EXPECT_LE(late - early, kMaxGrowthKb) << "peak " << early << " kB after 1 MB, " << late
                                          << " kB after " << kMegabytes << " MB";
}

INSTANTIATE_TEST_SUITE_P(Inputs, CliReplayMemory,
                         ::testing::Values(Input{"HostOutput", HostMegabyte}, Input{"OptionFlips", OptionFlipMegabyte}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
