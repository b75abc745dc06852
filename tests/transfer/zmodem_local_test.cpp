// A transfer against a host that is a local child: real sz on pipes (no network, so these run
// wherever lrzsz is installed), or a stand-in rz that reads only when the test says.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"
#include "WaitFor.h"
#include "transfer/ZmodemSession.h"

namespace vetra::test {
namespace {

namespace fs = std::filesystem;

bool HaveLrzsz()
{
    return fs::exists("/usr/bin/sz") && fs::exists("/usr/bin/rz");
}

std::string RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char &c : s) c = char(gen() & 0xFF);
    return s;
}

std::vector<std::string> Names(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

// The connection's side, kept by the test: what the session sends and whether it asks for more.
class RecordingLink : public TransferLink {
public:
    std::function<void(const uint8_t *, size_t)> toHost;
    std::function<void()> resumed;
    long SendTransferData(const uint8_t *data, size_t len) override
    {
        if (toHost) toHost(data, len);
        return long(len);
    }
    size_t transferQueued() const override { return 0; }
    bool binaryBothWays() const override { return true; }
    void AskForBinary() override {}
    void ResumeTransferData() override
    {
        ++resumes;
        if (resumed) resumed();
    }
    void TransferEnded(const uint8_t *, size_t) override { ended = true; }

    int resumes = 0;
    bool ended = false;
};

struct Ending {
    bool finished = false;
    TransferOutcome outcome;
};

ZmodemSession *NewDownload(RecordingLink &link, Ending &ending)
{
    TransferRequest request;
    request.direction = TransferDirection::Download;
    ZmodemSession::Watcher watcher;
    watcher.finished = [&ending](const TransferRequest &, const TransferOutcome &o) {
        ending.outcome = o;
        ending.finished = true;
    };
    return new ZmodemSession(request, link, watcher);
}

// The host: lrzsz's sz on pipes, its output fed to the session as a connection would (only while
// the session wants data), the session's sends written to its input.
class PipeHost {
public:
    PipeHost(const std::string &file, RecordingLink &link) : link_(link)
    {
        link.toHost = [this](const uint8_t *d, size_t n) {
            sz_.write(reinterpret_cast<const char *>(d), qint64(n));
        };
        link.resumed = [this] { Deliver(); };
        QObject::connect(&sz_, &QProcess::readyReadStandardOutput, [this] {
            held_ += sz_.readAllStandardOutput().toStdString();
            Deliver();
        });
        sz_.setProcessChannelMode(QProcess::SeparateChannels);
        sz_.start("sz", {"--binary", "-q", QString::fromStdString(file)});
        sz_.waitForStarted();
    }
    ~PipeHost()
    {
        sz_.kill();
        sz_.waitForFinished();
    }
    void Attach(ZmodemSession *session) { session_ = session; }
    void Deliver()
    {
        if (!session_ || link_.ended) return;
        if (!session_->wantsData()) return;
        const size_t took = session_->HostData(reinterpret_cast<const uint8_t *>(held_.data()), held_.size());
        held_.erase(0, link_.ended ? held_.size() : took);
    }
    bool ended() const { return sz_.state() == QProcess::NotRunning; }
    int exitCode() const { return sz_.exitCode(); }

private:
    RecordingLink &link_;
    QProcess sz_;
    std::string held_;
    ZmodemSession *session_ = nullptr;
};

// A file larger than the folder's free space is refused as soon as rz tells its size: nothing
// is kept and the host's sz is told to stop. The free space is the session's question, answered
// here, so no small file system is needed.
TEST(ZmodemLocal, FileLargerThanTheFreeSpaceIsRefused)
{
    if (!HaveLrzsz()) GTEST_SKIP() << "needs lrzsz";
    struct Case {
        uint64_t free;
        bool kept;
    } cases[] = {
        {10 << 10, false},
        {3 << 20, false},  // three quarters of the file
        {4 << 20, true},   // just enough
        {64 << 20, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.free);
        TempDir host, downloads;
        // Large enough that rz tells its size long before it is done.
        const std::string bytes = RandomBytes(4 << 20, unsigned(c.free));
        std::ofstream(host.file("f.bin"), std::ios::binary) << bytes;
        RecordingLink link;
        Ending ending;
        PipeHost sz(host.file("f.bin"), link);
        ZmodemSession *session = NewDownload(link, ending);
        std::vector<std::string> asked;
        // A file system of c.free bytes that fills as rz writes.
        session->freeBytes = [&](const std::string &folder) -> std::optional<uint64_t> {
            asked.push_back(folder);
            uint64_t written = 0;
            for (const auto &e : fs::directory_iterator(folder)) written += fs::file_size(e.path());
            return c.free - std::min<uint64_t>(c.free, written);
        };
        sz.Attach(session);
        TransferPlan plan;
        plan.downloadFolder = downloads.path().string();
        session->decider()(plan, {});
        sz.Deliver();
        ASSERT_TRUE(WaitFor([&] { return ending.finished; }, 20000));
        ASSERT_FALSE(asked.empty());
        // The question is about the folder the file is written in, inside the download folder.
        EXPECT_EQ(fs::path(asked.front()).parent_path(), downloads.path());
        if (c.kept) {
            EXPECT_EQ(ending.outcome.result, TransferOutcome::Done) << ending.outcome.message;
            ASSERT_EQ(Names(downloads.path()), std::vector<std::string>{"f.bin"});
            std::ifstream in(downloads.file("f.bin"), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        } else {
            EXPECT_EQ(ending.outcome.result, TransferOutcome::Refused);
            EXPECT_EQ(ending.outcome.message, kTransferNoSpaceText);
            EXPECT_TRUE(Names(downloads.path()).empty()); // no partial file, no private folder
            // The host's sz heard the abort and gave up instead of waiting out its timeout.
            EXPECT_TRUE(WaitFor([&] { return sz.ended(); }, 5000));
            EXPECT_NE(sz.exitCode(), 0);
        }
    }
}

// The connection stops reading the host while rz is behind; whichever write to rz makes room
// again must tell it, or nothing reads the host again and the transfer dies of the stall rule.
// The stand-in rz reads what its pipe holds only when told, so the room comes from the write the
// session queued earlier, not from the pipe's own notifier.
TEST(ZmodemLocal, HeldReceiveIsResumedWhenRzCatchesUp)
{
    TempDir bin, downloads;
    const std::string control = bin.file("control"), ack = bin.file("ack");
    ASSERT_EQ(mkfifo(control.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(ack.c_str(), 0600), 0);
    {
        std::ofstream rz(bin.file("rz"));
        rz << "#!/bin/sh\n"
              "exec 3<'" << control << "' 4>'" << ack << "'\n"
              "while read -r _ <&3; do timeout 0.3 cat >/dev/null; echo >&4; done\n";
    }
    fs::permissions(bin.file("rz"), fs::perms::owner_all);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);

    RecordingLink link;
    Ending ending;
    ZmodemSession *session = NewDownload(link, ending);
    TransferPlan plan;
    plan.downloadFolder = downloads.path().string();
    session->decider()(plan, {});
    setenv("PATH", oldPath.c_str(), 1);
    const int toRz = open(control.c_str(), O_WRONLY);
    const int fromRz = open(ack.c_str(), O_RDONLY);
    ASSERT_GE(toRz, 0);
    ASSERT_GE(fromRz, 0);

    // One receive's worth: a small run (its write waits for the event loop), then more than rz's
    // pipe and the session's own bound hold.
    const std::string data = RandomBytes(ZmodemSession::kToChildMax * 2 + (100 << 10), 3);
    const auto *p = reinterpret_cast<const uint8_t *>(data.data());
    EXPECT_EQ(session->HostData(p, 100 << 10), size_t(100 << 10));
    EXPECT_EQ(session->HostData(p + (100 << 10), data.size() - (100 << 10)), data.size() - (100 << 10));
    ASSERT_FALSE(session->wantsData());
    for (int round = 0; round < 20 && link.resumes == 0; ++round) {
        // rz empties its pipe while this thread is away from the event loop.
        ASSERT_EQ(write(toRz, "\n", 1), 1);
        pollfd pf{fromRz, POLLIN, 0};
        ASSERT_EQ(poll(&pf, 1, 5000), 1);
        char c;
        ASSERT_EQ(read(fromRz, &c, 1), 1);
        Pump(50);
    }
    EXPECT_GE(link.resumes, 1);
    EXPECT_TRUE(session->wantsData());
    EXPECT_FALSE(ending.finished);
    session->Cancel();
    EXPECT_TRUE(WaitFor([&] { return ending.finished; }, 5000));
    close(toRz);
    close(fromRz);
}

} // namespace
} // namespace vetra::test
