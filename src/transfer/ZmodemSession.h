#pragma once
// One ZMODEM transfer: Debian's rz or sz run as a child with its standard input and output joined
// to the connection (through the TransferLink), its progress read from its standard error.
//
// Downloads run rz --restricted in a private folder made inside the download folder; when rz
// ends well its files are moved out under FreeFileName, else the folder and all in it go. A host
// silent for stallSeconds (with nothing of ours going out either) fails the transfer: rz and sz
// wait far longer by themselves.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conn/Zmodem.h"
#include "core/UiText.h"
#include "platform/FileTransfer.h"
#include "transfer/TransferModel.h"

namespace vetra {

struct TransferPlan {
    std::string downloadFolder;     // downloads: where files land (made when missing)
    std::vector<std::string> files; // uploads: the files to send
};

struct TransferOutcome {
    enum Result : uint8_t { Done, Refused, Cancelled, Failed };
    Result result = Done;
    std::string message;            // for the user; empty when done
    std::vector<std::string> files; // downloads: where each file landed; uploads: what was sent
};

inline constexpr const char *kTransferNoBinaryText = VETRA_TR_NOOP("vetra", "主机没有同意二进制传输，无法传送文件。");
inline constexpr const char *kTransferRefusedText = VETRA_TR_NOOP("vetra", "已拒绝主机发来的文件。");
inline constexpr const char *kTransferNoSpaceText = VETRA_TR_NOOP("vetra", "文件比下载文件夹的剩余空间还大，已拒绝。");
inline constexpr const char *kTransferStalledText = VETRA_TR_NOOP("vetra", "主机 30 秒没有回应，传送失败。");
inline constexpr const char *kTransferCancelledText = VETRA_TR_NOOP("vetra", "已取消传送。");
inline constexpr const char *kTransferUnsafeNameText = VETRA_TR_NOOP("vetra", "主机给的文件名不安全，已拒绝。");
inline constexpr const char *kTransferNoLrzszText = VETRA_TR_NOOP("vetra", "找不到 rz 或 sz，请安装 lrzsz。");
inline constexpr const char *kTransferFailedText = VETRA_TR_NOOP("vetra", "传送失败。");
inline constexpr const char *kTransferClosedText = VETRA_TR_NOOP("vetra", "连线断开，传送失败。");
inline constexpr const char *kTransferFolderText = VETRA_TR_NOOP("vetra", "无法写入下载文件夹。");
inline constexpr const char *kTransferNoFilesText = VETRA_TR_NOOP("vetra", "没有选择要发送的文件。");

class ZmodemSession : public QObject, public TransferSink {
public:
    // The plan, once known; nothing when the transfer is refused (with that message).
    using Decided = std::function<void(std::optional<TransferPlan>, const std::string &refusal)>;
    struct Watcher {
        std::function<void(ZmodemSession &)> started;    // the local side runs
        std::function<void(ZmodemSession &)> progressed; // new figures in report()
        std::function<void(const TransferRequest &, const TransferOutcome &)> finished; // last call
    };
    static constexpr int kStallSeconds = 30;
    // Host data held while the plan is decided (the host repeats its start meanwhile).
    static constexpr size_t kWaitingMax = 64 << 10;
    // Past this much unread by the local side the connection stops reading the host; past this
    // much unsent to the host nothing more is read from the local side.
    static constexpr size_t kToChildMax = 256 << 10;
    static constexpr size_t kToHostMax = 256 << 10;
    static constexpr size_t kPipeSize = 256 << 10;

    ZmodemSession(const TransferRequest &request, TransferLink &link, Watcher watcher);
    ~ZmodemSession() override;

    // Called with the plan (or the refusal) once it is decided; until then host data is held.
    Decided decider();
    void Cancel(); // the user's 取消

    // The bytes free for a download in a folder (its file system's); nothing when unknown.
    std::function<std::optional<uint64_t>(const std::string &folder)> freeBytes = FolderFreeBytes;
    static std::optional<uint64_t> FolderFreeBytes(const std::string &folder);

    const TransferRequest &request() const { return request_; }
    const LrzszReport &report() const { return report_; }
    bool running() const { return state_ == State::Running; }

    // TransferSink.
    size_t HostData(const uint8_t *data, size_t len) override;
    bool wantsData() const override;
    void LinkGone() override;

private:
    enum class State : uint8_t { Deciding, Running, Draining, Ended };

    void Start(const TransferPlan &plan);
    bool Spawn(const std::vector<std::string> &argv, const std::string &folder);
    void WriteToChild(bool fromNotifier = false);
    size_t Feed(const uint8_t *data, size_t len);
    void FinishDownload();
    void ReadFromChild();
    void ReadReport();
    void Tick();
    void ChildEnded(int status);
    void Fail(TransferOutcome::Result result, const std::string &message, bool abortHost);
    size_t Drain(const uint8_t *data, size_t len);
    void End(const TransferOutcome &outcome);
    void StopChild();
    void RemovePrivateFolder();
    std::vector<std::string> MoveDownloads(std::string &error);
    void CheckFreeSpace();

    TransferRequest request_;
    TransferLink *link_; // null once the connection is gone
    Watcher watcher_;
    State state_ = State::Deciding;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::string waiting_; // host data while deciding
    TransferPlan plan_;
    std::string privateFolder_;
    LrzszReport report_;
    uint64_t checkedTotal_ = 0;
    int childPid_ = -1;
    int toChild_ = -1, fromChild_ = -1, reportFd_ = -1;
    std::unique_ptr<QSocketNotifier> writable_, readable_, reportReadable_;
    std::string toChildBuf_;
    bool flushQueued_ = false;
    bool receiveHeld_ = false; // the connection stopped reading the host for want of room here
    bool hostSpoke_ = false;   // host data since the last tick
    size_t toChildPos_ = 0;
    QTimer tick_, sendPoll_;
    int64_t lastActivityMs_ = 0;
    int64_t drainStartMs_ = 0, drainLastMs_ = 0;
    int cansInRow_ = 0;
    bool hostCancelSeen_ = false;
    bool afterControl_ = false;
    // The session's end in the host's data: its ZFIN header; what follows is the host's text
    // again, held here until the local side has ended.
    ZmodemScanner finScan_{"8"};
    bool hostFinSeen_ = false, finLineDone_ = false, textStarted_ = false;
    ZmodemScanner childFinScan_{"8"};
    bool childFinSent_ = false; // the local rz has answered the host's ZFIN
    int ooSeen_ = 0;
    int64_t finDoneMs_ = 0;
    static constexpr int kOverAndOutMs = 500;
    std::string heldText_;
    static constexpr size_t kHeldMax = 64 << 10;
    TransferOutcome pending_; // what End reports once draining is over
};

// The Transfers of the window and of vetra-cli: the BINARY rule here, the plan from `plan`, the
// progress and the end to the watcher it makes.
class QtTransfers : public Transfers {
public:
    static constexpr int kBinaryWaitMs = 3000;
    std::function<void(const TransferRequest &, ZmodemSession::Decided)> plan;
    std::function<ZmodemSession::Watcher(const TransferRequest &)> watcher;
    TransferSink *Begin(const TransferRequest &request, TransferLink &link) override;
    bool Later(int ms, std::function<void()> run) override;
};

} // namespace vetra
