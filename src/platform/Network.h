#pragma once
// Sockets, host-name lookup and the on-line check, as the connection sees them. Every event and
// every lookup result arrives on the UI thread, never from inside the call that caused it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vetra {

// Connect errors carry the socket error numbers the program has always shown.
inline constexpr int kErrNetDown = 10050;
inline constexpr int kErrNetUnreachable = 10051;
inline constexpr int kErrConnAborted = 10053;
inline constexpr int kErrNotConnected = 10057;  // the on-line check failed
inline constexpr int kErrTimedOut = 10060;
inline constexpr int kErrConnRefused = 10061;
inline constexpr int kErrAddrNotAvail = 10049;  // the host name did not resolve

class SocketListener {
public:
    virtual ~SocketListener() = default;
    virtual void OnSocketConnected(int error) = 0; // 0: connected
    virtual void OnSocketReadable() = 0;          // repeated while unread bytes remain
    virtual void OnSocketClosed() = 0;            // the peer closed or the link broke
};

// A non-blocking TCP socket. Writes never block: what the peer cannot take yet is buffered.
class Socket {
public:
    virtual ~Socket() = default; // closes; no event is delivered after destruction
    virtual void Connect(const std::string &numericAddress, uint16_t port) = 0;
    virtual long Read(uint8_t *buffer, size_t max) = 0;        // bytes read, 0 none, -1 error
    virtual long Write(const uint8_t *data, size_t count) = 0; // bytes taken, -1 error
    virtual void ShutdownSend() = 0;
    // Why this side ended the connection (UTF-8, for the status bar); empty when the peer closed
    // or the link broke.
    virtual std::string closeReason() const { return {}; }
    // Bytes taken by Write and not yet handed to the network.
    virtual size_t queued() const { return 0; }
    // Nothing is read from the host while what waits to go out is over its bound (the host's
    // requests make the replies); reading resumes once half of it has gone.
    virtual bool readsHeld() const { return false; }
};

class Transport;

// resolved: the first address found (IPv4 preferred); otherwise address is empty.
using LookupDone = std::function<void(bool resolved, const std::string &address)>;

class Network {
public:
    virtual ~Network() = default;
    virtual bool MayGoOnline() = 0;
    virtual std::unique_ptr<Socket> NewSocket(SocketListener &listener) = 0; // nullptr: none to be had
    // Looks the name up off the UI thread; `done` runs exactly once, later, on the UI thread.
    virtual void LookUp(const std::string &host, LookupDone done) = 0;
    // An SSH or WebSocket transport (a TransportKind of Transport.h); nullptr where there is none.
    virtual std::unique_ptr<Transport> NewTransport(int kind, SocketListener &listener);
};

} // namespace vetra

#include "platform/Transport.h" // the default NewTransport, which needs the whole Transport
