#pragma once
// One BBS or editor tab: a TCP connection to a host (or, for the ANSI editor, none), its screen,
// its telnet stage and escape collector, its key map and its own copy of the site's settings.
//
// Life: Create (adds a tab and joins Connections()) -> Connect -> socket events -> Destroy.
// The application's per-second tick calls TickConnections(); the tab strip calls tabClosed when
// its tab closes. Settings and platform come from the ConnContext the connection was created
// with, never from a global. A default-constructed TelnetConn is a detached screen with no tab,
// list entry or socket (vetra-cli replay): it runs on default settings and the null platform,
// and what it sends goes to rawSink.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conn/AutoReply.h"
#include "conn/KeyMap.h"
#include "conn/Telnet.h"
#include "conn/TelnetStage.h"
#include "conn/Zmodem.h"
#include "core/Interpreter.h"
#include "core/ScreenText.h"
#include "core/TermScreen.h"
#include "core/UiText.h"
#include "formats/AutoReplyRecord.h"
#include "formats/SiteSettings.h"
#include "platform/FileTransfer.h"
#include "platform/Network.h"
#include "platform/TabObject.h"

namespace vetra {

// A point of the view's selection: a column boundary (0 … cols) and an absolute buffer line.
struct SelPoint {
    int32_t col = 0;
    int32_t line = 0;
    bool operator==(const SelPoint &) const = default;
};

// Written over the first row when a connect fails, in the interface language, then two spaces.
inline constexpr const char *kConnectFailedText = VETRA_TR_NOOP("vetra", "连线失败!");

struct ConnContext;
struct BbsTransport;

// Hears what a connection does, for the parts above it that follow a tab (scripts). Calls come on
// the connection's thread; a watcher may remove itself, never destroy the connection, from them.
class ConnWatcher {
public:
    virtual ~ConnWatcher() = default;
    virtual void ConnConnected() {}
    virtual void ConnHostData() {} // a run of host data has been interpreted into the screen
    virtual void ConnClosed() {}   // the host hung up or the connect failed
    virtual void ConnGone() {}     // the connection is being destroyed
};

// Back-off of automatic reconnection: the waits between failed or empty attempts double from one
// second up to a minute; after this many such attempts in a row the tab stays closed.
inline constexpr int kReconnectBackOffMaxSeconds = 60;
inline constexpr int kReconnectAttemptsMax = 10;
// How long the first doubled cursor key waits for the host's echo (StartDbcsProbe).
inline constexpr int kDbcsProbeWaitMs = 200;

// Takes the host's data in place of the screen while it is set (a file transfer): every data
// byte in order, 0xFF included, with the telnet commands already taken out.
class DataDiversion {
public:
    virtual ~DataDiversion() = default;
    // Returns how many bytes it took: all of them while it stays set. One that ends itself inside
    // the run (TelnetConn::SetDiversion(nullptr)) returns where it stopped, and the rest goes to
    // the screen.
    virtual size_t HostData(const uint8_t *data, size_t len) = 0;
};

struct TelnetConn : TabObject, SocketListener, InterpreterHooks, ReplySink, TransferLink {
    TelnetConn();
    explicit TelnetConn(ConnContext &context);
    ~TelnetConn() override;
    TelnetConn(const TelnetConn &) = delete;
    TelnetConn &operator=(const TelnetConn &) = delete;

    uint8_t state = kStateResolving;
    std::string name;
    std::string url;          // "telnet://" + host; the document name without a host
    std::string port;         // "23" when none was given; empty without a host
    std::string settingsPath; // the site's own settings file; may be empty
    KeyMap *keyMap = nullptr;
    std::unique_ptr<Socket> socket;
    TermScreen screen;
    TelnetStage telnetStage;    // of this session; a reconnect starts over
    SeqCollector seq;           // the interpreter's
    TelnetOptionStates options; // of this session; a reconnect starts over
    SiteSettings settings; // this connection's copy
    AutoReplyList autoReplies;
    AutoReplyList siteReplies; // the site's list as stored; answering uses autoReplies up
    PendingSends pendingSends;
    uint32_t secondsConnected = 0;
    uint32_t secondsIdle = 0; // since the last byte sent
    InterpreterHooks *hooks = this;

    // The view's per-tab state, kept here so a tab switch restores it.
    SelPoint selStart; // anchor: where the drag began
    SelPoint selEnd;   // moving end; the selection is empty when both are equal
    bool selBlock = false;
    // The last selection made, kept after the automatic copy let it go, until host data changes
    // the screen under it: 复制 (包含ANSI彩色) copies it then.
    SelPoint keptStart, keptEnd;
    bool keptBlock = false;
    bool keptSelection = false;
    // The editor's file as it was last loaded or saved: what "unsaved changes" compare with.
    std::string editorSavedText;

    // Told of connects, host data, hang-ups and the end of this connection.
    std::vector<ConnWatcher *> watchers;
    void RemoveWatcher(ConnWatcher *w);

    // Taps every byte written to the host; without a socket, it is where sent bytes go.
    std::function<void(const uint8_t *, size_t)> rawSink;

    // Builds a connection from its site settings, adds its tab to the context's tab host (image 7,
    // or 6 without a host) and appends it to Connections(). Nothing when its auto-reply list
    // cannot be read.
    static TelnetConn *Create(ConnContext &context, const std::string &url, const std::string &name,
                              const std::string &port, const std::string &settingsPath);

    // What the connection was handed: the run's settings and the platform.
    ConnContext &context() const { return *context_; }

    // A fresh screen from the settings; localMode is the connection without a host.
    void InitScreen(bool localMode);
    InterpretOptions interpretOptions() const { return {settings.autoWrap}; }
    // The site's code page and the form its cells hold.
    SiteCodePage codePage() const { return settings.extras.codePage; }
    ScreenForm screenForm() const { return ScreenFormOf(settings.extras.codePage); }
    // Text of the screen form as the host is sent it: through the input conversion when asked,
    // and as UTF-8 for a UTF-8 site.
    std::string ForHost(std::string_view screenText, bool inputConversion) const;
    // Program text (GBK) in the screen form; the same bytes for a GB site.
    std::string FromProgramText(std::string_view gbk) const;
    // kConnectFailedText as the context's language has it, and two spaces (program text).
    std::string ConnectFailedText() const;
    bool shown() const { return screen.observer != nullptr; }
    bool lookupRunning() const { return lookupRunning_; }
    // The last attempt was refused here: a host key cancelled, unanswered or changed, a login
    // cancelled, a certificate refused. Only the reconnect command tries again.
    bool refusedHere() const { return refusedHere_; }

    void Connect();
    // One receive from the host: through the telnet stage when the connection has the telnet
    // layer, else all of it data.
    void Received(const uint8_t *data, size_t len);
    // The one point the host's data comes out, below the telnet stage (or straight from a
    // transport without one): to the diversion while one is set, else to the screen.
    void HostData(const uint8_t *data, size_t len);
    // nullptr gives the data back to the screen. The diversion is not owned.
    void SetDiversion(DataDiversion *diversion) { diversion_ = diversion; }
    DataDiversion *diversion() const { return diversion_; }
    // Whether the stream carries telnet (a telnet site, or a WebSocket gateway that speaks it).
    bool telnetLayer() const { return telnetLayer_; }
    void UseTelnetLayer(bool on) { telnetLayer_ = on; }
    // BINARY (RFC 856) agreed in each direction: what the client sends, what the host sends.
    bool binaryToHost() const { return telnetLayer_ && options.client[telnet::OPT_BINARY] == TelnetOptionStates::kOn; }
    bool binaryFromHost() const { return telnetLayer_ && options.host[telnet::OPT_BINARY] == TelnetOptionStates::kOn; }
    void OnReceive();
    void OnConnect(int error);
    void OnClose();
    // Data bytes to the host as they are, except that on telnet every 0xFF goes doubled: the
    // count of data bytes taken, or -1. A local connection feeds its own screen.
    long SendRaw(const uint8_t *data, size_t len);
    // Telnet commands, written as they are.
    long SendCommand(const uint8_t *data, size_t len);
    long SendRaw(std::string_view bytes) { return SendRaw(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()); }
    // Pasted or stored text: line ends, wrapping, input conversion. Bytes sent, or -1 (the rest
    // of the text is dropped). blockPaste: the clipboard holds a rectangular block of ours.
    // SendText takes program text (GBK), SendScreenText text already in the screen form.
    long SendText(std::string_view text, bool blockPaste = false);
    long SendScreenText(std::string_view text, bool blockPaste = false);
    bool transferRunning() const { return transfer_ != nullptr; }
    // Feeds bytes into this connection's own screen (local echo, the editor).
    void FeedLocal(const uint8_t *data, size_t len);
    // The command and Enter in a closed tab: at once, and the automatic attempts count anew.
    void Reconnect();
    void Tick();
    // The settings dialog's OK: save, new key map, resize, tell the host the size.
    void ChangeSettings(const SiteSettings &newSettings, const AutoReplyList &newReplies);
    // This connection's settings into its site's file, the stored auto-replies kept as they are.
    // False without a file, when its replies cannot be read, or when it cannot be written.
    bool StoreSettings();
    // Tells the host the terminal's size: the telnet NAWS report, or the transport's own request.
    void SendSize();
    // Backspace, Left and Right over a double-byte character, while the board's way of stepping
    // (settings.extras.dbcsStep) is not known: the key goes alone and the host's echo decides.
    // The cursor moved two columns: the board steps by character and the key is not repeated;
    // one column: it steps by byte and the key goes again. Without an echo the caller's timer
    // (kDbcsProbeWaitMs) calls DbcsProbeTimedOut: the key goes again, and the next such key asks
    // anew. Anything else sent meanwhile sends the held key first. `direction`: -1 for the keys
    // that move left, +1 for Right. Returns the probe's number for DbcsProbeTimedOut.
    // What is learned is the editor's when the screen is a board's article editor
    // (SiteExtras::dbcsStepEditor), else the rest's (dbcsStep); dbcsStepHere is the one in force.
    int StartDbcsProbe(std::string_view key, int direction);
    int32_t dbcsStepHere() const;
    bool OnEditorScreen() const; // the screen is a board's article editor
    bool dbcsProbePending() const { return dbcsProbe_.pending; }
    void DbcsProbeTimedOut(int probe);
    // Held by whoever must not call into the connection after it is gone (a timer).
    std::weak_ptr<int> lifeToken() const { return life_; }
    // Closes the socket, leaves the list, frees everything: the object is gone afterwards.
    void Destroy();

    // TabObject. Editor documents answer too: their address is the document name.
    uint8_t tabState() const override { return state; }
    std::string tabName() const override { return name; }
    std::string tabAddress() const override { return url; }
    std::string tabPort() const override { return port; }
    int64_t connectedSeconds() const override { return secondsConnected; }
    int reconnectCountdown() const override;
    std::string closeReason() const override { return closeReason_; }
    std::string tabSettingsPath() const override { return settingsPath; }
    std::optional<SiteCodePage> tabCodePage() const override
    {
        if (state == kStateLocal) return std::nullopt;
        return codePage();
    }
    bool editorInsertMode() const override { return screen.insertMode; }
    // A connection whose lookup runs is only marked, and destroyed when the lookup reports.
    void tabClosed() override;

    // SocketListener.
    void OnSocketConnected(int error) override { OnConnect(error); }
    void OnSocketReadable() override { OnReceive(); }
    void OnSocketClosed() override { OnClose(); }

    // InterpreterHooks.
    // BEL. Bells closer together than kBellQuietMs ring once: each ring is a request to the window
    // system, and a host sending them without pause would hold the whole window up.
    void NewMessageAlert() override;
    static constexpr int64_t kBellQuietMs = 200;
    bool LineHasLink(const TermLine &line) override;
    void CheckAutoReplies(const uint8_t *data, size_t len) override;

    // ReplySink: automatic replies and pending sends go out as they are (in UTF-8 to a UTF-8 site).
    void sendReply(std::string_view bytes) override;

    // TransferLink.
    long SendTransferData(const uint8_t *data, size_t len) override;
    size_t transferQueued() const override;
    bool binaryBothWays() const override { return !telnetLayer_ || (binaryToHost() && binaryFromHost()); }
    void AskForBinary() override;
    void ResumeTransferData() override;
    void TransferEnded(const uint8_t *rest, size_t len) override;

private:
    void StartConnect(const std::string &address, int portNumber);
    void OpenTransport(const BbsTransport &way);
    void OnLookupDone(bool resolved, const std::string &address);
    int tabIndex() const;
    // Whether a drop now is reconnected by itself: the record's "within N seconds" rule, or
    // "断线后自动重连" (SiteExtras::reconnectAlways) for any drop.
    bool WithinReconnectWindow() const;
    bool WithinRecordWindow() const;
    void RetryConnect();      // an automatic reconnection attempt
    void AttemptFailed();     // a connect that failed, or a connection that brought nothing
    void GiveUpReconnecting();
    void SetImage(int image);
    long WriteToHost(const uint8_t *data, size_t len);
    void ToScreen(const uint8_t *data, size_t len);
    void TellWatchers(void (ConnWatcher::*event)());
    // Undiverted data: to the screen up to a file transfer's start, then to the transfer.
    void ToScreenOrTransfer(const uint8_t *data, size_t len);
    void CountConversion(uint8_t conversion);
    void BeginTransfer(TransferDirection direction, const uint8_t *rest, size_t len);
    void EndTransferForGood();
    void PasteBlock(std::string_view text);
    void CheckDbcsProbe();  // after host data reached the screen
    void FinishDbcsProbe(); // sends the held key
    void LearnDbcsStep(int32_t step, bool editor);
    bool LoadSettings(SiteSettings &into, AutoReplyList &replies);

    struct Detached;                    // the settings and context of a detached connection
    std::unique_ptr<Detached> detached_;
    ConnContext *context_;

    DataDiversion *diversion_ = nullptr;
    int64_t lastRingMs_ = INT64_MIN / 2; // when a bell of this host last rang
    Utf8ToScreen utf8In_{ScreenForm::Gb}; // a UTF-8 site's stream, kept across receives
    RepliesInForm repliesInForm_;         // the auto-replies in the screen form
    std::string utf8Screen_;              // what it made of one piece of host data
    const uint8_t *receiveStart_ = nullptr; // the receive buffer while host data is interpreted
    bool lookupRunning_ = false;
    bool telnetLayer_ = true; // false: the transport's stream goes straight to the interpreter
    ZmodemScanner zmodemScan_;
    // The end of a receive that may be the first bytes of a start ("**" CAN "B0"): not shown
    // until the next bytes tell, or a short quiet (kStartHeldMs) says they are only text. The
    // rest of a split start can wait for the host's delayed acknowledgement (40 ms on Linux).
    void ReleaseStartHeld();
    void ShowHeld(const uint8_t *data, size_t len);
    bool replyCheckOff_ = false;
    static constexpr int kStartHeldMs = 100;
    uint8_t startHeld_[kZmodemStartLength - 1] = {};
    size_t startHeldLen_ = 0;
    uint32_t startHeldRound_ = 0;
    TransferSink *transfer_ = nullptr; // the running file transfer; its Transfers owns it
    struct TransferDiversion : DataDiversion {
        TelnetConn &conn;
        explicit TransferDiversion(TelnetConn &c) : conn(c) {}
        size_t HostData(const uint8_t *data, size_t len) override;
    } transferDiversion_{*this};
    // Automatic reconnection: a connection that was really up (it received data and lived to a
    // tick) is reconnected at once; failed and empty attempts wait longer each time, then stop.
    bool receivedData_ = false;
    int failedAttempts_ = 0;
    int backOffTicks_ = 0;        // ticks to let pass before the next attempt
    bool backingOff_ = false;     // the next automatic attempt waits for the back-off
    bool gaveUp_ = false;
    bool refusedHere_ = false;
    std::string closeReason_; // the transport's, kept past the socket
    bool listed_ = false;
    bool convCounted_ = false; // holds a use of the conversion tables
    struct DbcsProbe {
        bool pending = false;
        int number = 0;
        int fromX = 0, fromY = 0, direction = 0;
        bool editor = false;
        std::string key;
    } dbcsProbe_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // lookups hold it weakly
};

// Every tab connection, in creation order.
std::vector<TelnetConn *> &Connections();
// A site's settings changed in the site list: every open tab of that site (its settings file was
// `oldPath`, now `newPath` when the entry was renamed or moved) takes them at once, as the
// connection's own settings sheet would give them.
void ApplySiteSettingsToOpenTabs(const std::string &oldPath, const std::string &newPath, const SiteSettings &settings,
                                 const AutoReplyList &replies);

// The caller's part of opening a site: "telnet://" in front of a url with a port, an empty name
// refused, the new tab made current, Connect unless it has no host.
TelnetConn *OpenConnection(ConnContext &context, std::string url, const std::string &name, const std::string &port,
                           const std::string &settingsPath);

// What a host message leaves for the main window and the application's tick.
struct MessageAlerts {
    bool unseenMessage = false; // set while the main window was not in front; the frame clears it
    bool autoSwitch = false;    // kCmdAutoSwitchToMessageTab flips it; off at every start
};
MessageAlerts &Alerts();

// The connections' part of the application's per-second tick: flashes the title while a message
// is unseen (and the context's flashOnMessage is on), then ticks every connection.
void TickConnections(ConnContext &context);

} // namespace vetra
