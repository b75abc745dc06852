#pragma once
// Files by ZMODEM as the connection sees them. The connection finds a transfer's start in the
// host's data (below the interpreter, above the telnet stage) and hands the data to a
// TransferSink from the Transfers it was given; the sink runs the local side (lrzsz) and sends
// through the TransferLink until it says it has ended. The screen is left alone meanwhile.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vetra {

enum class TransferDirection : uint8_t {
    Download, // the host runs sz (its ZRQINIT): the local side receives
    Upload,   // the host runs rz (its ZRINIT): the local side sends the files the user picks
};

struct TransferRequest {
    TransferDirection direction = TransferDirection::Download;
    std::string siteName;     // the tab's name
    std::string settingsPath; // the site's settings file, where a permission is kept; may be empty
    bool telnet = false;      // the telnet layer is on (0xFF doubled both ways)
    // The site's own choices (its settings' extras): the download folder (empty: ~/Downloads)
    // and whether it may send files (0 ask, 1 allowed, 2 refused).
    std::string downloadFolder;
    int32_t downloads = 0;
};

// The connection's side, called by the sink on the UI thread.
class TransferLink {
public:
    virtual ~TransferLink() = default;
    // Data bytes to the host (0xFF doubled on telnet): bytes of `data` taken, or -1 when the
    // connection is gone. May take fewer than given when the send queue is full.
    virtual long SendTransferData(const uint8_t *data, size_t len) = 0;
    // Bytes sent and not yet handed to the network.
    virtual size_t transferQueued() const = 0;
    // Telnet's BINARY agreed both ways (always, without the telnet layer), and the request for
    // it where it is not: the host's answer changes binaryBothWays.
    virtual bool binaryBothWays() const = 0;
    virtual void AskForBinary() = 0;
    // The sink can take data again after saying it could not (wantsData false).
    virtual void ResumeTransferData() = 0;
    // The sink is done; the host's data goes to the screen again, starting with `rest` (what the
    // host sent after the transfer, held by the sink). The sink is not called after.
    virtual void TransferEnded(const uint8_t *rest = nullptr, size_t len = 0) = 0;
};

// One transfer, owned by the Transfers that made it; it ends itself (TransferEnded).
class TransferSink {
public:
    virtual ~TransferSink() = default;
    // Host data bytes, telnet commands taken out and 0xFF kept. Returns the bytes taken: fewer
    // than len when the transfer ended inside them (it has called TransferEnded), and the rest
    // is the host's next text.
    virtual size_t HostData(const uint8_t *data, size_t len) = 0;
    // False while the local side cannot take more: the connection stops reading the host.
    virtual bool wantsData() const = 0;
    // The connection closed or is being destroyed: end at once, never touch the link again.
    virtual void LinkGone() = 0;
};

class Transfers {
public:
    virtual ~Transfers() = default;
    // A transfer the host started; nullptr when there is no way to run one (the connection then
    // sends the abort sequence, so the host's prompt comes back).
    virtual TransferSink *Begin(const TransferRequest &request, TransferLink &link) = 0;
    // Runs `run` once, from the event loop, after about ms milliseconds; false without a clock.
    // The connection holds back the last bytes of a receive that may begin a start only while it
    // can count on being called back to show them.
    virtual bool Later(int ms, std::function<void()> run)
    {
        (void)ms, (void)run;
        return false;
    }
};

} // namespace vetra
