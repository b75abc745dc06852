#pragma once
// Sockets and lookups on the program's own POSIX sockets, watched by the UI thread's event loop
// (QSocketNotifier); lookups run getaddrinfo on a worker thread and report on the UI thread, so the
// connections never see another thread. Qt Network stays out of a start.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "platform/Network.h"

namespace vetra {

// A board dialled before anything can hold its connection (QtNetwork::DialEarly).
struct EarlyDial {
    std::string host;    // as the caller named it
    std::string address; // numeric, once known
    uint16_t port = 0;
    int fd = -1;         // the connection, under way or up, until a socket takes it
    bool looking = false;
    bool forgotten = false;
    std::vector<LookupDone> waiting; // lookups of the host asked while the early one ran
    // The connection for a connect to numericAddress:port, or -1 (then the caller dials).
    int take(const std::string &numericAddress, uint16_t port);
    ~EarlyDial();
};

// One TCP connection on a non-blocking descriptor, its events turned into listener calls. Lives
// until the event loop frees it, so a listener may destroy its socket from inside any of its own
// events.
class SocketRelay : public QObject {
public:
    explicit SocketRelay(SocketListener *listener);
    ~SocketRelay() override;
    // A listener's small reads are served from one read of the kernel of at most this much (a
    // system call per 4 KB read cost a tenth of a fast stream's speed); the rest waits in the
    // kernel, whose window holds a host that sends faster than the screen takes it. Held only
    // while bytes wait in it, so an idle connection keeps none.
    static constexpr size_t kReadAheadMax = 64 << 10;
    // Replies wait in the write queue while the host does not read. Past this much nothing more
    // is read from the host (whose requests make the replies) until half of it has gone out.
    static constexpr size_t kWriteQueueMax = 256 << 10;
    // A connect with no answer gives up after this (tests shorten it).
    static constexpr int kConnectTimeoutMs = 30000;
    static int connectTimeoutMs;

    SocketListener *listener; // null once the owner is gone
    bool connected = false;
    EarlyDial *early = nullptr; // a connection dialled before this socket, to take over

    // One TCP connection per call: a host that accepts and resets at once gets one connection
    // per attempt, not one per reset.
    void ConnectTo(const std::string &numericAddress, uint16_t port);
    void Detach();
    long Read(uint8_t *buffer, size_t max);
    long Write(const uint8_t *data, size_t count);
    void ShutdownSend();
    size_t queued() const { return queue_.size() - sent_; }
    bool readsHeld() const { return readsHeld_; }

private:
    void startConnect(const std::string &numericAddress, uint16_t port);
    void watchConnect();
    void connectDone(int error); // errno of the connect; 0: up
    void reportConnect(int code);
    void stopConnect();
    void onReadable();
    void onWritable();
    bool flush(); // false: the link broke (the close is told)
    void watchReads();
    void resumeReads(); // after a hold: the bytes read ahead, else the kernel's
    void queueReadable();
    void dropReadAhead();
    void deliverClose();
    bool holdReads(); // true (and held) while the write queue is over its bound

    int fd_ = -1;
    int connectingFd_ = -1;
    bool insideConnect_ = false;
    QSocketNotifier *connectNotifier_ = nullptr;
    QTimer *connectTimer_ = nullptr;
    QSocketNotifier *readNotifier_ = nullptr;
    QSocketNotifier *writeNotifier_ = nullptr;
    std::unique_ptr<uint8_t[]> ahead_; // read from the kernel, from aheadAt_ to aheadEnd_ not yet taken
    size_t aheadAt_ = 0, aheadEnd_ = 0;
    bool readQueued_ = false;
    std::string queue_;      // bytes taken by Write, from sent_ on not yet with the kernel
    size_t sent_ = 0;
    bool shutdownPending_ = false; // ShutdownSend waits for the queue to go out
    bool closed_ = false;          // the close was told (or is on its way)
    bool readsHeld_ = false;       // the write queue is over its bound
};

class QtSocket : public Socket {
public:
    explicit QtSocket(SocketListener &listener, EarlyDial *early = nullptr);
    ~QtSocket() override;

    void Connect(const std::string &numericAddress, uint16_t port) override;
    long Read(uint8_t *buffer, size_t max) override;
    long Write(const uint8_t *data, size_t count) override;
    // What is queued still goes out first; then the host sees the end of the stream.
    void ShutdownSend() override;
    // Bytes taken by Write and not yet handed to the kernel.
    size_t queued() const override { return relay_->queued(); }
    bool readsHeld() const override { return relay_->readsHeld(); }

private:
    SocketRelay *relay_;
};

// A host name's addresses, looked up on the calling thread: the first IPv4 one, else the first
// of any family; empty when none.
std::string ResolveHost(const std::string &host);

class TransportAsker;

class QtNetwork : public Network {
public:
    // Who answers SSH's questions; null: unknown host keys and passwords count as refused.
    TransportAsker *asker = nullptr;
    // Runs on a worker thread (tests put a resolver that never answers here).
    std::string (*resolve)(const std::string &host) = ResolveHost;
    std::unique_ptr<Transport> NewTransport(int kind, SocketListener &listener) override;
    bool MayGoOnline() override;
    std::unique_ptr<Socket> NewSocket(SocketListener &listener) override;
    // One worker per lookup, never waited for: a resolver that hangs keeps neither the window nor
    // the end of the program waiting. An answer that comes after the application is gone is dropped.
    void LookUp(const std::string &host, LookupDone done) override;
    // The board of the command line, dialled while the window is built: a name is looked up at
    // once and then dialled. The next socket connecting to that address and port takes the
    // connection over, and a lookup of that name answers with its address. ForgetEarlyDial
    // closes a connection no socket took (and later answers dial nothing).
    void DialEarly(const std::string &host, uint16_t port);
    void ForgetEarlyDial();

private:
    std::shared_ptr<EarlyDial> early_ = std::make_shared<EarlyDial>();
};

} // namespace vetra
