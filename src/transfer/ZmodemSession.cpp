#include "transfer/ZmodemSession.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "conn/Zmodem.h"

extern char **environ;

namespace vetra {
namespace {

int64_t NowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// After an abort the host's last frames are still on their way; they are swallowed until its own
// cancel has come (its CANs) or it has been quiet a while, then the screen has the host again.
constexpr int kDrainQuietMs = 400;
constexpr int kDrainMaxMs = 3000;
constexpr int kHostCancelCans = 5;

void SetNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

bool IsDirectory(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

mode_t ProcessUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

ZmodemSession::ZmodemSession(const TransferRequest &request, TransferLink &link, Watcher watcher)
    : request_(request), link_(&link), watcher_(std::move(watcher))
{
    lastActivityMs_ = NowMs();
    tick_.setInterval(200);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
    tick_.start();
    // While the host's queue is full, it is looked at again shortly: no event says it drained.
    sendPoll_.setInterval(2);
    connect(&sendPoll_, &QTimer::timeout, this, [this] {
        if (!link_ || link_->transferQueued() < kToHostMax / 2) {
            sendPoll_.stop();
            if (readable_) readable_->setEnabled(true);
            ReadFromChild();
        }
    });
}

ZmodemSession::~ZmodemSession()
{
    StopChild();
    RemovePrivateFolder();
}

ZmodemSession::Decided ZmodemSession::decider()
{
    std::weak_ptr<int> alive = life_;
    return [this, alive](std::optional<TransferPlan> plan, const std::string &refusal) {
        if (alive.expired() || state_ != State::Deciding) return;
        if (!plan) Fail(TransferOutcome::Refused, refusal, true);
        else Start(*plan);
    };
}

void ZmodemSession::Start(const TransferPlan &plan)
{
    plan_ = plan;
    const bool download = request_.direction == TransferDirection::Download;
    std::vector<std::string> argv;
    std::string folder;
    if (download) {
        QDir().mkpath(QString::fromStdString(plan.downloadFolder));
        std::string templ = plan.downloadFolder + "/.vetra-download-XXXXXX";
        if (!IsDirectory(plan.downloadFolder) || !mkdtemp(templ.data())) {
            Fail(TransferOutcome::Failed, kTransferFolderText, true);
            return;
        }
        privateFolder_ = folder = templ; // mkdtemp makes it 0700: nobody else looks in
        argv = {"rz", "--restricted", "--binary", "-vv"};
    } else {
        if (plan.files.empty()) {
            Fail(TransferOutcome::Refused, kTransferNoFilesText, true);
            return;
        }
        argv = {"sz", "--binary", "-vv"};
        for (const std::string &f : plan.files) argv.push_back(f);
    }
    if (!Spawn(argv, folder)) {
        Fail(TransferOutcome::Failed, kTransferNoLrzszText, true);
        return;
    }
    state_ = State::Running;
    lastActivityMs_ = NowMs();
    // What the host sent while the plan was decided, its start first.
    toChildBuf_ = std::move(waiting_);
    waiting_.clear();
    WriteToChild();
    if (watcher_.started) watcher_.started(*this);
}

bool ZmodemSession::Spawn(const std::vector<std::string> &argv, const std::string &folder)
{
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0) return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        return false;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&fa, folder.c_str());
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]), close(out[1]), close(err[1]);
    if (rc != 0) {
        close(in[1]), close(out[0]), close(err[0]);
        return false;
    }
    childPid_ = pid;
    toChild_ = in[1], fromChild_ = out[0], reportFd_ = err[0];
    fcntl(toChild_, F_SETPIPE_SZ, int(kPipeSize)); // fewer wakes of the child; the default where refused
    fcntl(fromChild_, F_SETPIPE_SZ, int(kPipeSize));
    SetNonBlocking(toChild_), SetNonBlocking(fromChild_), SetNonBlocking(reportFd_);
    writable_ = std::make_unique<QSocketNotifier>(toChild_, QSocketNotifier::Write);
    writable_->setEnabled(false);
    connect(writable_.get(), &QSocketNotifier::activated, this, [this] { WriteToChild(true); });
    readable_ = std::make_unique<QSocketNotifier>(fromChild_, QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, [this] { ReadFromChild(); });
    reportReadable_ = std::make_unique<QSocketNotifier>(reportFd_, QSocketNotifier::Read);
    connect(reportReadable_.get(), &QSocketNotifier::activated, this, [this] { ReadReport(); });
    return true;
}

size_t ZmodemSession::HostData(const uint8_t *data, size_t len)
{
    switch (state_) {
    case State::Deciding:
        waiting_.append(reinterpret_cast<const char *>(data), std::min(len, kWaitingMax - std::min(kWaitingMax, waiting_.size())));
        return len;
    case State::Running: hostSpoke_ = true; return Feed(data, len);
    case State::Draining: return Drain(data, len);
    case State::Ended: return 0;
    }
    return len;
}

size_t ZmodemSession::Feed(const uint8_t *data, size_t len)
{
    const size_t taken = len;
    size_t toChild = len;
    if (textStarted_) {
        toChild = 0;
    } else if (!hostFinSeen_) {
        const ZmodemScanner::Found fin = finScan_.Scan(data, len);
        if (fin.found) {
            hostFinSeen_ = true;
            toChildBuf_.append(reinterpret_cast<const char *>(data), fin.end);
            WriteToChild();
            return fin.end + Feed(data + fin.end, len - fin.end);
        }
    } else if (!finLineDone_) {
        // The host's ZFIN header is its last frame; its line end closes it.
        for (size_t i = 0; i < len; ++i) {
            if (data[i] != '\n' && data[i] != 0x8A) continue;
            finLineDone_ = true;
            finDoneMs_ = NowMs();
            toChildBuf_.append(reinterpret_cast<const char *>(data), i + 1);
            WriteToChild();
            if (request_.direction == TransferDirection::Upload) textStarted_ = true; // a receiving host has said all
            return i + 1 + Feed(data + i + 1, len - i - 1);
        }
    } else {
        // A sending host adds "OO" once the local rz has answered (rz waits for it); then comes
        // its text.
        toChild = 0;
        while (toChild < len && ooSeen_ < 2 && data[toChild] == 'O') ++toChild, ++ooSeen_;
        toChildBuf_.append(reinterpret_cast<const char *>(data), toChild);
        WriteToChild();
        if (toChild < len) textStarted_ = true;
        data += toChild;
        len -= toChild;
        const size_t text = std::min(len, kHeldMax - std::min(kHeldMax, heldText_.size()));
        heldText_.append(reinterpret_cast<const char *>(data), text);
        if (ooSeen_ == 2 || textStarted_) FinishDownload();
        return taken;
    }
    toChildBuf_.append(reinterpret_cast<const char *>(data), toChild);
    if (!wantsData()) receiveHeld_ = true; // the connection stops reading: WriteToChild resumes it
    // Written in pieces of a pipe's size, or when the connection's reads are done: a write (and
    // a wake of rz) per network read would cost a fifth of the speed. While the pipe is full its
    // notifier writes: a try per run of host data would be a failed write every few hundred bytes.
    const bool pipeFull = writable_ && writable_->isEnabled();
    if (pipeFull) {
        // its notifier writes on
    } else if (toChildBuf_.size() - toChildPos_ >= kPipeSize) {
        WriteToChild();
    } else if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            flushQueued_ = false;
            WriteToChild();
        });
    }
    const size_t text = std::min(len - toChild, kHeldMax - std::min(kHeldMax, heldText_.size()));
    heldText_.append(reinterpret_cast<const char *>(data) + toChild, text);
    return taken;
}

// The host has ended the session (its ZFIN, then "OO", its text or a pause) and the local rz has
// answered with its own ZFIN, which it sends only once every file is written and closed: the
// download is whole. rz itself would now wait for an "OO" that lrzsz's sz often leaves out and
// then ask again into the host's shell, so it is ended here.
void ZmodemSession::FinishDownload()
{
    if (state_ != State::Running || !childFinSent_ || !finLineDone_) return;
    StopChild();
    ChildEnded(0);
}

bool ZmodemSession::wantsData() const
{
    return state_ != State::Running || toChildBuf_.size() - toChildPos_ < kToChildMax;
}

void ZmodemSession::WriteToChild(bool fromNotifier)
{
    while (toChild_ >= 0 && toChildPos_ < toChildBuf_.size()) {
        const ssize_t n = write(toChild_, toChildBuf_.data() + toChildPos_, toChildBuf_.size() - toChildPos_);
        if (n > 0) {
            toChildPos_ += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            // The local side closed its input: it is ending; its exit says how.
            toChildBuf_.clear();
            toChildPos_ = 0;
        }
        break;
    }
    if (toChildPos_ == toChildBuf_.size()) {
        toChildBuf_.clear();
        toChildPos_ = 0;
    } else if (toChildPos_ > (1 << 16)) {
        toChildBuf_.erase(0, toChildPos_);
        toChildPos_ = 0;
    }
    if (writable_) writable_->setEnabled(toChildPos_ < toChildBuf_.size());
    // The connection stopped reading the host and waits to hear: whichever write made room says
    // so, or nothing would ever read the host again. From inside HostData the connection is
    // still reading, so it is told from the event loop.
    if (!receiveHeld_ || !wantsData() || !link_) return;
    receiveHeld_ = false;
    if (fromNotifier) {
        link_->ResumeTransferData();
        return;
    }
    std::weak_ptr<int> alive = life_;
    QTimer::singleShot(0, this, [this, alive] {
        if (!alive.expired() && link_) link_->ResumeTransferData();
    });
}

void ZmodemSession::ReadFromChild()
{
    if (fromChild_ < 0) return;
    char buffer[64 << 10];
    for (int round = 0; round < 16; ++round) {
        if (link_ && link_->transferQueued() >= kToHostMax) {
            // The host takes no more for now: the child waits on its full pipe.
            readable_->setEnabled(false);
            sendPoll_.start();
            return;
        }
        const ssize_t n = read(fromChild_, buffer, sizeof buffer);
        if (n > 0) {
            // After rz's ZFIN nothing more of it goes out: only its asking again.
            if (state_ == State::Running && link_ && !childFinSent_) {
                if (link_->SendTransferData(reinterpret_cast<const uint8_t *>(buffer), size_t(n)) < 0) {
                    Fail(TransferOutcome::Failed, kTransferClosedText, false);
                    return;
                }
                // An upload's data taken by the network shows the host reading; a download's
                // own sends are rz asking again, which a silent host does not answer.
                if (request_.direction == TransferDirection::Upload) lastActivityMs_ = NowMs();
                if (request_.direction == TransferDirection::Download &&
                    childFinScan_.Scan(reinterpret_cast<const uint8_t *>(buffer), size_t(n)).found) {
                    childFinSent_ = true;
                    if (ooSeen_ == 2 || textStarted_) {
                        FinishDownload();
                        return;
                    }
                }
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        // End of its output: it has ended or is about to; the tick collects its status.
        readable_.reset();
        close(fromChild_);
        fromChild_ = -1;
        int status = 0;
        if (childPid_ > 0 && waitpid(childPid_, &status, WNOHANG) == childPid_) {
            childPid_ = -1;
            ReadReport();
            ChildEnded(status);
        }
        return;
    }
}

void ZmodemSession::ReadReport()
{
    if (reportFd_ < 0) return;
    char buffer[4096];
    bool changed = false;
    for (;;) {
        const ssize_t n = read(reportFd_, buffer, sizeof buffer);
        if (n > 0) {
            report_.Feed(buffer, size_t(n));
            changed = true;
            continue;
        }
        if (n == 0) {
            reportReadable_.reset();
            close(reportFd_);
            reportFd_ = -1;
        }
        break;
    }
    if (!changed || state_ != State::Running) return;
    if (request_.direction == TransferDirection::Download) CheckFreeSpace();
    if (state_ == State::Running && watcher_.progressed) watcher_.progressed(*this);
}

void ZmodemSession::CheckFreeSpace()
{
    if (report_.total() == checkedTotal_) return;
    checkedTotal_ = report_.total();
    const std::optional<uint64_t> room = freeBytes ? freeBytes(privateFolder_) : std::nullopt;
    if (!room) return;
    // What rz has written of the file is taken from the free space already; its report can lag
    // behind the file itself.
    uint64_t written = report_.bytes();
    const std::string name = report_.fileName().substr(report_.fileName().rfind('/') + 1);
    struct stat st;
    if (!name.empty() && lstat((privateFolder_ + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        written = std::max(written, uint64_t(st.st_size));
    if (report_.total() > *room + written) Fail(TransferOutcome::Refused, kTransferNoSpaceText, true);
}

std::optional<uint64_t> ZmodemSession::FolderFreeBytes(const std::string &folder)
{
    struct statvfs fs;
    if (statvfs(folder.c_str(), &fs) != 0) return std::nullopt;
    return uint64_t(fs.f_bavail) * fs.f_frsize;
}

void ZmodemSession::Tick()
{
    const int64_t now = NowMs();
    if (state_ == State::Draining) {
        if (now - drainLastMs_ >= kDrainQuietMs || now - drainStartMs_ >= kDrainMaxMs) End(pending_);
        return;
    }
    if (state_ != State::Running) return;
    if (hostSpoke_) lastActivityMs_ = now, hostSpoke_ = false; // noted here: a clock read per run of data costs
    // A sending host that never says "OO" has still said all.
    if (finLineDone_ && now - finDoneMs_ >= kOverAndOutMs) {
        FinishDownload();
        if (state_ != State::Running) return;
    }
    if (childPid_ > 0) {
        int status = 0;
        if (waitpid(childPid_, &status, WNOHANG) == childPid_) {
            childPid_ = -1;
            ReadFromChild(); // what it wrote last still goes to the host
            ReadReport();
            if (state_ == State::Running) ChildEnded(status);
            return;
        }
    }
    if (now - lastActivityMs_ >= int64_t(kStallSeconds) * 1000) Fail(TransferOutcome::Failed, kTransferStalledText, true);
}

void ZmodemSession::ChildEnded(int status)
{
    if (state_ != State::Running) return;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        Fail(TransferOutcome::Failed, report_.securityViolation() ? kTransferUnsafeNameText : kTransferFailedText, true);
        return;
    }
    TransferOutcome outcome;
    if (request_.direction == TransferDirection::Download) {
        std::string error;
        outcome.files = MoveDownloads(error);
        if (!error.empty()) {
            outcome.result = TransferOutcome::Failed;
            outcome.message = error;
        }
    } else {
        outcome.files = plan_.files;
    }
    End(outcome);
}

// The files rz wrote, each moved into the download folder under a free name; nothing is ever
// replaced (RENAME_NOREPLACE closes the gap between looking and moving).
std::vector<std::string> ZmodemSession::MoveDownloads(std::string &error)
{
    std::vector<std::string> moved;
    DIR *dir = opendir(privateFolder_.c_str());
    if (!dir) return moved;
    while (dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string from = privateFolder_ + "/" + name;
        struct stat st;
        if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !SafeDownloadName(name)) {
            error = kTransferUnsafeNameText;
            continue;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string free = FreeFileName(name, [this](const std::string &n) {
                struct stat s;
                return lstat((plan_.downloadFolder + "/" + n).c_str(), &s) == 0;
            });
            const std::string to = plan_.downloadFolder + "/" + free;
            if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
                chmod(to.c_str(), 0666 & ~ProcessUmask()); // rz keeps it to its owner; a download is an ordinary file
                moved.push_back(to);
                break;
            }
            if (errno != EEXIST) {
                error = kTransferFolderText;
                break;
            }
        }
    }
    closedir(dir);
    return moved;
}

void ZmodemSession::Cancel()
{
    if (state_ == State::Deciding || state_ == State::Running) Fail(TransferOutcome::Cancelled, kTransferCancelledText, true);
}

void ZmodemSession::Fail(TransferOutcome::Result result, const std::string &message, bool abortHost)
{
    if (state_ == State::Draining || state_ == State::Ended) return;
    StopChild();
    RemovePrivateFolder(); // a partial file is never left to pass for a whole one
    pending_ = {};
    pending_.result = result;
    pending_.message = message;
    if (!abortHost || !link_) {
        End(pending_);
        return;
    }
    const bool offered = request_.direction == TransferDirection::Download && report_.filesStarted() > 0;
    const std::string_view abort = offered ? kZmodemAbortOffered : kZmodemAbort;
    link_->SendTransferData(reinterpret_cast<const uint8_t *>(abort.data()), abort.size());
    state_ = State::Draining;
    drainStartMs_ = drainLastMs_ = NowMs();
    cansInRow_ = 0;
}

size_t ZmodemSession::Drain(const uint8_t *data, size_t len)
{
    drainLastMs_ = NowMs();
    for (size_t i = 0; i < len; ++i) {
        const uint8_t b = data[i];
        // ZDLE and the ends of hex headers mark the host's frames: its text starts after the last.
        if (b == 0x18) {
            if (++cansInRow_ >= kHostCancelCans) hostCancelSeen_ = true;
            heldText_.clear();
            afterControl_ = true;
            continue;
        }
        cansInRow_ = 0;
        if (b == 0x8A || b == 0x11) {
            heldText_.clear();
            afterControl_ = true;
            continue;
        }
        if (b == '\b' && afterControl_) continue;
        afterControl_ = false;
        // The host's own cancel has come: what follows is text, at once.
        if (hostCancelSeen_) {
            End(pending_);
            return i;
        }
        if (heldText_.size() < kHeldMax) heldText_.push_back(char(b));
    }
    return len;
}

void ZmodemSession::End(const TransferOutcome &outcome)
{
    if (state_ == State::Ended) return;
    state_ = State::Ended;
    tick_.stop();
    sendPoll_.stop();
    StopChild();
    RemovePrivateFolder();
    TransferLink *link = link_;
    link_ = nullptr;
    std::string held = std::move(heldText_);
    heldText_.clear();
    if (link) link->TransferEnded(reinterpret_cast<const uint8_t *>(held.data()), held.size());
    if (watcher_.finished) watcher_.finished(request_, outcome);
    deleteLater();
}

void ZmodemSession::LinkGone()
{
    link_ = nullptr;
    if (state_ == State::Ended) return;
    TransferOutcome outcome;
    outcome.result = TransferOutcome::Failed;
    outcome.message = state_ == State::Draining ? pending_.message : kTransferClosedText;
    if (state_ == State::Draining) outcome.result = pending_.result;
    End(outcome);
}

void ZmodemSession::StopChild()
{
    writable_.reset();
    readable_.reset();
    reportReadable_.reset();
    for (int *fd : {&toChild_, &fromChild_, &reportFd_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    if (childPid_ > 0) {
        kill(childPid_, SIGTERM);
        // lrzsz ends on SIGTERM at once; a child that does not is not waited for long.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(childPid_, nullptr, WNOHANG) == childPid_) {
                childPid_ = -1;
                break;
            }
            usleep(2000);
        }
        if (childPid_ > 0) {
            kill(childPid_, SIGKILL);
            waitpid(childPid_, nullptr, 0);
            childPid_ = -1;
        }
    }
}

void ZmodemSession::RemovePrivateFolder()
{
    if (privateFolder_.empty()) return;
    QDir(QString::fromStdString(privateFolder_)).removeRecursively();
    privateFolder_.clear();
}

bool QtTransfers::Later(int ms, std::function<void()> run)
{
    QTimer::singleShot(ms, std::move(run));
    return true;
}

TransferSink *QtTransfers::Begin(const TransferRequest &request, TransferLink &link)
{
    auto *session = new ZmodemSession(request, link, watcher ? watcher(request) : ZmodemSession::Watcher{});
    // Telnet without BINARY both ways turns CR into CR NUL and worse: the file would not arrive
    // whole. It is asked for when missing, and the host has a few seconds to agree.
    if (!link.binaryBothWays()) link.AskForBinary();
    auto *wait = new QTimer(session);
    wait->setInterval(20);
    QElapsedTimer waited;
    waited.start();
    // Decided from the event loop, never inside the connection's receive that found the start.
    QObject::connect(wait, &QTimer::timeout, session, [this, session, request, &link, wait, waited] {
        const bool binary = link.binaryBothWays();
        if (!binary && waited.elapsed() < kBinaryWaitMs) return;
        wait->deleteLater();
        wait->stop();
        ZmodemSession::Decided decided = session->decider();
        if (!binary) decided(std::nullopt, kTransferNoBinaryText);
        else if (plan) plan(request, std::move(decided));
        else decided(std::nullopt, kTransferRefusedText);
    });
    wait->start(0);
    return session;
}

} // namespace vetra
