// Whole processes against the yardstick: `vetra-cli replay --format text FILE` and vterm_yardstick
// (libvterm fed the same FILE in 4096-byte writes) run in pairs on the three generated corpora,
// each child timed by the kernel (wait4's resource usage: CPU, peak resident memory) and by the
// wall clock. Prints the medians and the median of the pairs' ratios per corpus, and the peak
// memory of an empty input beside them. The board redraws once more as a UTF-8 site sends them
// (`--code-page utf8-big5`), against libvterm on those same bytes.
//   replay_bench [--mb N] [--pairs N]     (defaults: 32 MB per corpus, 5 pairs)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <iconv.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Corpora.h"

namespace fs = std::filesystem;

namespace {

struct Usage {
    double wall = 0, cpu = 0; // seconds
    double peakMb = 0;        // peak resident set
    bool ok = false;
};

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs argv with standard output thrown away; the child's own usage, not the sum of all children.
Usage Run(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    Usage u;
    if (pid < 0) return u;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return u;
    u.wall = Now() - start;
    u.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
            double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    u.peakMb = double(ru.ru_maxrss) / 1024.0; // kilobytes on Linux
    u.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return u;
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Side {
    std::vector<double> wall, cpu, peak;
    void Add(const Usage &u)
    {
        wall.push_back(u.wall);
        cpu.push_back(u.cpu);
        peak.push_back(u.peakMb);
    }
};

} // namespace

int main(int argc, char **argv)
{
    size_t mb = 32;
    int pairs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--mb")) mb = size_t(std::max(1, std::atoi(argv[i + 1])));
        else if (!std::strcmp(argv[i], "--pairs")) pairs = std::max(1, std::atoi(argv[i + 1]));
    }
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string cli = (bin / "vetra-cli").string(), yard = (bin / "vterm_yardstick").string();
    char pattern[] = "/tmp/vetra-replay-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;

    struct File {
        std::string name, path;
        size_t bytes;
        std::string codePage; // vetra-cli's --code-page, or empty
    };
    std::vector<File> files;
    files.push_back({"empty", (dir / "empty").string(), 0});
    std::ofstream((dir / "empty").string(), std::ios::binary);
    // Written by a child of its own: a child's peak memory starts from what its parent held when
    // it forked, and the allocator keeps what the corpora took.
    for (const vetra::bench::CorpusKind &k : vetra::bench::kCorpusKinds)
        files.push_back({k.name, (dir / k.name).string(), 0, ""});
    files.push_back({"redraw-utf8", (dir / "redraw-utf8").string(), 0, "utf8-big5"});
    if (const pid_t writer = fork(); writer == 0) {
        for (size_t i = 0; i < std::size(vetra::bench::kCorpusKinds); ++i) {
            const std::string bytes = vetra::bench::kCorpusKinds[i].make(mb << 20);
            std::ofstream(files[i + 1].path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
            if (std::string(vetra::bench::kCorpusKinds[i].name) != "bbs_redraw") continue;
            // The same redraws in UTF-8, through glibc's iconv (the program's GBK is CP936).
            iconv_t cd = iconv_open("UTF-8", "CP936");
            std::string utf8(bytes.size() * 2, '\0');
            char *in = const_cast<char *>(bytes.data()), *out = utf8.data();
            size_t inLeft = bytes.size(), outLeft = utf8.size();
            while (inLeft > 0 && iconv(cd, &in, &inLeft, &out, &outLeft) == size_t(-1)) ++in, --inLeft;
            iconv_close(cd);
            utf8.resize(utf8.size() - outLeft);
            std::ofstream(files.back().path, std::ios::binary).write(utf8.data(), std::streamsize(utf8.size()));
        }
        _exit(0);
    } else if (writer < 0 || waitpid(writer, nullptr, 0) != writer) {
        std::perror("corpus writer");
        return 1;
    }
    for (File &f : files) f.bytes = fs::file_size(f.path);

    std::printf("whole process, %d pairs, median: vetra-cli replay --format text FILE against libvterm "
                "in 4096-byte writes\n",
                pairs);
    std::printf("%-11s %7s %10s %10s %11s %11s %7s %7s %9s %9s\n", "corpus", "MB", "vetra s",
                "vetra cpu", "libvterm s", "vterm cpu", "ratio", "cpu", "vetra RSS", "vterm RSS");
    bool failed = false;
    for (const File &f : files) {
        Side ours, peer;
        std::vector<double> ratio, cpuRatio;
        for (int i = 0; i < pairs; ++i) {
            // Alternate which runs first, so neither always finds the caches warmed by the other.
            Usage a, b;
            std::vector<std::string> args = {cli, "replay", "--format", "text", f.path};
            if (!f.codePage.empty()) args.insert(args.begin() + 2, {"--code-page", f.codePage});
            if (i % 2 == 0) {
                a = Run(args);
                b = Run({yard, f.path});
            } else {
                b = Run({yard, f.path});
                a = Run(args);
            }
            failed |= !a.ok || !b.ok;
            ours.Add(a);
            peer.Add(b);
            ratio.push_back(a.wall > 0 ? b.wall / a.wall : 0);
            cpuRatio.push_back(a.cpu > 0 ? b.cpu / a.cpu : 0);
        }
        std::printf("%-11s %7.1f %10.3f %10.3f %11.3f %11.3f %6.1fx %6.1fx %8.1fM %8.1fM\n",
                    f.name.c_str(), double(f.bytes) / 1e6, Median(ours.wall), Median(ours.cpu),
                    Median(peer.wall), Median(peer.cpu), Median(ratio), Median(cpuRatio),
                    Median(ours.peak), Median(peer.peak));
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (failed) std::printf("a run failed: the figures above are not to be trusted\n");
    return failed ? 1 : 0;
}
