#include "platform/qt/QtNetwork.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <utility>
#include <unistd.h>

#include "platform/qt/QtNetLoader.h"
#include "platform/qt/QtSshLoader.h"

namespace vetra {

int SocketRelay::connectTimeoutMs = SocketRelay::kConnectTimeoutMs;

SocketRelay::SocketRelay(SocketListener *l) : listener(l) {}

namespace {

// A non-blocking descriptor with its connect to numericAddress:port started (`made` when it is up
// already), or -1 with the errno in `error`.
int StartTcpConnect(const std::string &numericAddress, uint16_t port, int &error, bool &made)
{
    made = false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV; // never a lookup here: the caller did it
    addrinfo *found = nullptr;
    if (::getaddrinfo(numericAddress.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        error = EADDRNOTAVAIL;
        return -1;
    }
    sockaddr_storage sa{};
    const socklen_t length = found->ai_addrlen;
    std::memcpy(&sa, found->ai_addr, length);
    ::freeaddrinfo(found);
    const int fd = ::socket(sa.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // A telnet host's Synch (IAC DM, as inetutils' telnetd sends when the pty's modes change) is
    // sent urgent: out of line, the kernel would take its IAC away and leave the DM in the data.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
    made = ::connect(fd, reinterpret_cast<sockaddr *>(&sa), length) == 0;
    if (made || errno == EINPROGRESS) {
        error = 0;
        return fd;
    }
    error = errno;
    ::close(fd);
    return -1;
}

} // namespace

int EarlyDial::take(const std::string &numericAddress, uint16_t wanted)
{
    if (fd < 0 || numericAddress != address || wanted != port) return -1;
    return std::exchange(fd, -1);
}

EarlyDial::~EarlyDial()
{
    if (fd >= 0) ::close(fd);
}

SocketRelay::~SocketRelay()
{
    if (connectingFd_ >= 0) ::close(connectingFd_);
    if (fd_ >= 0) ::close(fd_);
}

void SocketRelay::ConnectTo(const std::string &numericAddress, uint16_t port)
{
    insideConnect_ = true;
    startConnect(numericAddress, port);
    insideConnect_ = false;
}

void SocketRelay::startConnect(const std::string &numericAddress, uint16_t port)
{
    if (early) {
        connectingFd_ = early->take(numericAddress, port);
        if (connectingFd_ >= 0) { // dialled before this socket: its answer is watched for as a new one's
            watchConnect();
            return;
        }
    }
    int error = 0;
    bool made = false;
    connectingFd_ = StartTcpConnect(numericAddress, port, error, made);
    if (connectingFd_ < 0 || made) {
        connectDone(error);
        return;
    }
    watchConnect();
}

void SocketRelay::watchConnect()
{
    connectNotifier_ = new QSocketNotifier(qintptr(connectingFd_), QSocketNotifier::Write, this);
    connect(connectNotifier_, &QSocketNotifier::activated, this, [this] {
        int error = 0;
        socklen_t size = sizeof error;
        // SO_ERROR tells how the one connection ended; connect() again would start another.
        if (::getsockopt(connectingFd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        connectDone(error);
    });
    connectTimer_ = new QTimer(this);
    connectTimer_->setSingleShot(true);
    connect(connectTimer_, &QTimer::timeout, this, [this] { connectDone(ETIMEDOUT); });
    connectTimer_->start(connectTimeoutMs);
}

void SocketRelay::stopConnect()
{
    delete connectNotifier_;
    connectNotifier_ = nullptr;
    delete connectTimer_;
    connectTimer_ = nullptr;
}

void SocketRelay::connectDone(int error)
{
    stopConnect();
    const int fd = connectingFd_;
    connectingFd_ = -1;
    if (error == 0) {
        fd_ = fd;
        connected = true;
        readNotifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
        connect(readNotifier_, &QSocketNotifier::activated, this, [this] { onReadable(); });
        writeNotifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Write, this);
        writeNotifier_->setEnabled(false);
        connect(writeNotifier_, &QSocketNotifier::activated, this, [this] { onWritable(); });
        reportConnect(0);
        return;
    }
    if (fd >= 0) ::close(fd);
    switch (error) {
    case EACCES:
    case EPERM:
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case EAFNOSUPPORT: reportConnect(kErrNetDown); break;
    case ETIMEDOUT: reportConnect(kErrTimedOut); break;
    case ENETUNREACH:
    case EHOSTUNREACH: reportConnect(kErrNetUnreachable); break;
    case EADDRNOTAVAIL: reportConnect(kErrAddrNotAvail); break;
    default: reportConnect(kErrConnRefused); break; // refused, or accepted and reset at once
    }
}

void SocketRelay::reportConnect(int code)
{
    if (!insideConnect_) {
        if (listener) listener->OnSocketConnected(code);
        return;
    }
    // The caller is still inside its own Connect: told from the event loop.
    QMetaObject::invokeMethod(this, [this, code] {
        if (listener) listener->OnSocketConnected(code);
    }, Qt::QueuedConnection);
}

void SocketRelay::Detach()
{
    listener = nullptr;
    stopConnect();
    // The descriptors close with the relay; no notifier fires in between.
    if (readNotifier_) readNotifier_->setEnabled(false);
    if (writeNotifier_) writeNotifier_->setEnabled(false);
    deleteLater();
}

bool SocketRelay::holdReads()
{
    if (queued() > kWriteQueueMax) readsHeld_ = true;
    return readsHeld_;
}

// Told once per burst: the notifier waits until the listener has read, then the kernel says
// again whether bytes remain (so the listener is asked while unread bytes remain).
void SocketRelay::onReadable()
{
    readNotifier_->setEnabled(false);
    if (!listener || closed_ || holdReads()) return;
    listener->OnSocketReadable();
}

void SocketRelay::watchReads()
{
    if (readNotifier_ && !closed_ && !readsHeld_) readNotifier_->setEnabled(true);
}

void SocketRelay::resumeReads()
{
    if (aheadAt_ < aheadEnd_) queueReadable();
    else watchReads();
}

// Bytes read ahead are told from the event loop, as the kernel's would be.
void SocketRelay::queueReadable()
{
    if (readQueued_) return;
    readQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
        readQueued_ = false;
        if (!listener || closed_ || holdReads()) return;
        if (aheadAt_ < aheadEnd_) listener->OnSocketReadable();
    }, Qt::QueuedConnection);
}

void SocketRelay::dropReadAhead()
{
    ahead_.reset();
    aheadAt_ = aheadEnd_ = 0;
}

long SocketRelay::Read(uint8_t *buffer, size_t max)
{
    if (fd_ < 0 || closed_) return -1;
    if (max == 0) return 0;
    if (aheadAt_ == aheadEnd_) {
        // A large read goes straight in; a small one takes what the kernel has, up to the bound.
        const bool direct = max >= kReadAheadMax;
        if (!direct && !ahead_) ahead_.reset(new uint8_t[kReadAheadMax]); // not cleared: recv fills it
        uint8_t *into = direct ? buffer : ahead_.get();
        // read(), not recv(): the same for a socket, and it shows in /proc/PID/io (rchar) as
        // every other read of the program does, where the load bench sees the hosts' bytes.
        const ssize_t n = ::read(fd_, into, direct ? max : kReadAheadMax);
        if (n > 0 && direct) {
            dropReadAhead();
            watchReads();
            return long(n);
        }
        if (n > 0) {
            aheadAt_ = 0;
            aheadEnd_ = size_t(n);
        } else {
            dropReadAhead();
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                watchReads();
                return 0;
            }
            // The host closed (every byte before its end was read) or the link broke.
            deliverClose();
            return n == 0 ? 0 : -1;
        }
    }
    const size_t n = std::min(max, aheadEnd_ - aheadAt_);
    std::memcpy(buffer, ahead_.get() + aheadAt_, n);
    aheadAt_ += n;
    if (aheadAt_ == aheadEnd_) {
        dropReadAhead();
        watchReads();
    } else {
        queueReadable(); // asked again while bytes remain
    }
    return long(n);
}

long SocketRelay::Write(const uint8_t *data, size_t count)
{
    if (fd_ < 0 || closed_ || shutdownPending_) return -1;
    queue_.append(reinterpret_cast<const char *>(data), count);
    flush();
    return long(count);
}

bool SocketRelay::flush()
{
    while (sent_ < queue_.size()) {
        const ssize_t n = ::send(fd_, queue_.data() + sent_, queue_.size() - sent_, MSG_NOSIGNAL);
        if (n > 0) {
            sent_ += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The host is gone: nothing queued will reach it.
        queue_.clear();
        sent_ = 0;
        deliverClose();
        return false;
    }
    if (sent_ == queue_.size()) {
        queue_.clear();
        sent_ = 0;
    } else if (sent_ > queue_.size() / 2) {
        queue_.erase(0, sent_);
        sent_ = 0;
    }
    writeNotifier_->setEnabled(!queue_.empty());
    if (queue_.empty() && shutdownPending_) ::shutdown(fd_, SHUT_WR);
    return true;
}

void SocketRelay::onWritable()
{
    if (closed_ || !flush()) return;
    if (!readsHeld_ || queued() > kWriteQueueMax / 2) return;
    readsHeld_ = false;
    resumeReads();
}

void SocketRelay::ShutdownSend()
{
    if (fd_ < 0 || closed_ || shutdownPending_) return;
    shutdownPending_ = true;
    flush();
}

void SocketRelay::deliverClose()
{
    if (closed_) return;
    closed_ = true;
    connected = false;
    readsHeld_ = false;
    if (readNotifier_) readNotifier_->setEnabled(false);
    if (writeNotifier_) writeNotifier_->setEnabled(false);
    QMetaObject::invokeMethod(this, [this] {
        if (listener) listener->OnSocketClosed();
    }, Qt::QueuedConnection);
}

QtSocket::QtSocket(SocketListener &listener, EarlyDial *early) : relay_(new SocketRelay(&listener))
{
    relay_->early = early;
}

QtSocket::~QtSocket()
{
    relay_->Detach();
}

void QtSocket::Connect(const std::string &numericAddress, uint16_t port)
{
    relay_->ConnectTo(numericAddress, port);
}

long QtSocket::Read(uint8_t *buffer, size_t max)
{
    return relay_->Read(buffer, max);
}

long QtSocket::Write(const uint8_t *data, size_t count)
{
    return relay_->Write(data, count);
}

void QtSocket::ShutdownSend()
{
    relay_->ShutdownSend();
}

bool QtNetwork::MayGoOnline()
{
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0) return true; // cannot tell: let the connect say
    bool up = false;
    for (const ifaddrs *i = list; i && !up; i = i->ifa_next)
        up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    ::freeifaddrs(list);
    return up;
}

std::unique_ptr<Socket> QtNetwork::NewSocket(SocketListener &listener)
{
    return std::make_unique<QtSocket>(listener, early_.get());
}

std::unique_ptr<Transport> QtNetwork::NewTransport(int kind, SocketListener &listener)
{
    switch (TransportKind(kind)) {
    case TransportKind::Ssh: return NewSshTransport(listener, asker);
    case TransportKind::WebSocket: return NewWebSocketTransport(listener, asker);
    default: return nullptr;
    }
}

std::string ResolveHost(const std::string &host)
{
    if (host.empty()) return {};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};
    std::string first;
    for (const addrinfo *a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
        char text[NI_MAXHOST];
        if (::getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) continue;
        if (a->ai_family == AF_INET) {
            first = text;
            break;
        }
        if (first.empty()) first = text;
    }
    ::freeaddrinfo(found);
    return first;
}

namespace {

// Workers outlive whatever they were started for, so what they share is never freed.
struct Lookups {
    std::mutex mutex;
    bool applicationGone = false;
    bool watching = false;
};

Lookups &Shared()
{
    static Lookups *lookups = new Lookups;
    return *lookups;
}

void ApplicationGone()
{
    std::lock_guard lock(Shared().mutex);
    Shared().applicationGone = true;
}

// On the worker: the answer goes to the UI thread, or nowhere once the application is gone (then
// the callback is left alone: what it holds belongs to the UI thread).
void Answer(LookupDone *done, std::string address)
{
    std::lock_guard lock(Shared().mutex);
    if (Shared().applicationGone || !QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [done, address = std::move(address)] {
        const std::unique_ptr<LookupDone> owned(done);
        (*owned)(!address.empty(), address);
    }, Qt::QueuedConnection);
}

} // namespace

void QtNetwork::LookUp(const std::string &host, LookupDone done)
{
    if (EarlyDial &e = *early_; !e.forgotten && !host.empty() && host == e.host) {
        if (e.looking) {
            e.waiting.push_back(std::move(done));
            return;
        }
        if (!e.address.empty()) { // told from the event loop, as a worker's answer is
            QMetaObject::invokeMethod(QCoreApplication::instance(), [done = std::move(done), address = e.address] {
                done(true, address);
            }, Qt::QueuedConnection);
            return;
        }
    }
    {
        std::lock_guard lock(Shared().mutex);
        if (!Shared().watching) {
            Shared().watching = true;
            qAddPostRoutine(ApplicationGone); // runs first thing as the application ends
        }
    }
    auto *pending = new LookupDone(std::move(done));
    try {
        std::thread([pending, host, resolve = resolve] { Answer(pending, resolve(host)); }).detach();
    } catch (const std::system_error &) { // no thread to be had: the name cannot be looked up now
        Answer(pending, {});
    }
}

void QtNetwork::DialEarly(const std::string &host, uint16_t port)
{
    EarlyDial &e = *early_;
    if (host.empty() || !e.host.empty()) return; // one board, once
    e.host = host;
    e.port = port;
    auto dial = [](EarlyDial &d, const std::string &address) {
        d.address = address;
        int error = 0;
        bool made = false;
        // A connect that fails at once is tried again by its connection, which then reports it.
        if (!d.forgotten) d.fd = StartTcpConnect(address, d.port, error, made);
    };
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo *numeric = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &numeric) == 0) {
        ::freeaddrinfo(numeric);
        dial(e, host);
        return;
    }
    std::weak_ptr<EarlyDial> alive = early_;
    LookUp(host, [alive, dial](bool resolved, const std::string &address) {
        const std::shared_ptr<EarlyDial> d = alive.lock();
        if (!d) return;
        d->looking = false;
        if (resolved) dial(*d, address);
        for (LookupDone &waiting : std::exchange(d->waiting, {})) waiting(resolved, address);
    });
    e.looking = true; // after its own lookup started, which must not wait for itself
}

void QtNetwork::ForgetEarlyDial()
{
    EarlyDial &e = *early_;
    e.forgotten = true;
    if (e.fd >= 0) ::close(e.fd);
    e.fd = -1;
}

} // namespace vetra
