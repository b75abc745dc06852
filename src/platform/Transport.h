#pragma once
// The ways to a host below the connection: TCP (with the telnet layer above it, the Socket of
// Network.h), SSH and WebSocket. A transport is a Socket that opens itself from a target instead of
// a numeric address; its events reach the same SocketListener on the UI thread, and what it reads
// is the host's byte stream as a telnet socket's would be.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "platform/Network.h"
#include "core/UiText.h"

namespace vetra {

enum class TransportKind : uint8_t { Telnet, Ssh, WebSocket };

// A connection refused here rather than by the network: the host key cancelled or changed, no
// way to log in, a certificate not trusted. Trying again would only ask or warn again, so the
// connection does not retry it on its own (the user still can).
inline constexpr int kErrRefusedHere = 10013;

struct TransportTarget {
    TransportKind kind = TransportKind::Telnet;
    std::string host; // as given: the transport resolves it off the UI thread
    uint16_t port = 23;
    // SSH
    std::string user = "bbs";
    std::string terminalType = "VT100";
    int columns = 80, rows = 24;
    // WebSocket
    bool secure = false;    // wss
    std::string path = "/"; // path and query as given, without the transport's own parameters
    std::string origin;     // empty: no Origin header
    std::string subprotocol;
};

// What a transport must ask the user (SSH host keys and passwords) or tell them (why a secure
// connection was refused). Called on the UI thread; every answer is given exactly once, later or
// at once, on the UI thread.
struct HostKeyQuestion {
    std::string host;
    uint16_t port = 22;
    std::string keyType;     // "ssh-ed25519"
    std::string fingerprint; // "SHA256:…"
    std::string knownHostsFile;
};
enum class HostKeyAnswer { Cancel, AcceptOnce, AcceptAndRemember };

// The question as the user reads it (UTF-8, as every text of a transport).
inline std::string HostKeyQuestionText(const HostKeyQuestion &q)
{
    std::string where = q.host + (q.port == 22 ? "" : ":" + std::to_string(q.port));
    return "主机 " + where + " 的密钥不在 " + q.knownHostsFile + " 中。\n" + q.keyType + " 密钥指纹 " + q.fingerprint +
           "\n请与主机公布的指纹核对后再接受。";
}
// By HostKeyAnswer; the window shows them through UiText.
inline constexpr const char *kHostKeyButtons[] = {VETRA_TR_NOOP("vetra", "取消"), VETRA_TR_NOOP("vetra", "只接受这一次"),
                                                  VETRA_TR_NOOP("vetra", "接受并记住")};

class TransportAsker {
public:
    virtual ~TransportAsker() = default;
    virtual void AskHostKey(const HostKeyQuestion &question, std::function<void(HostKeyAnswer)> done) = 0;
    // A password or a keyboard-interactive answer; nothing when the user cancels. echo: the
    // answer may be shown as typed (a keyboard-interactive prompt that says so).
    virtual void AskSecret(const std::string &title, const std::string &prompt, bool echo,
                           std::function<void(std::optional<std::string>)> done) = 0;
    // A refusal the user must read: a changed host key, an invalid certificate.
    virtual void Tell(const std::string &message) = 0;
};

// A transport's Connect(address, port) is not used: Open takes the whole target.
class Transport : public Socket {
public:
    void Connect(const std::string &, uint16_t) override {}
    // Reports through the listener's OnSocketConnected (0, or an error of Network.h).
    virtual void Open(const TransportTarget &target) = 0;
    // The terminal's size changed (SSH window-change); others ignore it.
    virtual void Resize(int columns, int rows) {}
};

// Wipes a secret's bytes before it is freed.
inline void WipeSecret(std::string &secret)
{
    volatile char *p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

inline std::unique_ptr<Transport> Network::NewTransport(int, SocketListener &) { return nullptr; }

} // namespace vetra
